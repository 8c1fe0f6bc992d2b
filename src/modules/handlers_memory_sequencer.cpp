// The memory sequencers and rhythm outputs: sseq, tseq and puseq read and write the 64 KB
// memories A, B and R, qseq and rseq read A, rythm0-3 play their page's rhythm bits, oseq and
// pseq steer their page's Rhythm Clock, and euseq and delay echo through the delay rings.

#include <optional>

#include "modules/box_cells.h"
#include "modules/handler_slots.h"
#include "modules/memory_sequencer_words.h"
#include "modules/module_families.h"
#include "shared/data_layout.h"
#include "shared/endings.h"
#include "shared/workspace_globals.h"

namespace zun {
namespace {

uint16_t memory_address(uint8_t page, uint8_t index) { return uint16_t(page << 8 | index); }

// Memory R is written only while the rhythm write enable is on as well.
template <pc::Segment Program::*Memory, bool RhythmMemory>
Ending read_write_sequencer(Program& p, const ModuleRecord& rec) {
    const pc::Segment mem = p.*Memory;
    using W = ReadWriteSeqWord;
    const uint16_t at = memory_address(rec.input(W::page), rec.input(W::index));
    const uint8_t old = mem.u8(at);
    rec.set_output(old);
    const bool enabled = rec.input(W::write_enable) != 0 &&
                         (!RhythmMemory || WorkspaceGlobals(p.ds).rhythm_write_enable() != 0);
    if (enabled) {
        const uint8_t mask = rec.input(W::write_mask);
        mem.set_u8(at, uint8_t((old & ~mask) | (rec.input(W::write_value) & mask)));
    }
    return Ending::show_output_if_changed;
}

Ending qseq(Program& p, const ModuleRecord& rec) {
    using W = QseqWord;
    const uint8_t page = uint8_t(rec.input(W::page) + rec.input(W::page_offset));
    rec.set_output(p.memory_a.u8(memory_address(page, rec.input(W::index))));
    return Ending::show_output_if_changed;
}

// The offset wraps inside the page.
Ending rseq(Program& p, const ModuleRecord& rec) {
    using W = RseqWord;
    const uint8_t index = uint8_t(rec.input(W::index) + rec.input(W::offset));
    rec.set_output(p.memory_a.u8(memory_address(rec.input(W::page), index)));
    return Ending::show_output_if_changed;
}

// The work page (1-7) a module stands on, from its page segment.
std::optional<int> work_page(const ModuleRecord& rec) {
    const int page = (rec.page_segment() - kVideoSegment) >> 8;
    if (rec.page_segment() < kVideoSegment || (rec.page_segment() & 0xFF) != 0 || page < 1 || page > 7)
        return std::nullopt;
    return page;
}

Ending rhythm_output(Program& p, const ModuleRecord& rec) {
    if (first_run(rec)) {
        set_input_default(rec, RythmWord::value, 0x3F);
        set_input_default(rec, RythmWord::bit, rec.instance());
        BoxCells(p.machine.memory(), rec).put_hex(4, 1, rec.instance());
    }
    const WorkspaceGlobals g(p.ds);
    const std::optional<int> page = work_page(rec);
    uint8_t out = 0;
    if (g.hold() == 0 && page) {
        const uint16_t at =
            memory_address(g.rhythm(globals::rc_page_address, *page), g.rhythm(globals::rc_index, *page));
        const uint8_t bit = rec.input(RythmWord::bit) & 7;
        if (p.memory_r.u8(at) & (1u << bit)) out = rec.input(RythmWord::value);
    }
    rec.set_output(out);
    return Ending::show_output_lamp;
}

// The spare word's low byte holds the value oseq and pseq last wrote.
Ending oseq(Program& p, const ModuleRecord& rec) {
    const std::optional<int> page = work_page(rec);
    if (!page) return Ending::next_module;
    const WorkspaceGlobals g(p.ds);
    const StateByte last = spare_low(rec);
    const uint8_t flags = g.rhythm(globals::rc_flags, *page);
    const bool enabled = (flags & kRhythmEnabled) != 0;
    uint8_t a = rec.input(OseqWord::index);
    if (rec.input(OseqWord::hold) != 0) {
        g.set_rhythm(globals::rc_flags, *page, uint8_t(flags | kRhythmResetRequest));
        if (!enabled) a = 0;
        g.set_rhythm(globals::rc_index, *page, a);
        last.set(a);
    } else if (!(enabled && g.rhythm(globals::rc_tempo, *page) != 0) && a != last.get()) {
        // Written only on a change, so the rhythm panel can move the index in between.
        g.set_rhythm(globals::rc_index, *page, a);
        last.set(a);
    }
    rec.set_output(g.rhythm(globals::rc_index, *page));
    return Ending::show_output_if_changed;
}

Ending pseq(Program& p, const ModuleRecord& rec) {
    const std::optional<int> page = work_page(rec);
    if (!page) return Ending::next_module;
    const WorkspaceGlobals g(p.ds);
    const StateByte last = spare_low(rec);
    const uint8_t a = rec.input(PseqWord::page);
    if (a != last.get()) {
        g.set_rhythm(globals::rc_page_address, *page, a);
        last.set(a);
        p.state.rhythm_changed |= kRhythmStorePageAddress;  // the next cycle stores it for the autoprogrammer
    }
    rec.set_output(g.rhythm(globals::rc_page_address, *page));
    return Ending::show_output_if_changed;
}

// The ring of one instance in the delay memory.
class DelayRing {
public:
    DelayRing(Program& p, uint16_t base, uint8_t instance)
        : mem_(p.machine.memory(), kSmallMemoriesSegment),
          base_(uint16_t(kDelayMemory + base + 0x100 * (instance & 0x0F))) {}
    uint8_t get(uint8_t pos) const { return mem_.u8(uint16_t(base_ + pos)); }
    void set(uint8_t pos, uint8_t v) const { mem_.set_u8(uint16_t(base_ + pos), v); }

private:
    pc::Segment mem_;
    uint16_t base_;
};

constexpr uint16_t kEuseqRings = 0x0000;
constexpr uint16_t kDelayRings = 0x1000;

// A value taken at one clock edge comes out `delay` edges later.
Ending euseq(Program& p, const ModuleRecord& rec) {
    using W = EuseqWord;
    if (!strobe_edge(rec.input(W::clock), spare_high(rec), 0x01)) return Ending::next_module;
    const DelayRing ring(p, kEuseqRings, rec.instance());
    const StateByte pos = spare_low(rec);
    ring.set(uint8_t(pos.get() + rec.input(W::delay)), rec.input(W::value));
    rec.set_output(uint8_t(ring.get(pos.get()) + rec.input(W::offset)));
    pos.set(uint8_t(pos.get() + 1));
    return Ending::show_output_if_changed;
}

// Every pass: the position steps down, so the value written now is read `delay` passes later.
Ending delay(Program& p, const ModuleRecord& rec) {
    const DelayRing ring(p, kDelayRings, rec.instance());
    const StateByte pos = spare_low(rec);
    ring.set(pos.get(), rec.input(DelayWord::value));
    rec.set_output(ring.get(uint8_t(pos.get() + rec.input(DelayWord::delay))));
    pos.set(uint8_t(pos.get() - 1));
    return Ending::show_output_if_changed;
}

constexpr CalcBinding kCalc[] = {
    {Slot::delay, delay},
    {Slot::euseq, euseq},
    {Slot::oseq, oseq},
    {Slot::pseq, pseq},
    {Slot::puseq, read_write_sequencer<&Program::memory_r, true>},
    {Slot::qseq, qseq},
    {Slot::rseq, rseq},
    {Slot::rythm0, rhythm_output},
    {Slot::rythm1, rhythm_output},
    {Slot::rythm2, rhythm_output},
    {Slot::rythm3, rhythm_output},
    {Slot::sseq, read_write_sequencer<&Program::memory_a, false>},
    {Slot::tseq, read_write_sequencer<&Program::memory_b, false>},
};

}  // namespace

HandlerFamily memory_sequencer_handlers() { return {kCalc, {}}; }

}  // namespace zun
