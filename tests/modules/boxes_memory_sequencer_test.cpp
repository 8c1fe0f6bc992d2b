/*
 * Checks the boxes of the sequencers that read and write the memory areas, of the rhythm outputs
 * and of delay. After the table check, the tests compare related types with one another: the
 * rhythm outputs share a frame and a default, the read/write sequencers share their rows, and qseq
 * and rseq differ in row 5. The last test covers a help text of delay that belongs to no row. Rows
 * are numbered from 2.
 */
#include <gtest/gtest.h>

#include <string>

#include "modules/family_box_checks.h"
#include "modules/module_families.h"

namespace {

using namespace zun;
using namespace zun::box_checks;

// clang-format off
constexpr TypeFigures kMemorySequencers[] = {
    {"sseq", 0x73, 149, 5, 8},   {"tseq", 0x74, 163, 5, 8},   {"puseq", 0x50, 121, 5, 8},
    {"qseq", 0x71, 125, 3, 6},   {"rseq", 0x72, 135, 3, 6},   {"rythm0", 0x51, 138, 2, 5},
    {"rythm1", 0x52, 139, 2, 5}, {"rythm2", 0x53, 140, 2, 5}, {"rythm3", 0x54, 141, 2, 5},
    {"oseq", 0x6F, 91, 2, 5},    {"pseq", 0x70, 118, 1, 4},   {"euseq", 0x90, 37, 4, 7},
    {"delay", 0xD0, 28, 2, 5, {}, {}, 0, 0, 1},
};
// clang-format on

TEST(MemorySequencerBoxes, MatchTheTypeTableAndTheRowRules) {
    check_family(memory_sequencer_boxes(), kMemorySequencers);
}

TEST(MemorySequencerBoxes, RhythmOutputsHaveTheLampFrameAndTheirValueDefault) {
    for (const ModuleBox& b : memory_sequencer_boxes()) {
        // rfind() with position 0 can only match at the start of the name, so this is a prefix
        // test: "rythm0" gives 0, while "rseq" gives npos.
        const bool rhythm = std::string(b.name).rfind("rythm", 0) == 0;
        EXPECT_EQ(b.frame, rhythm ? 0x04 : ':') << b.name;
        for (size_t r = 2; r < b.rows.size() + 2; ++r) {
            if (!is_input(row(b, r))) continue;
            // The first run sets a rhythm output's value input to 3Fh; the bit address
            // digits are written by the handler, so the template shows 00 there.
            const bool value_row = rhythm && r == 3;
            EXPECT_EQ(digits(row(b, r)), value_row ? "3F" : "00") << b.name << " row " << r;
        }
    }
    EXPECT_STREQ(box_named(memory_sequencer_boxes(), "rythm2").title,
                 "rythm2: Rhythm Sequencer Output (specific to screen page)");
}

TEST(MemorySequencerBoxes, ReadWriteSequencersShareTheirRows) {
    const ModuleBox& s = box_named(memory_sequencer_boxes(), "sseq");
    for (const char* other : {"tseq", "puseq"}) {
        const ModuleBox& o = box_named(memory_sequencer_boxes(), other);
        ASSERT_EQ(o.rows.size(), s.rows.size());
        for (size_t i = 0; i < s.rows.size(); ++i) {
            // The message holds the index, not the row number: "tseq3" means box row 5. The sizes
            // were asserted equal above, so i is valid for both boxes.
            EXPECT_EQ(o.rows[i].cells[0].ch, s.rows[i].cells[0].ch) << other << i;
            EXPECT_STREQ(o.rows[i].help, s.rows[i].help);
        }
    }
    // Together with the loop above, this fixes the label of row 5 for tseq and puseq as well.
    EXPECT_EQ(row(s, 5).cells[0].ch, 0xEA);
    EXPECT_STREQ(s.title, "sseq: Read/Write Sequencer for 64k memory area \"A\"");
    EXPECT_STREQ(box_named(memory_sequencer_boxes(), "puseq").title,
                 "puseq: Read/Write Sequencer for 64k \"R\" (Rhythm) memory area");
}

TEST(MemorySequencerBoxes, ReadOnlySequencersDifferInTheirThirdInput) {
    // Row 5 is the last row of both boxes. In qseq it selects the page of the address and in rseq
    // it shifts the index, so the two lines cannot be exchanged.
    const BoxRow& q = row(box_named(memory_sequencer_boxes(), "qseq"), 5);
    EXPECT_EQ(q.cells[0].ch, 0x14);
    EXPECT_STREQ(q.help, "Page Address: sets high part of 64k memory address");
    const BoxRow& r = row(box_named(memory_sequencer_boxes(), "rseq"), 5);
    EXPECT_EQ(r.cells[0].ch, 0x12);
    EXPECT_STREQ(r.help, "Wrap-around offset to Index Adr: use to read +/- of index");
}

TEST(MemorySequencerBoxes, DelayKeepsTheOffsetLineThatNoRowShows) {
    const ModuleBox& d = box_named(memory_sequencer_boxes(), "delay");
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(d.extra_help.size(), 1u);
    EXPECT_STREQ(d.extra_help[0], "Offset input: added to the current output");
    EXPECT_STREQ(row(d, 4).help, "Delay input (number of MIDI clocks to be delayed)");
    for (const ModuleBox& b : memory_sequencer_boxes()) {
        // Boxes are told apart by address, which works only if repeated calls of
        // memory_sequencer_boxes() give out the same objects. With a fresh copy per call, delay
        // would no longer be skipped and its extra line would fail the test.
        if (&b != &d) {
            EXPECT_TRUE(b.extra_help.empty()) << b.name;
        }
    }
}

}  // namespace
