#include "modules/handlers_random_dither.h"

#include "modules/box_cells.h"
#include "modules/random_draws.h"

namespace zun {
namespace {

// These modules act on a clock edge, or on every pass while the generator is held (the edge
// flag then stays as it was).
bool acts(Program& p, const ModuleRecord& rec) {
    return p.random.hold != 0 || strobe_edge(rec.input(1), spare_low(rec), 0x01);
}

}  // namespace

// Words: 1 clock, 2-5 inputs a-d, 6 offset.
Ending odds(Program& p, const ModuleRecord& rec) {
    if (!acts(p, rec)) return Ending::next_module;
    const uint8_t r = draw_byte(p);
    if (r < 0x10) return Ending::next_module;
    const uint16_t picked = (r & 0x80) ? 2 : (r & 0x40) ? 3 : (r & 0x20) ? 4 : 5;
    rec.set_output(uint8_t(rec.input(picked) + rec.input(6)));
    return Ending::show_output_if_changed;
}

// Words: 1 clock, 2 dither, 3 a, 4 b, 5 offset.
Ending dither(Program& p, const ModuleRecord& rec) {
    if (!acts(p, rec)) return Ending::next_module;
    const uint8_t r = draw_byte(p);
    const uint8_t chosen = rec.input(2) > r ? rec.input(4) : rec.input(3);
    rec.set_output(uint8_t(chosen + rec.input(5)));
    return Ending::show_output_if_changed;
}

// Words: 1 clock, 2 dither, 3 value, 4 offset.
Ending dithzr(Program& p, const ModuleRecord& rec) {
    if (!acts(p, rec)) return Ending::next_module;
    const uint8_t r = draw_byte(p);
    const uint8_t chosen = rec.input(2) > r ? rec.input(3) : 0;
    rec.set_output(uint8_t(chosen + rec.input(4)));
    return Ending::show_output_if_changed;
}

// Words: 1 clock, 2 dither.
Ending ddithr(Program& p, const ModuleRecord& rec) {
    if (!acts(p, rec)) return Ending::next_module;
    const uint8_t r = draw_byte(p);
    rec.set_output(rec.input(2) > r ? 1 : 0);
    return Ending::show_output_lamp;
}

// Words: 1 clock, 2-5 dither of bits 0-3. One draw per bit; bits 4-7 keep their value.
Ending ratiz(Program& p, const ModuleRecord& rec) {
    if (!acts(p, rec)) return Ending::show_output_if_changed;
    uint8_t x = rec.output();
    for (uint16_t k = 0; k < 4; ++k) {
        const uint8_t r = draw_byte(p);
        const uint8_t d = rec.input(uint16_t(2 + k));
        const uint8_t bit = uint8_t(1u << k);
        if (d == 0) x = uint8_t(x & ~bit);
        if (d > r) x = uint8_t(x ^ bit);
    }
    rec.set_output(x);
    return Ending::show_output_if_changed;
}

}  // namespace zun
