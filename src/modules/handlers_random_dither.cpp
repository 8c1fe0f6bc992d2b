/*
 * Turns random draws into module outputs. Each handler first asks acts whether this pass counts,
 * then compares its draws with fixed bands or with a chance input. Outputs that add an offset wrap
 * at 8 bits.
 */
#include "modules/handlers_random_dither.h"

#include "modules/box_cells.h"
#include "modules/random_draws.h"
#include "modules/random_words.h"

namespace zun {
namespace {

// These modules act on a clock edge, or on every pass while the generator is held (the edge
// flag then stays as it was). The clock is the first word of each.
constexpr uint8_t kClock = OddsWord::clock;
static_assert(DitherWord::clock == kClock && DithzrWord::clock == kClock && DdithrWord::clock == kClock &&
              RatizWord::clock == kClock);

bool acts(Program& p, const ModuleRecord& rec) {
    return p.random.hold != 0 || strobe_edge(rec.input(kClock), spare_low(rec), 0x01);
}

}  // namespace

Ending odds(Program& p, const ModuleRecord& rec) {
    if (!acts(p, rec)) return Ending::next_module;
    const uint8_t r = draw_byte(p);
    if (r < 0x10) return Ending::next_module;
    using W = OddsWord;
    // The highest set bit picks the input, so the odds halve from a to d: 128, 64, 32 and 16 of
    // the 256 byte values. A draw of 35h has bits 7 and 6 clear and bit 5 set, which gives c;
    // below 10h the output stays.
    const uint16_t picked = (r & 0x80) ? W::a : (r & 0x40) ? W::b : (r & 0x20) ? W::c : W::d;
    rec.set_output(uint8_t(rec.input(picked) + rec.input(W::offset)));
    return Ending::show_output_if_changed;
}

Ending dither(Program& p, const ModuleRecord& rec) {
    if (!acts(p, rec)) return Ending::next_module;
    const uint8_t r = draw_byte(p);
    using W = DitherWord;
    // A chance of 40h picks b for draws 00h to 3Fh; 0 never picks b, and FFh still leaves a for a
    // draw of FFh.
    const uint8_t chosen = rec.input(W::chance) > r ? rec.input(W::b) : rec.input(W::a);
    rec.set_output(uint8_t(chosen + rec.input(W::offset)));
    return Ending::show_output_if_changed;
}

Ending dithzr(Program& p, const ModuleRecord& rec) {
    if (!acts(p, rec)) return Ending::next_module;
    const uint8_t r = draw_byte(p);
    using W = DithzrWord;
    const uint8_t chosen = rec.input(W::chance) > r ? rec.input(W::value) : 0;
    rec.set_output(uint8_t(chosen + rec.input(W::offset)));
    return Ending::show_output_if_changed;
}

Ending ddithr(Program& p, const ModuleRecord& rec) {
    if (!acts(p, rec)) return Ending::next_module;
    const uint8_t r = draw_byte(p);
    rec.set_output(rec.input(DdithrWord::chance) > r ? 1 : 0);
    return Ending::show_output_lamp;
}

// One draw per bit 0-3; bits 4-7 keep their value.
Ending ratiz(Program& p, const ModuleRecord& rec) {
    if (!acts(p, rec)) return Ending::show_output_if_changed;
    uint8_t x = rec.output();
    for (uint16_t k = 0; k < 4; ++k) {
        const uint8_t r = draw_byte(p);
        const uint8_t d = rec.input(uint16_t(RatizWord::dither0 + k));
        const uint8_t bit = uint8_t(1u << k);
        // A dither of 0 forces the bit off and can't exceed a draw, so the toggle below never
        // undoes this.
        if (d == 0) x = uint8_t(x & ~bit);
        if (d > r) x = uint8_t(x ^ bit);
    }
    rec.set_output(x);
    return Ending::show_output_if_changed;
}

}  // namespace zun
