#include "pc/mouse_driver.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/test_pc.h"

namespace {

using pc::Regs;

struct Call {
    uint16_t ax, bx, cx, dx;
    friend bool operator==(const Call&, const Call&) = default;
};

struct MouseTest : pc_test::TestPc, ::testing::Test {
    pc::MouseDriver mouse{m};
    std::vector<Call> calls;
    pc::FarPtr handler = m.register_handler("user", [this](Regs& r) {
        calls.push_back({r.ax, r.bx, r.cx, r.dx});
        EXPECT_FALSE(m.interrupts_enabled());
    });

    Regs call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0, uint16_t es = 0) {
        Regs r;
        r.ax = ax;
        r.bx = bx;
        r.cx = cx;
        r.dx = dx;
        r.es = es;
        m.int86(0x33, r);
        return r;
    }
    void set_handler(uint16_t mask) { call(0x0C, 0, mask, handler.offset, handler.segment); }
    // The program read the button state the handler keeps.
    void look() { call(pc::MouseDriver::kButtonsLooked); }
    std::pair<int16_t, int16_t> motion() {
        const Regs r = call(0x0B);
        return {int16_t(r.cx), int16_t(r.dx)};
    }
};

TEST(MouseDriverAbsent, VectorStaysAtTheDefaultIret) {
    pc_test::TestPc pc;
    EXPECT_EQ(pc.m.vector(0x33), pc::Machine::default_handler());
    EXPECT_TRUE(pc.m.is_bare_iret(pc.m.vector(0x33)));
}

TEST_F(MouseTest, PresentThroughItsVectorAndResetAnswers) {
    const pc::FarPtr v = m.vector(0x33);
    EXPECT_NE(v.offset, 0);
    EXPECT_FALSE(m.is_bare_iret(v));
    const Regs r = call(0x00);
    EXPECT_EQ(r.ax, 0xFFFF);
    EXPECT_EQ(r.bx, 2);
}

TEST_F(MouseTest, PositionFollowsTheHostCellAndStaysInItsRanges) {
    mouse.host_mouse(10, 3, 1);
    Regs r = call(0x03);
    EXPECT_EQ(r.bx, 1);
    EXPECT_EQ(r.cx, 80);
    EXPECT_EQ(r.dx, 24);

    call(0x07, 0, 8, 631);
    call(0x08, 0, 0, 200 - 8 * 25);
    mouse.host_mouse(0, 24, 0);
    r = call(0x03);
    EXPECT_EQ(r.cx, 8);
    EXPECT_EQ(r.dx, 0);

    call(0x07, 0, 300, 200);  // given the wrong way round
    EXPECT_EQ(mouse.x(), 200);
    call(0x04, 0, 639, 5);
    EXPECT_EQ(mouse.x(), 300);
    EXPECT_EQ(mouse.y(), 0);

    // Ranges beyond the virtual screen are cut to it.
    call(0x07, 0, 0xFFF0, 2000);
    call(0x08, 0, 0, 0x7FFF);
    mouse.host_mouse(79, 24, 0);
    call(0x04, 0, 0xFFFF, 0xFFFF);
    r = call(0x03);
    EXPECT_EQ(r.cx, 0);
    EXPECT_EQ(r.dx, 0);
    mouse.host_mouse(79, 24, 0);
    EXPECT_EQ(mouse.x(), 632);
    EXPECT_EQ(mouse.y(), 192);
}

TEST_F(MouseTest, MotionCountsAreSinceTheLastCall) {
    mouse.host_mouse(0, 0, 0);
    motion();
    mouse.host_mouse(3, 1, 0);
    mouse.host_mouse(5, 2, 0);
    EXPECT_EQ(motion(), std::make_pair(int16_t(40), int16_t(16)));
    EXPECT_EQ(motion(), std::make_pair(int16_t(0), int16_t(0)));
    mouse.host_mouse(4, 2, 0);
    EXPECT_EQ(motion(), std::make_pair(int16_t(-8), int16_t(0)));

    // Pinned to one cell, the counts go on.
    call(0x07, 0, 32, 32);
    call(0x08, 0, 16, 16);
    mouse.host_mouse(9, 6, 0);
    EXPECT_EQ(motion(), std::make_pair(int16_t(40), int16_t(32)));
    EXPECT_EQ(mouse.x(), 32);
    EXPECT_EQ(mouse.y(), 16);
}

