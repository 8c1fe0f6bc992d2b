#pragma once
// A fresh emulated PC on a fake clock, with helpers shared by the machine tests.

#include <cstdint>

#include "pc/bios_data.h"
#include "pc/machine.h"

namespace pc_test {

struct TestPc {
    pc::FakeClock clock;
    pc::Machine m{clock};

    // Loads channel 0 as the fast timer does: low byte, then high byte, mode left alone.
    void set_timer_count(uint16_t count) {
        m.out(0x40, uint8_t(count));
        m.out(0x40, uint8_t(count >> 8));
    }
    static int64_t period_ns(uint16_t count) { return pc::pit_clocks_to_ns(count == 0 ? 65536 : count); }
    uint32_t bios_ticks() const {
        const pc::Memory& mem = m.memory();
        return mem.read16(pc::linear(pc::kBiosDataSegment, pc::kBdaTickCount)) |
               uint32_t(mem.read16(pc::linear(pc::kBiosDataSegment, pc::kBdaTickCount + 2)) << 16);
    }
};

}  // namespace pc_test
