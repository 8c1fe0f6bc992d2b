#pragma once
// The record words of the memory sequencer and rhythm output modules, named once for the
// handlers and the box rows.

#include <cstdint>

namespace zun {

// sseq, tseq and puseq.
struct ReadWriteSeqWord {
    enum : uint8_t { index = 1, page, write_enable, write_value, write_mask };
};
using SseqWord = ReadWriteSeqWord;
using TseqWord = ReadWriteSeqWord;
using PuseqWord = ReadWriteSeqWord;
// The second page input is added to the first.
struct QseqWord {
    enum : uint8_t { index = 1, page, page_offset };
};
struct RseqWord {
    enum : uint8_t { index = 1, page, offset };
};
// rythm0 to rythm3.
struct RythmWord {
    enum : uint8_t { value = 1, bit };
};
// oseq and pseq keep the value last written in the spare word.
struct OseqWord {
    enum : uint8_t { index = 1, hold };
};
struct PseqWord {
    enum : uint8_t { page = 1 };
};
// The spare word keeps the ring position and (euseq) the clock edge flag.
struct EuseqWord {
    enum : uint8_t { clock = 1, value, delay, offset };
};
struct DelayWord {
    enum : uint8_t { value = 1, delay };
};

}  // namespace zun
