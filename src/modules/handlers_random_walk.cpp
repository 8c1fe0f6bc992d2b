// The random walks and seeded randoms: rwalk, variv and varix draw from the shared generator;
// rand keeps a generator of its own and rrand walks a fixed table from one of 256 seeds.

#include <array>

#include "modules/box_cells.h"
#include "modules/handler_families.h"
#include "modules/handler_slots.h"
#include "modules/random_draws.h"
#include "shared/endings.h"
#include "shared/workspace_globals.h"

namespace zun {
namespace {

constexpr uint8_t kEdge = 0x01;
constexpr uint8_t kMovingDown = 0x80;  // varix's direction, beside its edge flag
constexpr int kVarixTries = 256;

// Three overlapping windows of 16 steps: the lower one leans upward, the upper one downward.
constexpr std::array<int8_t, 18> kWalkSteps{1, 1, 1, 2, 2, 3, 7, 2, 2, -2, -2, -6, -4, -2, -2, -1, -1, -1};

// rrand's table: 4001h fixed bytes, pseudo-random, with t[0] + t[1] = 00h and
// t[1] + t[2] = FFh so that every limit of 2 or more has two entries that scale apart.
constexpr size_t kRrandBytes = 0x4001;
constexpr std::array<uint8_t, kRrandBytes> make_rrand_bytes() {
    std::array<uint8_t, kRrandBytes> t{};
    uint32_t x = 0x2545F491u;
    for (uint8_t& b : t) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = uint8_t(x >> 24);
    }
    t[0] = 0x00;
    t[1] = 0x00;
    t[2] = 0xFF;
    return t;
}
constexpr std::array<uint8_t, kRrandBytes> kRrandBytesTable = make_rrand_bytes();

uint8_t rrand_entry(uint16_t i) {
    i &= 0x3FFF;
    return uint8_t(kRrandBytesTable[i] + kRrandBytesTable[size_t(i) + 1]);
}

bool hold_byte_set(const Program& p) { return WorkspaceGlobals(p.ds).hold() != 0; }

// Words: 1 clock, 2 hold, 3 range, 4 offset; spare word: low the position, high the edge.
Ending rwalk(Program& p, const ModuleRecord& rec) {
    const uint8_t range = rec.input(3);
    const StateByte pos = spare_low(rec);
    if (rec.input(2) != 0 || p.random.hold != 0) {  // the hold byte alone does not hold it
        pos.set(uint8_t(range >> 1));
    } else if (!strobe_edge(rec.input(1), spare_high(rec), kEdge)) {
        return Ending::next_module;
    } else if (range == 0) {
        pos.set(0);
    } else {
        const uint8_t at = pos.get();
        const int window = at < (range >> 3) ? 0 : at < (range >> 2) + (range >> 3) ? 1 : 2;
        const uint8_t q = uint8_t(at + kWalkSteps[size_t(window + (draw_byte(p) & 0x0F))]);
        pos.set((q & 0x80) ? 0 : q > range ? range : q);
    }
    rec.set_output(uint8_t(pos.get() + rec.input(4)));
    return Ending::show_output_if_changed;
}

// Words: 1 clock, 2 hold, 3 range, 4 offset; word 5: low the direction, high the edge;
// spare word: low the target, high the position.
Ending variv(Program& p, const ModuleRecord& rec) {
    const StateByte dir = low_byte(rec, 5);
    const StateByte target = spare_low(rec);
    const StateByte pos = spare_high(rec);
    if (is_held(rec, 2)) {
        pos.set(0);
        target.set(1);
        dir.set(0x01);
    } else if (!strobe_edge(rec.input(1), high_byte(rec, 5), kEdge)) {
        return Ending::next_module;
    } else {
        pos.set(uint8_t(pos.get() + dir.get()));
        if (pos.get() == target.get()) {
            const uint8_t n = scale_draw(rec.input(3), draw_byte(p));
            const uint8_t t = target.get();
            dir.set(n < t ? 0xFF : 0x01);
            target.set(n == t ? uint8_t(n + 1) : n);
        }
    }
    rec.set_output(uint8_t(pos.get() + rec.input(4)));
    return Ending::show_output_if_changed;
}

// A non-zero target below the range, or 0 when the draws keep giving 0.
uint8_t varix_target(Program& p, uint8_t range) {
    for (int i = 0; i < kVarixTries; ++i)
        if (const uint8_t n = scale_draw(range, draw_byte(p)); n != 0) return n;
    return 0;
}

uint8_t step_down(uint8_t from, uint8_t step) { return from > step ? uint8_t(from - step) : 0; }

// One clock of varix: toward the target, or on past it to a new one.
void varix_step(Program& p, const ModuleRecord& rec, const StateByte& pos, const StateByte& flags) {
    const uint8_t step = rec.input(3), range = rec.input(4);
    if (step >= range) return;
    const StateByte target = low_byte(rec, 6);
    const bool down = flags.get() & kMovingDown;
    if (!down && pos.get() + step <= target.get()) {
        pos.set(uint8_t(pos.get() + step));
        return;
    }
    if (down && step_down(pos.get(), step) >= target.get()) {
        pos.set(step_down(pos.get(), step));
        return;
    }
    const uint8_t n = varix_target(p, range);
    if (n == 0) return;
    const uint8_t reached = target.get();
    target.set(n);
    if (reached > n) {
        flags.set(uint8_t(flags.get() | kMovingDown));
        pos.set(step_down(reached, step));
    } else {
        flags.set(uint8_t(flags.get() & ~kMovingDown));
        pos.set(uint8_t(reached + step));
    }
}

// Words: 1 clock, 2 hold, 3 step, 4 range, 5 offset; word 6 low: the target; spare word:
// low the position, high the edge flag and the direction.
Ending varix(Program& p, const ModuleRecord& rec) {
    const StateByte pos = spare_low(rec);
    const StateByte flags = spare_high(rec);
    if (is_held(rec, 2)) {
        pos.set(0);
        low_byte(rec, 6).set(0);
        flags.set(uint8_t(flags.get() & ~kMovingDown));
    } else if (!strobe_edge(rec.input(1), flags, kEdge)) {
        return Ending::next_module;
    } else {
        varix_step(p, rec, pos, flags);
    }
    rec.set_output(uint8_t(pos.get() + rec.input(5)));
    return Ending::show_output_if_changed;
}

// Words: 1 clock, 2 hold, 3 seed, 4 limit, 5 offset; word 6: its own generator; spare word:
// low the last draw, high the edge.
Ending rand(Program& p, const ModuleRecord& rec) {
    const StateByte last = spare_low(rec);
    if (rec.input(2) != 0 || p.random.hold != 0) {
        const uint8_t seed = rec.input(3);
        rec.set_word(6, uint16_t(seed * 0x101));
        last.set(seed);
    } else if (!hold_byte_set(p) && strobe_edge(rec.input(1), spare_high(rec), kEdge)) {
        const uint16_t g = random_step(rec.word(6));
        rec.set_word(6, g);
        last.set(scale_draw(rec.input(4), uint8_t(g & 0xFF)));
    }
    rec.set_output(uint8_t(last.get() + rec.input(5)));
    return Ending::show_output_if_changed;
}

// Words: 1 clock, 2 hold, 3 seed, 4 up/down, 5 limit; word 6: low the last output, high the
// edge; spare word: the table position.
Ending rrand(Program& p, const ModuleRecord& rec) {
    const uint8_t limit = rec.input(5);
    if (limit <= 1) return Ending::next_module;
    if (rec.input(2) != 0 || p.random.hold != 0) {
        rec.set_output(rec.input(3));
        rec.set_spare_word(uint16_t(rec.input(3) * 0x40));
        return Ending::show_output_if_changed;
    }
    if (hold_byte_set(p) || !strobe_edge(rec.input(1), high_byte(rec, 6), kEdge)) return Ending::next_module;
    const StateByte last = low_byte(rec, 6);
    const bool backward = rec.input(4) != 0;
    uint16_t at = rec.spare_word();
    uint8_t c = last.get();
    // Entries 00h and FFh scale apart for every limit of 2 or more, so this ends within
    // one round of the table.
    for (uint32_t n = 0; n <= 0x4000 && c == last.get(); ++n) {
        at = uint16_t(backward ? at - 1 : at + 1);
        c = scale_draw(rrand_entry(at), limit);
    }
    rec.set_spare_word(at);
    last.set(c);
    rec.set_output(c);
    return Ending::show_output_if_changed;
}

constexpr CalcBinding kCalc[] = {
    {Slot::rwalk, rwalk}, {Slot::variv, variv}, {Slot::varix, varix}, {Slot::rand, rand},
    {Slot::rrand, rrand},
};

}  // namespace

HandlerFamily random_walk_handlers() { return {kCalc, {}}; }

}  // namespace zun
