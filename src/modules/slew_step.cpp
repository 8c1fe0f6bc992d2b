/*
 * Moves an output to its target in a straight line, keeping all progress in the caller's record
 * between calls. While the active bit is clear, a call may start a slew; while it is set, calls
 * count down and step on expiry. A new target is ignored until the slew ends, unless time is 0 at
 * an expiry.
 */
#include "modules/slew_step.h"

#include "shared/workspace_globals.h"

namespace zun {
namespace {

struct SlewBytes {
    pc::Segment ds;
    uint16_t at;

    uint16_t accumulator() const { return ds.u16(at); }
    void set_accumulator(uint16_t v) const { ds.set_u16(at, v); }
    uint8_t start() const { return ds.u8(uint16_t(at + 2)); }
    void set_start(uint8_t v) const { ds.set_u8(uint16_t(at + 2), v); }
    uint8_t target() const { return ds.u8(uint16_t(at + 3)); }
    void set_target(uint8_t v) const { ds.set_u8(uint16_t(at + 3), v); }
    uint8_t countdown() const { return ds.u8(uint16_t(at + 4)); }
    void set_countdown(uint8_t v) const { ds.set_u8(uint16_t(at + 4), v); }
    bool active() const { return ds.u8(uint16_t(at + 5)) & 1; }
    void set_active(bool on) const {
        const uint16_t a = uint16_t(at + 5);
        ds.set_u8(a, uint8_t(on ? ds.u8(a) | 1 : ds.u8(a) & ~1));
    }
};

uint8_t start_slew(const SlewBytes& s, uint8_t target, uint8_t output, uint8_t time) {
    if (target == output && output == s.start()) return output;
    s.set_target(target);
    s.set_start(output);
    s.set_countdown(time);
    if (time == 0) return target;
    s.set_active(true);
    // Seven fraction bits; the largest output, 255, gives 32640, which still fits the word.
    s.set_accumulator(uint16_t(output * 128));
    return output;
}

uint8_t continue_slew(const SlewBytes& s, uint8_t target, uint8_t output, uint8_t time) {
    s.set_countdown(uint8_t(s.countdown() - 1));
    if (s.countdown() != 0) return output;
    if (time == 0) {
        s.set_active(false);
        return target;
    }
    s.set_countdown(time);
    // Adds 1/128 of the distance: from 10 to 20 the accumulator starts at 1280 and gains 10 a
    // step, so the output first becomes 11 at step 13 (1410 >> 7).
    s.set_accumulator(uint16_t(s.accumulator() - s.start() + s.target()));
    const uint8_t next = uint8_t(s.accumulator() >> 7);
    if (next == s.target()) s.set_active(false);
    return next;
}

}  // namespace

uint8_t slew_step(pc::Segment ds, uint16_t state, uint8_t target, uint8_t output, uint8_t time) {
    if (WorkspaceGlobals(ds).hold() & kHoldHalt) time = 0;
    const SlewBytes s{ds, state};
    return s.active() ? continue_slew(s, target, output, time) : start_slew(s, target, output, time);
}

}  // namespace zun