TEST_F(MouseTest, LowerSensitivityScalesCountsAndPointerMovement) {
    mouse.host_mouse(0, 0, 0);
    motion();
    Regs r = call(0x1B);
    EXPECT_EQ(r.bx, 50);
    EXPECT_EQ(r.cx, 50);
    EXPECT_EQ(r.dx, 50);
    call(0x1A, 50 / 4, 50 / 2, 50 / 2);
    // One cell at a time: 8 * 12 / 50 with the remainder carried, 8 * 25 / 50 vertically.
    for (int c = 1; c <= 25; ++c) mouse.host_mouse(uint8_t(c), 0, 0);
    EXPECT_EQ(motion().first, 25 * 8 * 12 / 50);
    for (int row = 1; row <= 5; ++row) mouse.host_mouse(25, uint8_t(row), 0);
    EXPECT_EQ(motion().second, 20);
    EXPECT_EQ(mouse.x(), 48);  // moved by its counts, not to the host's column 25
    EXPECT_EQ(mouse.y(), 20);

    // Back at the default the pointer follows the host again.
    call(0x1A, 50, 50, 50);
    call(0x04, 0, 100, 100);
    mouse.host_mouse(30, 4, 0);
    EXPECT_EQ(mouse.x(), 240);
    EXPECT_EQ(mouse.y(), 32);
}

TEST_F(MouseTest, HandlerCalledOncePerButtonChangeWithTheRegisters) {
    set_handler(0x1F);
    mouse.host_mouse(2, 1, 0);
    mouse.host_mouse(2, 1, 1);  // left press
    look();                     // as the main loop does after each
    mouse.host_mouse(4, 1, 1);  // drag
    mouse.host_mouse(4, 1, 3);  // right press
    look();
    mouse.host_mouse(5, 2, 0);  // both released while moving: two events
    // clang-format off
    const std::vector<Call> expected = {
        {0x01, 0, 16, 8}, {0x02, 1, 16, 8}, {0x01, 1, 32, 8}, {0x08, 3, 32, 8},
        {0x05, 2, 40, 16}, {0x10, 0, 40, 16},
    };
    // clang-format on
    EXPECT_EQ(calls, expected);
}

TEST_F(MouseTest, EventsWaitForInterruptsAndMaskSelects) {
    set_handler(0x1F);
    m.cli();
    mouse.host_mouse(1, 1, 1);
    EXPECT_TRUE(calls.empty());
    m.sti();
    m.poll();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].ax, 0x03);

    calls.clear();
    set_handler(0x06);  // presses and releases of the left button only
    look();
    mouse.host_mouse(9, 9, 1);
    mouse.host_mouse(9, 9, 0);
    mouse.host_mouse(9, 9, 2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].ax, 0x04);

    calls.clear();
    set_handler(0);
    mouse.host_mouse(3, 3, 0);
    mouse.host_mouse(3, 3, 1);
    m.poll();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(call(0x03).bx, 1);  // the state still follows
}

TEST_F(MouseTest, AHandlerLeavingByAnExceptionLeavesTheDriverWorking) {
    bool thrown = false;
    const pc::FarPtr throwing = m.register_handler("throwing", [&](Regs&) {
        if (!std::exchange(thrown, true)) throw 1;
    });
    call(0x0C, 0, 0x1F, throwing.offset, throwing.segment);
    EXPECT_THROW(mouse.host_mouse(4, 4, 1), int);
    EXPECT_TRUE(m.interrupts_enabled());
    set_handler(0x1F);
    look();
    mouse.host_mouse(4, 4, 0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].ax, 0x04);
}

