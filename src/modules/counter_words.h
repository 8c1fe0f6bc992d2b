#pragma once
// The record words of the counter modules, named once for the handlers and the box rows.
// Every counter starts with its clock and hold inputs.

#include <cstdint>

namespace zun {

struct IcountWord {
    enum : uint8_t { clock = 1, hold, up_down };
};
struct OcountWord {
    enum : uint8_t { clock = 1, hold, mask };
};
struct JcountWord {
    enum : uint8_t { clock = 1, hold, step };
};
struct KcountWord {
    enum : uint8_t { clock = 1, hold, step, up_down, limit };
};
// mcount has the same words as lcount.
struct LcountWord {
    enum : uint8_t { clock = 1, hold, step, up_down, max, min };
};
using McountWord = LcountWord;
// The spare word holds the 16-bit count.
struct NcountWord {
    enum : uint8_t { clock = 1, hold, address, page, load, shift, up_down, edge };
};

}  // namespace zun
