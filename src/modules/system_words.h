#pragma once
// The record words of the system modules, named once for the handlers and the box rows.
// Where two inputs make a 16-bit value the high part comes first.

#include <cstdint>

namespace zun {

// edge: the strobe's edge flag (low byte, bit 0); the two words after it are unused.
struct AscisWord {
    enum : uint8_t { offset = 1, line, strobe, edge };
};
// The spare word keeps the previous input bits, inverted.
struct DomuteWord {
    enum : uint8_t { low_inputs = 1, high_inputs, control, mask };
};
// edge: the strobe's edge flag (low byte, bit 0).
struct XcallWord {
    enum : uint8_t { strobe = 1, interrupt, ah, al, bh, bl, ch, cl, dh, dl, edge };
};
// rcall, outpb, inptb, @@peek and poke keep the strobe's edge flag in the spare word.
struct RcallWord {
    enum : uint8_t { strobe = 1, select };
};
struct XkbdWord {
    enum : uint8_t { unread = 1 };
};
struct MpuinsWord {
    enum : uint8_t { latch = 1, port_mask };
};
struct OutpbWord {
    enum : uint8_t { strobe = 1, value, port_high, port_low };
};
struct InptbWord {
    enum : uint8_t { strobe = 1, port_high, port_low };
};
struct PeekWord {
    enum : uint8_t { strobe = 1, segment, address_high, address_low };
};
struct PokeWord {
    enum : uint8_t { strobe = 1, value, segment, address_high, address_low };
};

}  // namespace zun
