// The chord modules: cgen and cmak build a chord into a chord page, cstor writes one value
// into it, cplay and cplai read one back, and bassd walks a bass line around a start value.

#include <algorithm>
#include <array>

#include "modules/box_cells.h"
#include "modules/chord_words.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"
#include "shared/endings.h"
#include "shared/workspace_globals.h"

namespace zun {
namespace {

using Chord = std::array<uint8_t, 4>;

uint16_t chord_byte(uint8_t page, uint8_t position) {
    return uint16_t(globals::chord_pages + 4 * (page & 0x0F) + (position & 3));
}

Chord read_chord(pc::Segment ds, uint8_t page) {
    Chord c{};
    for (uint8_t k = 0; k < 4; ++k) c[k] = ds.u8(chord_byte(page, k));
    return c;
}

void write_chord(pc::Segment ds, uint8_t page, const Chord& c) {
    for (uint8_t k = 0; k < 4; ++k) ds.set_u8(chord_byte(page, k), c[k]);
}

// The six compare-exchanges of the chord modules; equal values keep their order.
void sort_chord(Chord& c) {
    constexpr int kPairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    for (const auto& pr : kPairs)
        if (c[size_t(pr[0])] > c[size_t(pr[1])]) std::swap(c[size_t(pr[0])], c[size_t(pr[1])]);
}

// Folds the chord into 12 x (fold + 1), sorts it and returns where the root went.
uint8_t fold_and_sort(Chord& c, uint8_t fold) {
    const uint8_t m = uint8_t(12 * ((fold & 0x0F) + 1));
    for (uint8_t& v : c) v = uint8_t(v % m);
    const uint8_t root = c[0];
    sort_chord(c);
    return uint8_t(std::find(c.begin(), c.end(), root) - c.begin());
}

static_assert(int(CgenWord::page) == int(CmakWord::page) &&
              int(CgenWord::normalise) == int(CmakWord::normalise) &&
              int(CgenWord::offset) == int(CmakWord::offset) && int(CgenWord::sort) == int(CmakWord::sort) &&
              int(CgenWord::fold) == int(CmakWord::fold) && int(CgenWord::strobe) == int(CmakWord::strobe));

// Writes the chord on a strobe edge; the output is the root's sorted place, 0 unsorted.
Ending store_chord(const ModuleRecord& rec, Chord c) {
    uint8_t out = 0;
    if (rec.input(CgenWord::sort) != 0) out = fold_and_sort(c, rec.input(CgenWord::fold));
    rec.set_output(out);
    write_chord(rec.segment(), rec.input(CgenWord::page), c);
    return Ending::show_output_if_changed;
}

Ending cgen(Program&, const ModuleRecord& rec) {
    using W = CgenWord;
    if (!strobe_edge(rec.input(W::strobe), spare_low(rec), 0x01)) return Ending::show_output_if_changed;
    uint8_t b = rec.input(W::root);
    if (rec.input(W::normalise) != 0) b = uint8_t(b % 12);
    b = uint8_t(b + rec.input(W::offset));
    return store_chord(rec, {b, uint8_t(b + rec.input(W::interval1)), uint8_t(b + rec.input(W::interval2)),
                             uint8_t(b + rec.input(W::interval3))});
}

// The offset is added before the octave normalizing here, unlike cgen.
Ending cmak(Program&, const ModuleRecord& rec) {
    using W = CmakWord;
    if (!strobe_edge(rec.input(W::strobe), spare_low(rec), 0x01)) return Ending::show_output_if_changed;
    const bool normalize = rec.input(W::normalise) != 0;
    Chord c{};
    for (uint16_t k = 0; k < 4; ++k) {
        const uint8_t v = uint8_t(rec.input(uint16_t(W::value1 + k)) + rec.input(W::offset));
        c[k] = normalize ? uint8_t(v % 12) : v;
    }
    return store_chord(rec, c);
}

// cplay and cplai: the page is never changed by a sorted read.
Ending cplay(Program&, const ModuleRecord& rec) {
    using W = ChordReadWord;
    if (!strobe_edge(rec.input(W::clock), spare_low(rec), 0x01)) return Ending::show_output_if_changed;
    Chord c = read_chord(rec.segment(), rec.input(W::page));
    if (rec.input(W::sorted) != 0) sort_chord(c);
    rec.set_output(uint8_t(c[rec.input(W::position) & 3] + rec.input(W::offset)));
    return Ending::show_output_if_changed;
}

Ending cstor(Program&, const ModuleRecord& rec) {
    using W = CstorWord;
    if (!strobe_edge(rec.input(W::strobe), spare_low(rec), 0x01)) return Ending::show_output_if_changed;
    uint8_t v = rec.input(W::value);
    if (rec.input(W::normalise) != 0) v = uint8_t(v % 12);
    v = uint8_t(v + rec.input(W::offset));
    const uint16_t at = chord_byte(rec.input(W::page), rec.input(W::position));
    rec.set_output(rec.segment().u8(at));
    rec.segment().set_u8(at, v);
    return Ending::show_output_if_changed;
}

// bassd's flag byte, the spare word's high byte.
constexpr uint8_t kClockEdge = 0x01;
constexpr uint8_t kResetEdge = 0x02;
constexpr uint8_t kStarted = 0x04;

// One step of the walk, back to the start value once it leaves start +/- range.
uint8_t bass_step(const ModuleRecord& rec) {
    using W = BassdWord;
    const uint8_t start = rec.input(W::start);
    const uint8_t range = rec.input(W::range);
    const bool up = rec.input(W::up_down) == 0;
    const uint8_t step = up ? rec.input(W::up_step) : uint8_t(-rec.input(W::down_step));
    const uint8_t out = uint8_t(rec.output() + step);
    if (uint8_t(start + range) < out || out < uint8_t(start - range)) return start;
    return out;
}

Ending bassd(Program& p, const ModuleRecord& rec) {
    using W = BassdWord;
    const StateByte flags = spare_high(rec);
    if (first_run(rec)) {
        set_input_default(rec, W::start, 0x18);
        set_input_default(rec, W::range, 0x11);
        set_input_default(rec, W::up_step, 0x05);
        set_input_default(rec, W::down_step, 0x07);
        flags.set(0);
    }
    if (strobe_edge(rec.input(W::reset), flags, kResetEdge)) flags.set(uint8_t(flags.get() & ~kStarted));
    if (!strobe_edge(rec.input(W::clock), flags, kClockEdge)) return Ending::show_output_if_changed;
    if (is_held(rec.input(W::hold), WorkspaceGlobals(p.ds).hold())) return Ending::show_output_if_changed;
    if ((flags.get() & kStarted) == 0) {
        flags.set(uint8_t(flags.get() | kStarted));
        rec.set_output(rec.input(W::start));
    } else {
        rec.set_output(bass_step(rec));
    }
    return Ending::show_output_if_changed;
}

// clang-format off
constexpr CalcBinding kCalc[] = {
    {Slot::bassd, bassd}, {Slot::cgen, cgen}, {Slot::cmak, cmak}, {Slot::cplai, cplay},
    {Slot::cplay, cplay}, {Slot::cstor, cstor},
};
// clang-format on

}  // namespace

HandlerFamily chord_handlers() { return {kCalc, {}}; }

}  // namespace zun
