#pragma once
// The record words of the chord modules, named once for the handlers and the box rows.

#include <cstdint>

namespace zun {

// cgen and cmak share every word but the four chord values.
struct CgenWord {
    enum : uint8_t { page = 1, root, interval1, interval2, interval3, normalise, offset, sort, fold, strobe };
};
struct CmakWord {
    enum : uint8_t { page = 1, value1, value2, value3, value4, normalise, offset, sort, fold, strobe };
};
// cplay and cplai.
struct ChordReadWord {
    enum : uint8_t { clock = 1, page, position, sorted, offset };
};
using CplayWord = ChordReadWord;
using CplaiWord = ChordReadWord;
struct CstorWord {
    enum : uint8_t { page = 1, position, value, normalise, offset, strobe };
};
struct BassdWord {
    enum : uint8_t { clock = 1, hold, reset, start, range, up_down, up_step, down_step };
};

}  // namespace zun
