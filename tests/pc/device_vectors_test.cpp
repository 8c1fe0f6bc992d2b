// Every device that serves a software interrupt points its vector at its own handler and,
// when it goes, gives the vector back what it held; its old address then does nothing, so a
// program that kept it as the handler to chain to calls nothing that is gone.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/bios_data.h"
#include "pc/bios_keyboard.h"
#include "pc/bios_video.h"
#include "pc/mouse_driver.h"
#include "support/test_pc.h"

namespace pc {
namespace {

using pc_test::TestPc;

struct VectorDevice {
    std::string name;
    uint8_t vector;
    std::function<std::shared_ptr<void>(Machine&)> attach;
    // Calls `at` with a function the device answers and says whether it answered.
    std::function<bool(Machine&, FarPtr at)> answers;
};

std::vector<VectorDevice> vector_devices() {
    return {
        {"BIOS video", kVideoInterrupt, [](Machine& m) { return std::make_shared<BiosVideo>(m); },
         [](Machine& m, FarPtr at) {
             const uint32_t cursor = linear(kBiosDataSegment, kBdaCursorPositions);
             m.memory().write16(cursor, 0);
             Regs r;
             r.ax = 0x0200;  // cursor to row 5, column 7 of page 0
             r.dx = 0x0507;
             m.call_far(at, r);
             return m.memory().read16(cursor) == 0x0507;
         }},
        {"BIOS keyboard", kKeyboardInterrupt, [](Machine& m) { return std::make_shared<BiosKeyboard>(m); },
         [](Machine& m, FarPtr at) {
             Regs r;
             r.ax = 0x0100;  // is a key waiting? none is: ZF set
             m.call_far(at, r);
             return r.zero();
         }},
        {"mouse driver", kMouseInterrupt, [](Machine& m) { return std::make_shared<MouseDriver>(m); },
         [](Machine& m, FarPtr at) {
             Regs r;  // reset: AX = FFFFh, a driver is there
             m.call_far(at, r);
             return r.ax == 0xFFFF;
         }},
    };
}

TEST(DeviceVectors, AttachingPointsTheVectorAtTheDeviceAndRemovingItRestoresTheVector) {
    for (const VectorDevice& d : vector_devices()) {
        SCOPED_TRACE(d.name);
        TestPc pc;
        const FarPtr before = pc.m.vector(d.vector);
        ASSERT_EQ(before, Machine::default_handler());
        FarPtr installed{};
        for (int round = 0; round < 2; ++round) {  // a removed device can be installed again
            std::shared_ptr<void> device = d.attach(pc.m);
            installed = pc.m.vector(d.vector);
            EXPECT_NE(installed, before);
            EXPECT_TRUE(d.answers(pc.m, installed));

            device.reset();
            EXPECT_EQ(pc.m.vector(d.vector), before);
            EXPECT_FALSE(d.answers(pc.m, pc.m.vector(d.vector)));
            EXPECT_FALSE(d.answers(pc.m, installed));  // the old address does nothing
        }
    }
}

TEST(DeviceVectors, ASecondDeviceOfTheSameKindIsRefusedAndTheFirstStays) {
    for (const VectorDevice& d : vector_devices()) {
        SCOPED_TRACE(d.name);
        TestPc pc;
        std::shared_ptr<void> first = d.attach(pc.m);
        const FarPtr installed = pc.m.vector(d.vector);
        EXPECT_THROW(d.attach(pc.m), std::invalid_argument);
        EXPECT_EQ(pc.m.vector(d.vector), installed);
        EXPECT_TRUE(d.answers(pc.m, installed));
    }
}

// A program hooked the vector after the device and chains to it: removing the device does
// not tear the program's handler out of the vector, and the chain ends where the device was.
TEST(DeviceVectors, AVectorHookedSinceIsLeftToItsNewOwner) {
    for (const VectorDevice& d : vector_devices()) {
        SCOPED_TRACE(d.name);
        TestPc pc;
        std::shared_ptr<void> device = d.attach(pc.m);
        const FarPtr chained = pc.m.vector(d.vector);
        int calls = 0;
        const FarPtr hook = pc.m.register_handler("program_hook", [&](Regs& r) {
            ++calls;
            pc.m.call_far(chained, r);
        });
        pc.m.set_vector(d.vector, hook);
        EXPECT_TRUE(d.answers(pc.m, pc.m.vector(d.vector)));

        device.reset();
        EXPECT_EQ(pc.m.vector(d.vector), hook);
        EXPECT_FALSE(d.answers(pc.m, pc.m.vector(d.vector)));
        EXPECT_EQ(calls, 2);
    }
}

}  // namespace
}  // namespace pc
