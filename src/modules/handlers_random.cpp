// The random modules: fuzzy values, non-repeating and interval choices, coin flips, the tone
// row and diminishing odds. The pickers and dithers are in handlers_random_dither.cpp.

#include <array>
#include <bit>

#include "modules/box_cells.h"
#include "modules/handler_slots.h"
#include "modules/handlers_random_dither.h"
#include "modules/module_families.h"
#include "modules/random_draws.h"
#include "modules/random_words.h"
#include "modules/tone_row.h"
#include "shared/endings.h"
#include "shared/workspace_globals.h"

namespace zun {
namespace {

constexpr int kXranTries = 256;

// The spare low byte is the value at the last draw.
Ending apprx(Program& p, const ModuleRecord& rec) {
    const uint8_t v = rec.input(ApprxWord::value);
    const StateByte last = spare_low(rec);
    if (p.random.hold == 0 && v == last.get()) return Ending::next_module;
    last.set(v);
    const uint16_t s = random_draw(p.random);
    const uint8_t r = uint8_t(s & 0xFF);
    const uint8_t lower = rec.input(ApprxWord::lower);
    if (lower != 0 && (s & 0x100)) {
        const uint8_t d = scale_draw(uint8_t(lower + 1), r);
        rec.set_output(d > v ? v : uint8_t(v - d));
    } else {
        const uint8_t d = scale_draw(uint8_t(rec.input(ApprxWord::upper) + 1), r);
        rec.set_output(v + d > 0xFF ? v : uint8_t(v + d));
    }
    return Ending::show_output_if_changed;
}

// xran4 and xran8: the exclusions and the limit start at FFh.
template <class W>
Ending xran(Program& p, const ModuleRecord& rec) {
    if (first_run(rec))
        for (uint16_t k = W::exclusion0; k <= W::limit; ++k) set_input_default(rec, k, 0xFF);
    const StateByte last = low_byte(rec, W::last);
    if (p.random.hold != 0) {
        last.set(0);
        rec.set_output(0);
        return Ending::show_output_if_changed;
    }
    if (!strobe_edge(rec.input(W::clock), low_byte(rec, W::edge), 0x01)) return Ending::next_module;
    for (int n = 0; n < kXranTries; ++n) {
        const uint8_t c = scale_draw(rec.input(W::limit), draw_byte(p));
        bool rejected = c == last.get();
        for (uint16_t k = W::exclusion0; k < W::limit && !rejected; ++k) rejected = c == rec.input(k);
        if (rejected) continue;
        last.set(c);
        rec.set_output(c);
        return Ending::show_output_if_changed;
    }
    return Ending::next_module;
}

Ending xran4(Program& p, const ModuleRecord& rec) { return xran<Xran4Word>(p, rec); }
Ending xran8(Program& p, const ModuleRecord& rec) { return xran<Xran8Word>(p, rec); }

Ending randc(Program& p, const ModuleRecord& rec) {
    const StateByte interval = low_byte(rec, RandcWord::state);
    uint8_t i = interval.get();
    if ((i & 0xF0) != 0 || p.random.hold != 0) {
        i = 0;
    } else if (strobe_edge(rec.input(RandcWord::clock), high_byte(rec, RandcWord::state), 0x01)) {
        static constexpr std::array<uint8_t, 4> kIntervals{0x00, 0x07, 0x0C, 0x04};
        i = kIntervals[draw_byte(p) & 3];
        if (i == 0x04 && rec.input(RandcWord::minor) != 0) i = 0x03;
    }
    interval.set(i);
    rec.set_output(uint8_t(i + rec.input(RandcWord::offset)));
    return Ending::show_output_if_changed;
}

// The spare low byte is the clock's edge.
Ending randp(Program& p, const ModuleRecord& rec) {
    if (WorkspaceGlobals(p.ds).hold() != 0)
        rec.set_output(0);
    else if (strobe_edge(rec.input(RandpWord::clock), spare_low(rec), 0x01))
        rec.set_output(draw_byte(p) & 1);
    return Ending::show_output_lamp;
}

Ending trand(Program& p, const ModuleRecord& rec) {
    // The edge flag is left alone while the generator is held.
    if (p.random.hold == 0 && strobe_edge(rec.input(TrandWord::strobe), low_byte(rec, TrandWord::edge), 0x01))
        refill_tone_row(p.ds, p.random);
    rec.set_output(tone_row_at(p.ds, rec.input(TrandWord::position)));
    return Ending::show_output_if_changed;
}

// The spare low byte is the clock's edge. The leading zeros of a draw: 0 half the time.
Ending oddz(Program& p, const ModuleRecord& rec) {
    if (!strobe_edge(rec.input(OddzWord::clock), spare_low(rec), 0x01)) return Ending::next_module;
    const uint8_t r = draw_byte(p);
    rec.set_output(r == 0 ? 0 : uint8_t(std::countl_zero(r)));
    return Ending::show_output_if_changed;
}

// clang-format off
constexpr CalcBinding kCalc[] = {
    {Slot::apprx, apprx}, {Slot::xran4, xran4}, {Slot::xran8, xran8}, {Slot::randc, randc},
    {Slot::randp, randp}, {Slot::trand, trand},
    {Slot::oddz, oddz}, {Slot::odds, odds}, {Slot::dither, dither}, {Slot::dithzr, dithzr},
    {Slot::ddithr, ddithr}, {Slot::ratiz, ratiz},
};
// clang-format on

}  // namespace

HandlerFamily random_handlers() { return {kCalc, {}}; }

}  // namespace zun
