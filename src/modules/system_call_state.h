#pragma once
// What the system modules keep between passes: the registers as the last software interrupt
// of an xcall left them, for rcall to read. Not saved.

#include <array>
#include <cstdint>

#include "shared/program_parts.h"

namespace zun {

struct SystemCallState {
    static constexpr PartSlot kSlot = PartSlot::system_calls;

    std::array<uint8_t, 8> xcall_results{};  // AL, AH, BL, BH, CL, CH, DL, DH
};

}  // namespace zun
