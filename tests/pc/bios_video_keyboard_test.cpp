/*
 * Drives the BIOS video and keyboard services through INT 10h and INT 16h and checks their answers
 * against the device objects and the BIOS data area. The fixture plugs both devices into one
 * machine, so registers, accessors and memory show the same state. Keys enter through push_key,
 * either before the read or from a poll hook that runs while the read is waiting.
 */
#include <gtest/gtest.h>

#include "pc/bios_keyboard.h"
#include "pc/bios_video.h"
#include "support/test_pc.h"

namespace {

using pc::Regs;

struct BiosTest : pc_test::TestPc, ::testing::Test {
    pc::BiosVideo video{m};
    pc::BiosKeyboard keyboard{m};

    Regs call(uint8_t n, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
        Regs r;
        r.ax = ax;
        r.bx = bx;
        r.cx = cx;
        r.dx = dx;
        m.int86(n, r);
        return r;
    }
    uint16_t bda16(uint16_t off) { return m.memory().read16(pc::linear(pc::kBiosDataSegment, off)); }
};

TEST_F(BiosTest, VideoKeepsPageCursorShapeAndPositionsInTheDataArea) {
    call(0x10, 0x0503);
    EXPECT_EQ(video.active_page(), 3);
    EXPECT_EQ(bda16(pc::kBdaPageStart), 0x3000);

    // Bit 5 of CH (20h) hides the cursor; the next call has it clear and shows the cursor again.
    call(0x10, 0x0100, 0, 0x2000);
    EXPECT_TRUE(video.cursor_hidden());
    call(0x10, 0x0100, 0, 0x0607);
    EXPECT_EQ(bda16(pc::kBdaCursorShape), 0x0607);
    EXPECT_FALSE(video.cursor_hidden());

    // Each page has its own cursor; the active page does not choose the slot.
    call(0x10, 0x0200, 0x0200, 0, 0x1705);
    // Page 0 is written last, so a service that kept one shared position would now show 0 for page
    // 2 as well.
    call(0x10, 0x0200, 0x0000, 0, 0x0000);
    EXPECT_EQ(video.cursor_row(2), 0x17);
    EXPECT_EQ(video.cursor_column(2), 0x05);
    // One word per page, row in the high byte: page 2 lies 4 bytes in.
    EXPECT_EQ(bda16(pc::kBdaCursorPositions + 4), 0x1705);
    EXPECT_EQ(bda16(pc::kBdaCursorPositions), 0);

    // A page the text mode does not have changes nothing.
    call(0x10, 0x0508);
    // Slots 0 to 7 fill 16 bytes, so an unchecked page 8 would write 0101h over the cursor shape.
    call(0x10, 0x0200, 0x0800, 0, 0x0101);
    EXPECT_EQ(video.active_page(), 3);
    EXPECT_EQ(bda16(pc::kBdaCursorShape), 0x0607);  // right after the eight slots
}

TEST_F(BiosTest, KeyStatusDoesNotTakeTheKeyAndReadTakesInOrder) {
    Regs r = call(0x16, 0x0100);
    EXPECT_TRUE(r.zero());

    ASSERT_TRUE(keyboard.push_key(0x1C0D));
    ASSERT_TRUE(keyboard.push_key(0x011B));
    for (int i = 0; i < 2; ++i) {
        r = call(0x16, 0x0100);
        EXPECT_FALSE(r.zero());
        EXPECT_EQ(r.ax, 0x1C0D);
    }
    EXPECT_EQ(call(0x16, 0x0000).ax, 0x1C0D);
    EXPECT_EQ(call(0x16, 0x0000).ax, 0x011B);
    EXPECT_TRUE(call(0x16, 0x0100).zero());
}

TEST_F(BiosTest, BufferHoldsFifteenKeysAndWrapsAround) {
    // Move head and tail near the end so that the run crosses the wrap.
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(keyboard.push_key(0));
        call(0x16, 0x0000);
    }
    for (uint16_t k = 1; k <= 15; ++k) ASSERT_TRUE(keyboard.push_key(k)) << k;
    // The 32 bytes hold 16 words, but one stays free: with all 16 used, head would equal tail,
    // which means empty.
    EXPECT_FALSE(keyboard.push_key(99));
    EXPECT_EQ(keyboard.pending(), 15);
    for (uint16_t k = 1; k <= 15; ++k) EXPECT_EQ(call(0x16, 0x0000).ax, k);
    EXPECT_EQ(keyboard.pending(), 0);
    const uint16_t head = bda16(pc::kBdaKeyboardHead);
    EXPECT_GE(head, pc::kBdaKeyboardBuffer);
    EXPECT_LT(head, pc::kBdaKeyboardBuffer + 32);
}

TEST_F(BiosTest, ReadWaitsAtPollPointsUntilAKeyArrives) {
    int polls = 0;
    pc::Registration hook = m.add_poll_hook([&] {
        // Testing for exactly 5 pushes the key once, however many polls follow.
        if (++polls == 5) keyboard.push_key(0x3920);
    });
    // The caller's interrupt flag is clear inside int86; the wait lets interrupts in.
    m.cli();
    const int waits_before = clock.waits();
    EXPECT_EQ(call(0x16, 0x0000).ax, 0x3920);
    EXPECT_GE(polls, 5);
    EXPECT_GT(clock.waits(), waits_before);  // it slept between looks
    // The wait let interrupts in, yet the caller gets its own cleared flag back.
    EXPECT_FALSE(m.interrupts_enabled());
}

TEST_F(BiosTest, ReadTakesTimerTicksWhileItWaits) {
    const uint32_t before = bios_ticks();
    int polls = 0;
    pc::Registration hook = m.add_poll_hook([&] {
        if (++polls == 20) keyboard.push_key(0x1E61);
    });
    EXPECT_EQ(call(0x16, 0x0000).ax, 0x1E61);
    EXPECT_GT(bios_ticks(), before);
}

}  // namespace
