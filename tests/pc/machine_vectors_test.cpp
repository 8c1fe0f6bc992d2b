#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/mpu401.h"
#include "support/test_pc.h"

namespace {

using pc_test::TestPc;

TEST(MachineVectors, PowerOnTable) {
    TestPc pc;
    const pc::FarPtr iret = pc::Machine::default_handler();
    EXPECT_TRUE(pc.m.is_bare_iret(iret));
    for (int n = 0; n < 256; ++n) {
        if (n == 0x21 || pc::irq_for_vector(uint8_t(n))) continue;
        EXPECT_EQ(pc.m.vector(uint8_t(n)), iret) << n;
    }
    // Every hardware line has a handler that is no IRET, for the timer the BIOS's own.
    for (uint8_t line = 0; line < pc::kIrqLines; ++line)
        EXPECT_FALSE(pc.m.is_bare_iret(pc.m.vector(pc::bios_irq_vector(line)))) << int(line);
    // The BIOS timer and DOS have stubs of their own, which are not IRETs.
    EXPECT_NE(pc.m.vector(0x08), iret);
    EXPECT_NE(pc.m.vector(0x21), iret);
    EXPECT_NE(pc.m.vector(0x08), pc.m.vector(0x21));
    EXPECT_FALSE(pc.m.is_bare_iret(pc.m.vector(0x08)));
    EXPECT_FALSE(pc.m.is_bare_iret(pc.m.vector(0x21)));
    // The vector table is plain memory at 0000:0000.
    EXPECT_EQ(pc.m.memory().read_far(0x21 * 4), pc.m.vector(0x21));
    // All IRQs open, timer at the BIOS rate.
    EXPECT_EQ(pc.m.pic().imr(), 0);
    EXPECT_EQ(pc.m.pit().channel(0).divisor(), 65536u);
    EXPECT_TRUE(pc.m.interrupts_enabled());
}

// A request on a line that nothing serves is ended at its controller, so the line and those
// below it keep working; its mask is left open.
TEST(MachineVectors, StrayRequestsAreEndedByTheDefaultHandlers) {
    TestPc pc;
    pc.m.io().set_write_log(true);
    for (const uint8_t line : std::initializer_list<uint8_t>{5, 10, 3, 15}) {
        pc.m.io().clear_write_log();
        pc.m.raise_irq(line);
        pc.m.lower_irq(line);
        pc.m.poll();
        EXPECT_FALSE(pc.m.pic().requested(line)) << int(line);
        EXPECT_EQ(pc.m.pic().isr(), 0) << int(line);
        const std::vector<pc::PortWrite> slave_then_master = {{0xA0, 0x20}, {0x20, 0x20}};
        const std::vector<pc::PortWrite> master = {{0x20, 0x20}};
        EXPECT_EQ(pc.m.io().write_log(), line >= 8 ? slave_then_master : master) << int(line);
    }
    EXPECT_EQ(pc.m.pic().imr(), 0);
    // A line of lower priority still gets through afterwards.
    int taken = 0;
    pc.m.set_vector(0x0F, pc.m.register_handler("line7", [&](pc::Regs&) {
        ++taken;
        pc.m.out(0x20, 0x20);
    }));
    pc.m.raise_irq(7);
    pc.m.poll();
    EXPECT_EQ(taken, 1);
}

TEST(MachineVectors, Int86RunsTheHandlerWithInterruptsOffAndRestoresTheFlag) {
    TestPc pc;
    bool flag_inside = true;
    const pc::FarPtr h = pc.m.register_handler("probe", [&](pc::Regs& r) {
        flag_inside = pc.m.interrupts_enabled();
        r.set_al(uint8_t(r.al() + 1));
        r.set_carry(true);
    });
    pc.m.set_vector(0x60, h);
    pc::Regs r;
    r.ax = 0x1241;
    pc.m.int86(0x60, r);
    EXPECT_FALSE(flag_inside);
    EXPECT_TRUE(pc.m.interrupts_enabled());
    EXPECT_EQ(r.ax, 0x1242);
    EXPECT_TRUE(r.carry());

    pc.m.cli();
    pc.m.int86(0x60, r);
    EXPECT_FALSE(pc.m.interrupts_enabled());  // restored to what it was, not set
}

TEST(MachineVectors, IretAndUnknownTargetsDoNothing) {
    TestPc pc;
    int calls = 0;
    const pc::FarPtr h = pc.m.register_handler("counted", [&](pc::Regs&) { ++calls; });
    // clang-format off
    const std::vector<pc::FarPtr> targets = {
        pc::Machine::default_handler(),
        {0x5678, 0x1234},                           // ordinary memory
        {0x0000, 0x0000},                           // a null vector
        {uint16_t(h.offset + 1), h.segment},        // inside a stub
        {uint16_t(h.offset + 0x800), h.segment},    // a stub not handed out
    };
    // clang-format on
    for (const pc::FarPtr t : targets) {
        pc::Regs r;
        r.ax = 0xABCD;
        pc.m.set_vector(0x61, t);
        pc.m.int86(0x61, r);
        pc.m.call_far(t, r);
        EXPECT_EQ(r.ax, 0xABCD);
    }
    EXPECT_EQ(calls, 0);
    // The same stub reached through another segment:offset pair runs the handler.
    pc::Regs r;
    pc.m.call_far({uint16_t(h.offset - 0x10), uint16_t(h.segment + 1)}, r);
    EXPECT_EQ(calls, 1);
}

TEST(MachineVectors, RegisteringANameAgainReplacesItsHandler) {
    TestPc pc;
    std::string ran;
    const pc::FarPtr a = pc.m.register_handler("timer_tick", [&](pc::Regs&) { ran = "first"; });
    const pc::FarPtr b = pc.m.register_handler("other", [&](pc::Regs&) { ran = "other"; });
    const pc::FarPtr c = pc.m.register_handler("timer_tick", [&](pc::Regs&) { ran = "second"; });
    EXPECT_EQ(a, c);
    EXPECT_NE(a, b);
    pc::Regs r;
    pc.m.call_far(a, r);
    EXPECT_EQ(ran, "second");
}

TEST(MachineVectors, DosSetAndGetVectorRoundTrip) {
    TestPc pc;
    const pc::FarPtr mine = pc.m.register_handler("mine", [](pc::Regs&) {});
    const pc::FarPtr neighbour = pc.m.vector(0x09);
    pc::Regs get;
    get.set_ah(0x35);
    get.set_al(0x08);
    pc.m.int86(0x21, get);
    const pc::FarPtr old{get.bx, get.es};
    EXPECT_EQ(old, pc.m.vector(0x08));
    EXPECT_FALSE(get.carry());

    pc::Regs set;
    set.set_ah(0x25);
    set.set_al(0x08);
    set.ds = mine.segment;
    set.dx = mine.offset;
    pc.m.int86(0x21, set);
    EXPECT_EQ(pc.m.vector(0x08), mine);
    EXPECT_EQ(pc.m.vector(0x09), neighbour);  // its neighbour untouched

    get.bx = get.es = 0;
    pc.m.int86(0x21, get);
    EXPECT_EQ((pc::FarPtr{get.bx, get.es}), mine);
    EXPECT_EQ(get.al(), 0x08);  // AL is not a result
}

TEST(MachineVectors, UnknownDosFunctionFailsAsInvalidAndTheTableExtends) {
    TestPc pc;
    pc::Regs r;
    r.set_ah(0x99);
    pc.m.int86(0x21, r);
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, pc::kDosErrorInvalidFunction);

    pc.m.dos().set_function(0x99, [](pc::Regs& regs) {
        regs.set_al(0x42);
        regs.set_carry(false);
    });
    r = pc::Regs{};
    r.set_ah(0x99);
    pc.m.int86(0x21, r);
    EXPECT_FALSE(r.carry());
    EXPECT_EQ(r.ax, 0x9942);
}

TEST(MachineVectors, RegistersSplitIntoHalves) {
    pc::Regs r;
    r.bx = 0x1234;
    r.set_ch(0xAB);
    r.set_cl(0xCD);
    r.set_dh(0x01);
    EXPECT_EQ(r.bh(), 0x12);
    EXPECT_EQ(r.bl(), 0x34);
    EXPECT_EQ(r.cx, 0xABCD);
    EXPECT_EQ(r.dx, 0x0100);
    r.set_zero(true);
    r.set_carry(true);
    r.set_carry(false);
    EXPECT_EQ(r.flags, pc::kFlagsReserved | pc::kFlagZero);
}

}  // namespace
