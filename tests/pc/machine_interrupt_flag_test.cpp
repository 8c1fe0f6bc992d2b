/*
 * Checks that int86, which runs handlers with interrupts off, restores the caller's interrupt flag
 * even when the handler throws.
 */
#include <gtest/gtest.h>

#include "pc/machine.h"

namespace pc {
namespace {

TEST(MachineInterruptFlag, IsGivenBackWhenAHandlerLeavesByAnException) {
    FakeClock clock;
    Machine m(clock);
    struct Leave {};
    m.set_vector(0x60, m.register_handler("leaves", [](Regs&) { throw Leave{}; }));
    m.sti();
    Regs r;
    EXPECT_THROW(m.int86(0x60, r), Leave);
    EXPECT_TRUE(m.interrupts_enabled());
}

}  // namespace
}  // namespace pc
