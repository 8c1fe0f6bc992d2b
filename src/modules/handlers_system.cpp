// The modules that reach outside the module network: a message copied into the help text
// area, the mute switches, software interrupts and their registers, the console keyboard,
// the page on show, the MIDI input filter, I/O ports and memory bytes of the emulated PC.

#include "modules/box_cells.h"
#include "modules/handler_families.h"
#include "modules/handler_slots.h"
#include "pc/dos.h"
#include "pc/pc_constants.h"
#include "pc/regs.h"
#include "shared/data_layout.h"
#include "shared/endings.h"
#include "shared/screen_text.h"
#include "shared/workspace_globals.h"

namespace zun {
namespace {

uint16_t address_from(const ModuleRecord& rec, uint16_t high_word) {
    return uint16_t(rec.input(high_word) << 8 | rec.input(uint16_t(high_word + 1)));
}

// Words: 1 offset, 2 message line, 3 strobe, 4 edge flag (low byte bit 0).
constexpr uint16_t kStickyTextArea = 0x0060;
constexpr uint16_t kStickyLine = 0x21;
constexpr int kMessageLength = 66;

Ending ascis(Program& p, const ModuleRecord& rec) {
    if (!strobe_edge(rec.input(3), low_byte(rec, 4), 0x01)) return Ending::next_module;
    const pc::Segment notes(p.machine.memory(), kSmallMemoriesSegment);
    const uint16_t from = uint16_t(kStickyNoteMemory + kStickyTextArea + kStickyLine * rec.input(2) + rec.input(1));
    const uint8_t page = p.state.current_page;
    const pc::Segment screen(p.machine.memory(), page_segment(page));
    const uint16_t to = page == 0 ? cell_offset(23, 5) : cell_offset(24, 4);
    for (int i = 0; i < kMessageLength; ++i)
        screen.set_u8(uint16_t(to + 2 * i), notes.u8(uint16_t(from + i)));
    return Ending::next_module;
}

// Bits of mute_flags and mute_set.
constexpr uint8_t kSoloOff = 0x01;
constexpr uint8_t kNoExchange = 0x02;
constexpr uint16_t kRedrawLamps = 0x01;

void set_shown_mute_set(const WorkspaceGlobals& g, uint8_t control) {
    const uint16_t wanted = (control & 0x04) ? 2 : 0;
    if ((g.mute_set() & ~kRedrawLamps) != wanted) g.set_u16(globals::mute_set, uint16_t(wanted | kRedrawLamps));
}

// Switch k follows input bit k where that bit changed since the previous pass.
void follow_changed_inputs(const ModuleRecord& rec, const WorkspaceGlobals& g, int set) {
    const uint16_t n = uint16_t(~(rec.input(2) << 8 | rec.input(1)));
    const uint16_t changed = uint16_t(n ^ rec.spare_word());
    rec.set_spare_word(n);
    const uint16_t w = g.mute_word(set);
    g.set_mute_word(set, uint16_t((w & ~changed) | (n & changed)));
}

// Words: 1 low inputs, 2 high inputs, 3 control, 4 mask; spare word: previous inputs, inverted.
Ending domute(Program& p, const ModuleRecord& rec) {
    const WorkspaceGlobals g(rec.segment());
    const uint8_t control = rec.input(3);
    const int set = (control & 0x02) ? 1 : 0;
    if (g.hold() != 0) g.set_u8(globals::mute_flags, uint8_t(g.mute_flags() & ~kNoExchange));
    if (p.state.value_drag_active == 0) {
        if (control & 0x80) g.set_u8(globals::mute_flags, uint8_t(g.mute_flags() | kNoExchange));
        if (g.mute_flags() & kSoloOff) {
            if (control & 0x08) set_shown_mute_set(g, control);
            follow_changed_inputs(rec, g, set);
        }
    }
    const uint16_t w = g.mute_word(set);
    const uint8_t b = (control & 0x01) ? uint8_t(w >> 8) : uint8_t(w);
    rec.set_output(uint8_t(~b & rec.input(4)));
    return Ending::show_output_if_changed;
}

// Words: 1 strobe, 2 interrupt number, 3-10 AH AL BH BL CH CL DH DL, 11 edge flag (low bit 0).
Ending xcall(Program& p, const ModuleRecord& rec) {
    if (!strobe_edge(rec.input(1), low_byte(rec, 11), 0x01)) return Ending::show_output_if_changed;
    const uint8_t k = rec.input(2);
    if (k == 0) return Ending::show_output_if_changed;
    pc::Regs r;
    r.ax = address_from(rec, 3);
    r.bx = address_from(rec, 5);
    r.cx = address_from(rec, 7);
    r.dx = address_from(rec, 9);
    r.ds = p.ds.selector();  // the program's data, as the work space sees it
    {
        // A work space may call anything but must never change files.
        pc::Dos::RestrictedScope scope(p.machine.dos());
        p.machine.int86(k, r);
    }
    p.state.xcall_results = {r.al(), r.ah(), r.bl(), r.bh(), r.cl(), r.ch(), r.dl(), r.dh()};
    rec.set_output(uint8_t(r.flags));
    return Ending::show_output_if_changed;
}

// Words: 1 strobe, 2 register select; spare word: edge flag (low bit 0).
Ending rcall(Program& p, const ModuleRecord& rec) {
    if (strobe_edge(rec.input(1), spare_low(rec), 0x01)) rec.set_output(p.state.xcall_results[rec.input(2) & 7u]);
    return Ending::show_output_if_changed;
}

// Word 1: non-zero keeps the keyboard unread.
Ending xkbd(Program& p, const ModuleRecord& rec) {
    if (rec.input(1) != 0 || WorkspaceGlobals(rec.segment()).hold() != 0) return Ending::show_output_if_changed;
    rec.set_output(uint8_t(rec.output() & 0x7F));
    pc::Regs r;
    r.set_ah(0x06);
    r.set_dl(0xFF);
    p.machine.int86(pc::kDosInterrupt, r);
    if (!r.zero()) rec.set_output(r.al() != 0 ? uint8_t(r.al() | 0x80) : 0);
    return Ending::show_output_if_changed;
}

Ending tstmob(Program& p, const ModuleRecord& rec) {
    rec.set_output(p.state.current_page);
    return Ending::show_output_lamp;
}

// Words: 1 latch, 2 port mask (default 3).
Ending mpuins(Program& p, const ModuleRecord& rec) {
    if (first_run(rec)) set_input_default(rec, 2, 3);
    p.received.input_port_mask = rec.input(2);
    rec.set_output(p.received.last_input_port);
    if (rec.input(1) == 0) p.received.last_input_port = 0;
    return Ending::show_output_lamp;
}

// Words: 1 strobe, 2 value, 3-4 port; spare word: edge flag (low bit 0).
Ending outpb(Program& p, const ModuleRecord& rec) {
    if (strobe_edge(rec.input(1), spare_low(rec), 0x01)) p.machine.out(address_from(rec, 3), rec.input(2));
    return Ending::next_module;
}

// Words: 1 strobe, 2-3 port; spare word: edge flag (low bit 0).
Ending inptb(Program& p, const ModuleRecord& rec) {
    if (strobe_edge(rec.input(1), spare_low(rec), 0x01)) rec.set_output(p.machine.in(address_from(rec, 2)));
    return Ending::show_output_if_changed;
}

// The segment input is the high byte of the segment: physical = s * 1000h + offset.
uint32_t physical_from(const ModuleRecord& rec, uint16_t segment_word) {
    return uint32_t(rec.input(segment_word)) * 0x1000u + address_from(rec, uint16_t(segment_word + 1));
}

// Words: 1 strobe, 2 segment, 3-4 offset; spare word: edge flag (low bit 0).
Ending peek(Program& p, const ModuleRecord& rec) {
    if (strobe_edge(rec.input(1), spare_low(rec), 0x01)) rec.set_output(p.machine.memory().read8(physical_from(rec, 2)));
    return Ending::show_output_if_changed;
}

// Words: 1 strobe, 2 value, 3 segment, 4-5 offset; spare word: edge flag (low bit 0).
Ending poke(Program& p, const ModuleRecord& rec) {
    if (strobe_edge(rec.input(1), spare_low(rec), 0x01)) {
        p.machine.memory().write8(physical_from(rec, 3), rec.input(2));
        rec.set_output(rec.input(2));
    }
    return Ending::next_module;
}

constexpr CalcBinding kCalc[] = {
    {Slot::ascis, ascis}, {Slot::domute, domute}, {Slot::xcall, xcall}, {Slot::rcall, rcall},
    {Slot::xkbd, xkbd}, {Slot::tstmob, tstmob},
    {Slot::mpuins, mpuins}, {Slot::outpb, outpb}, {Slot::inptb, inptb}, {Slot::peek, peek},
    {Slot::poke, poke},
};

}  // namespace

HandlerFamily system_handlers() { return {kCalc, {}}; }

}  // namespace zun
