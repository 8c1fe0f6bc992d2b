// The random walks and seeded randoms: rwalk, variv and varix draw from the shared generator;
// rand keeps a generator of its own and rrand walks a fixed table from one of 256 seeds.

#include <array>

#include "modules/box_cells.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"
#include "modules/random_draws.h"
#include "modules/random_walk_words.h"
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

Ending rwalk(Program& p, const ModuleRecord& rec) {
    using W = RwalkWord;
    const uint8_t range = rec.input(W::range);
    const StateByte pos = spare_low(rec);
    if (rec.input(W::hold) != 0 || p.random.hold != 0) {  // the hold byte alone does not hold it
        pos.set(uint8_t(range >> 1));
    } else if (!strobe_edge(rec.input(W::clock), spare_high(rec), kEdge)) {
        return Ending::next_module;
    } else if (range == 0) {
        pos.set(0);
    } else {
        const uint8_t at = pos.get();
        const int window = at < (range >> 3) ? 0 : at < (range >> 2) + (range >> 3) ? 1 : 2;
        const uint8_t q = uint8_t(at + kWalkSteps[size_t(window + (draw_byte(p) & 0x0F))]);
        pos.set((q & 0x80) ? 0 : q > range ? range : q);
    }
    rec.set_output(uint8_t(pos.get() + rec.input(W::offset)));
    return Ending::show_output_if_changed;
}

Ending variv(Program& p, const ModuleRecord& rec) {
    using W = VarivWord;
    const StateByte dir = low_byte(rec, W::state);
    const StateByte target = spare_low(rec);
    const StateByte pos = spare_high(rec);
    if (is_held(rec, W::hold)) {
        pos.set(0);
        target.set(1);
        dir.set(0x01);
    } else if (!strobe_edge(rec.input(W::clock), high_byte(rec, W::state), kEdge)) {
        return Ending::next_module;
    } else {
        pos.set(uint8_t(pos.get() + dir.get()));
        if (pos.get() == target.get()) {
            const uint8_t n = scale_draw(rec.input(W::range), draw_byte(p));
            const uint8_t t = target.get();
            dir.set(n < t ? 0xFF : 0x01);
            target.set(n == t ? uint8_t(n + 1) : n);
        }
    }
    rec.set_output(uint8_t(pos.get() + rec.input(W::offset)));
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
    const uint8_t step = rec.input(VarixWord::step), range = rec.input(VarixWord::range);
    if (step >= range) return;
    const StateByte target = low_byte(rec, VarixWord::target);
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

Ending varix(Program& p, const ModuleRecord& rec) {
    using W = VarixWord;
    const StateByte pos = spare_low(rec);
    const StateByte flags = spare_high(rec);
    if (is_held(rec, W::hold)) {
        pos.set(0);
        low_byte(rec, W::target).set(0);
        flags.set(uint8_t(flags.get() & ~kMovingDown));
    } else if (!strobe_edge(rec.input(W::clock), flags, kEdge)) {
        return Ending::next_module;
    } else {
        varix_step(p, rec, pos, flags);
    }
    rec.set_output(uint8_t(pos.get() + rec.input(W::offset)));
    return Ending::show_output_if_changed;
}

Ending rand(Program& p, const ModuleRecord& rec) {
    using W = RandWord;
    const StateByte last = spare_low(rec);
    if (rec.input(W::hold) != 0 || p.random.hold != 0) {
        const uint8_t seed = rec.input(W::seed);
        rec.set_word(W::generator, uint16_t(seed * 0x101));
        last.set(seed);
    } else if (!hold_byte_set(p) && strobe_edge(rec.input(W::clock), spare_high(rec), kEdge)) {
        const uint16_t g = random_step(rec.word(W::generator));
        rec.set_word(W::generator, g);
        last.set(scale_draw(rec.input(W::limit), uint8_t(g & 0xFF)));
    }
    rec.set_output(uint8_t(last.get() + rec.input(W::offset)));
    return Ending::show_output_if_changed;
}

Ending rrand(Program& p, const ModuleRecord& rec) {
    using W = RrandWord;
    const uint8_t limit = rec.input(W::limit);
    if (limit <= 1) return Ending::next_module;
    if (rec.input(W::hold) != 0 || p.random.hold != 0) {
        rec.set_output(rec.input(W::seed));
        rec.set_spare_word(uint16_t(rec.input(W::seed) * 0x40));
        return Ending::show_output_if_changed;
    }
    if (hold_byte_set(p) || !strobe_edge(rec.input(W::clock), high_byte(rec, W::state), kEdge))
        return Ending::next_module;
    const StateByte last = low_byte(rec, W::state);
    const bool backward = rec.input(W::up_down) != 0;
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

// clang-format off
constexpr CalcBinding kCalc[] = {
    {Slot::rwalk, rwalk}, {Slot::variv, variv}, {Slot::varix, varix}, {Slot::rand, rand},
    {Slot::rrand, rrand},
};
// clang-format on

}  // namespace

HandlerFamily random_walk_handlers() { return {kCalc, {}}; }

}  // namespace zun