// A terminal read may hold a whole click, or two: after a press, its release and any motion
// wait for the program's first look, and everything behind them waits in order. A second
// button's press comes along, so both buttons still read as both.
TEST_F(MouseTest, AfterAPressReleaseAndMotionWaitForALook) {
    set_handler(0x1F);
    mouse.host_mouse(2, 1, 0);
    calls.clear();
    motion();
    look();                     // a look before the press does not count
    mouse.host_mouse(6, 3, 1);  // moved and pressed in one report
    mouse.host_mouse(7, 3, 1);  // dragged on
    mouse.host_mouse(7, 3, 0);
    mouse.host_mouse(7, 3, 1);
    mouse.host_mouse(7, 3, 0);
    m.poll();
    m.poll();
    EXPECT_EQ(calls, (std::vector<Call>{{0x03, 1, 48, 24}}));
    look();
    m.poll();
    EXPECT_EQ(calls, (std::vector<Call>{
                         {0x03, 1, 48, 24}, {0x01, 1, 56, 24}, {0x04, 0, 56, 24}, {0x02, 1, 56, 24}}));
    look();
    m.poll();
    EXPECT_EQ(calls.back(), (Call{0x04, 0, 56, 24}));
    EXPECT_EQ(calls.size(), 5u);
    EXPECT_EQ(motion().first, 40);  // the counts do not wait

    calls.clear();
    look();
    mouse.host_mouse(7, 3, 1);
    mouse.host_mouse(7, 3, 3);
    mouse.host_mouse(7, 3, 0);
    EXPECT_EQ(calls, (std::vector<Call>{{0x02, 1, 56, 24}, {0x08, 3, 56, 24}}));
}

// The program hides the pointer right after it looked: the release comes when the handler is
// back, at a position inside the ranges set meanwhile.
TEST_F(MouseTest, HeldEventsOutlastTheHandlerBeingOffAndKeepToTheRanges) {
    set_handler(0x1F);
    mouse.host_mouse(10, 20, 1);
    mouse.host_mouse(10, 20, 0);
    look();
    set_handler(0);
    call(0x08, 0, 0, 100);
    mouse.host_mouse(11, 20, 1);  // made while hidden: never called
    mouse.host_mouse(11, 20, 0);
    m.poll();
    EXPECT_EQ(calls.size(), 1u);
    set_handler(0x1F);
    m.poll();
    EXPECT_EQ(calls, (std::vector<Call>{{0x03, 1, 80, 160}, {0x04, 0, 80, 100}}));
}

// Behind a release nothing looks at, a full queue merges what comes into its last event, which
// leaves the buttons and the position of the newest report.
TEST_F(MouseTest, AFullQueueMergesTheNewestEvents) {
    set_handler(0x1F);
    mouse.host_mouse(0, 0, 1);
    mouse.host_mouse(0, 0, 0);
    for (int i = 1; i <= 100; ++i) mouse.host_mouse(uint8_t(i % 80), 1, 0);
    mouse.host_mouse(5, 5, 1);
    mouse.host_mouse(5, 5, 0);
    look();
    m.poll();
    ASSERT_EQ(calls.size(), 1 + pc::MouseDriver::kMaxQueuedEvents);
    EXPECT_EQ(calls[1], (Call{0x04, 0, 0, 0}));
    EXPECT_EQ(calls.back(), (Call{0x07, 0, 40, 40}));
}

// A wait that looks before it waits gets the release at once, not at the next tick.
TEST_F(MouseTest, AWaitThatLookedTakesTheReleaseWithoutSleeping) {
    set_handler(0x1F);
    mouse.host_mouse(3, 3, 1);
    mouse.host_mouse(3, 3, 0);
    const int waits = clock.waits();
    look();
    m.wait_for_event();
    EXPECT_EQ(clock.waits(), waits);
    EXPECT_EQ(calls.back(), (Call{0x04, 0, 24, 24}));
}

}  // namespace
