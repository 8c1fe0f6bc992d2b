/*
 * Tests the DOS memory functions 48h, 49h and 4Ah on a chain of blocks. Sizes and addresses are
 * counted in paragraphs of 16 bytes, and a control block of one paragraph stands before each
 * block, which is where the many additions of 1 come from. At the start the program holds
 * everything, so a test first shrinks the program's block to have memory to work with.
 */
#include "pc/dos_errors.h"
#include "support/dos_fixture.h"

namespace {

using pc_test::DosFixture;

constexpr uint16_t kPsp = 0x0FF0;

// After a failed request for too much memory, bx holds the largest size that could be had.
struct Answer {
    bool failed;
    uint16_t ax, bx;
};

// ES names the block to free or resize and BX gives the wanted size; 48h needs the size alone and
// 49h the block alone.
Answer ask(DosFixture& f, uint8_t function, uint16_t es, uint16_t bx) {
    pc::Regs r;
    r.set_ah(function);
    r.es = es;
    r.bx = bx;
    f.m.int86(0x21, r);
    return {r.carry(), r.ax, r.bx};
}

// The program owns all memory at start, as DOS hands it over; it shrinks its block first.
TEST_F(DosFixture, BlocksAreAllocatedFromWhatTheProgramLeftFreeAndJoinedWhenFreed) {
    Answer a = ask(*this, 0x48, 0, 0x100);
    EXPECT_TRUE(a.failed);
    EXPECT_EQ(a.ax, pc::kDosErrorNotEnoughMemory);
    EXPECT_EQ(a.bx, 0);

    ASSERT_FALSE(ask(*this, 0x4A, kPsp, 0x200).failed);
    // Memory ends at A000h. A000h - FF0h - 200h leaves 8E10h, and one paragraph goes to the
    // control block of the free part: 8E0Fh.
    const uint16_t free_paragraphs = uint16_t(0xA000 - kPsp - 0x200 - 1);
    // FFFFh paragraphs can never be had, so this is the way to ask for the largest free size.
    a = ask(*this, 0x48, 0, 0xFFFF);
    EXPECT_EQ(a.ax, pc::kDosErrorNotEnoughMemory);
    EXPECT_EQ(a.bx, free_paragraphs);  // the largest block, for a second request

    const Answer first = ask(*this, 0x48, 0, 0xFFF);
    ASSERT_FALSE(first.failed);
    // FF0h + 200h + 1 = 11F1h.
    EXPECT_EQ(first.ax, kPsp + 0x200 + 1);
    const Answer second = ask(*this, 0x48, 0, 0x10);
    ASSERT_FALSE(second.failed);
    EXPECT_EQ(second.ax, first.ax + 0xFFF + 1);
    // The control block before each block says who owns it and how big it is.
    EXPECT_EQ(byte(0, uint16_t(first.ax - 1)), 'M');
    // The size is a word at offset 3, low byte first.
    EXPECT_EQ(byte(3, uint16_t(first.ax - 1)) | byte(4, uint16_t(first.ax - 1)) << 8, 0xFFF);

    EXPECT_FALSE(ask(*this, 0x49, first.ax, 0).failed);
    EXPECT_FALSE(ask(*this, 0x49, second.ax, 0).failed);
    a = ask(*this, 0x48, 0, 0xFFFF);
    EXPECT_EQ(a.bx, free_paragraphs);  // both freed blocks and the rest are one again
}

TEST_F(DosFixture, ResizeGrowsIntoFreeMemoryBehindItOrSaysHowFarItCould) {
    ASSERT_FALSE(ask(*this, 0x4A, kPsp, 0x100).failed);
    const Answer block = ask(*this, 0x48, 0, 0x20);
    const Answer behind = ask(*this, 0x48, 0, 0x20);
    ASSERT_FALSE(block.failed || behind.failed);

    Answer a = ask(*this, 0x4A, block.ax, 0x21);
    EXPECT_TRUE(a.failed);
    EXPECT_EQ(a.ax, pc::kDosErrorNotEnoughMemory);
    // The neighbour follows directly, so the present size is also the limit.
    EXPECT_EQ(a.bx, 0x20);
    ASSERT_FALSE(ask(*this, 0x49, behind.ax, 0).failed);
    // 20h of its own, 1 for the neighbour's control block, which is swallowed, and the neighbour's
    // 20h make 41h.
    a = ask(*this, 0x4A, block.ax, 0x41);
    EXPECT_FALSE(a.failed);
    a = ask(*this, 0x4A, block.ax, 0x10);  // shrinking gives the rest back
    EXPECT_FALSE(a.failed);
    // Ten hex paragraphs remain in use, the next holds the new control block, and the block itself
    // starts at 11h.
    EXPECT_EQ(ask(*this, 0x48, 0, 0x20).ax, block.ax + 0x11);
}

TEST_F(DosFixture, WrongBlocksAndAChainWrittenOverAreRefused) {
    ASSERT_FALSE(ask(*this, 0x4A, kPsp, 0x100).failed);
    const Answer block = ask(*this, 0x48, 0, 0x20);
    struct Case {
        uint8_t function;
        uint16_t es;
        uint16_t error;
    };
    // One address lies inside a block, the other in free memory; neither is the start of a block.
    for (const Case& c : {Case{0x49, uint16_t(block.ax + 1), pc::kDosErrorInvalidBlock},
                          Case{0x4A, 0x5000, pc::kDosErrorInvalidBlock}}) {
        const Answer a = ask(*this, c.function, c.es, 0x10);
        EXPECT_TRUE(a.failed);
        EXPECT_EQ(a.ax, c.error) << int(c.function);
    }
    ASSERT_FALSE(ask(*this, 0x49, block.ax, 0).failed);
    EXPECT_EQ(ask(*this, 0x49, block.ax, 0).ax, pc::kDosErrorInvalidBlock);  // freed twice

    m.memory().write8(pc::linear(uint16_t(kPsp - 1), 0), 'x');  // the program's control block
    // The block was freed above, so 49h would otherwise answer "invalid block". The damaged chain
    // must be noticed first.
    for (uint8_t function : std::initializer_list<uint8_t>{uint8_t(0x48), uint8_t(0x49), uint8_t(0x4A)}) {
        const Answer a = ask(*this, function, block.ax, 0x10);
        EXPECT_TRUE(a.failed);
        EXPECT_EQ(a.ax, pc::kDosErrorArenaTrashed) << int(function);
    }
}

}  // namespace
