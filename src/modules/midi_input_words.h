#pragma once
// The record words of the MIDI input, system-exclusive and real-time modules, named once for
// the handlers and the box rows.

#include <cstdint>

namespace zun {

struct ProginWord {
    enum : uint8_t { channel = 1 };
};
struct CtrlinWord {
    enum : uint8_t { channel = 1, controller };
};
// sxget and sxput share their address, page and shift words. The spare word holds the edge
// flag of the enable or send input; sxput keeps the end address of its last send.
struct SysexWord {
    enum : uint8_t { address = 1, page, strobe, shift, end_address };
};
struct SxgetWord : SysexWord {
    enum : uint8_t { enable = SysexWord::strobe };
};
struct SxputWord : SysexWord {
    enum : uint8_t { send = SysexWord::strobe };
};
// The spare word holds the strobe's edge flag.
struct SysxoWord {
    enum : uint8_t { strobe = 1, data1, data2, data3, data4, data5, data6, data7, data8 };
};
// seen and seen_more keep the received counts last seen (the low byte of seen_more only);
// the spare word holds the edge flags.
struct StopoWord {
    enum : uint8_t { stop = 1, start, continue_, reset, tune_request, clear, seen, seen_more };
};

}  // namespace zun
