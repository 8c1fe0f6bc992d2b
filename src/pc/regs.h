#pragma once
// The register file an interrupt handler sees: what a software interrupt passes in and
// gets back. No CPU is emulated, so these are only the values that cross the call.

#include <cstdint>
#include <functional>

namespace pc {

inline constexpr uint16_t kFlagCarry = 0x0001;
inline constexpr uint16_t kFlagZero = 0x0040;
inline constexpr uint16_t kFlagInterrupt = 0x0200;
// Bit 1 of the flags register always reads 1 on an 8086.
inline constexpr uint16_t kFlagsReserved = 0x0002;

struct Regs {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
    uint16_t si = 0, di = 0, bp = 0;
    uint16_t ds = 0, es = 0;
    uint16_t flags = kFlagsReserved;

    uint8_t ah() const { return high(ax); }
    uint8_t al() const { return low(ax); }
    uint8_t bh() const { return high(bx); }
    uint8_t bl() const { return low(bx); }
    uint8_t ch() const { return high(cx); }
    uint8_t cl() const { return low(cx); }
    uint8_t dh() const { return high(dx); }
    uint8_t dl() const { return low(dx); }
    void set_ah(uint8_t v) { set_high(ax, v); }
    void set_al(uint8_t v) { set_low(ax, v); }
    void set_bh(uint8_t v) { set_high(bx, v); }
    void set_bl(uint8_t v) { set_low(bx, v); }
    void set_ch(uint8_t v) { set_high(cx, v); }
    void set_cl(uint8_t v) { set_low(cx, v); }
    void set_dh(uint8_t v) { set_high(dx, v); }
    void set_dl(uint8_t v) { set_low(dx, v); }

    bool carry() const { return flags & kFlagCarry; }
    void set_carry(bool on) { flags = on ? uint16_t(flags | kFlagCarry) : uint16_t(flags & ~kFlagCarry); }
    bool zero() const { return flags & kFlagZero; }
    void set_zero(bool on) { flags = on ? uint16_t(flags | kFlagZero) : uint16_t(flags & ~kFlagZero); }

private:
    static uint8_t high(uint16_t r) { return uint8_t(r >> 8); }
    static uint8_t low(uint16_t r) { return uint8_t(r); }
    static void set_high(uint16_t& r, uint8_t v) { r = uint16_t((r & 0x00FF) | (v << 8)); }
    static void set_low(uint16_t& r, uint8_t v) { r = uint16_t((r & 0xFF00) | v); }
};

using InterruptHandler = std::function<void(Regs&)>;

}  // namespace pc
