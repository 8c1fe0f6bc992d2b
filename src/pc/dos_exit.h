#pragma once
// Thrown by the DOS terminate service (and by Ctrl-C at a character input that checks for
// it): the caller of the interrupt sees the program end with this code.

#include <cstdint>

namespace pc {

struct DosTerminated {
    uint8_t code = 0;
    bool by_break = false;
};

}  // namespace pc
