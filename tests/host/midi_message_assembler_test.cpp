/*
 * Feeds bytes one at a time to the assembler and compares the messages it hands out, in their
 * order. The table covers short messages, interruptions and running status. A separate test covers
 * a sysex too long to leave in one piece.
 */
#include "host/midi_message_assembler.h"

#include <gtest/gtest.h>

#include <vector>

namespace host {
namespace {

using Bytes = std::vector<uint8_t>;
using Messages = std::vector<Bytes>;

Messages assemble(const Bytes& in) {
    Messages out;
    // The bytes are copied within the callback, so the result does not depend on how long the
    // assembler keeps its buffer.
    MidiMessageAssembler assembler([&out](const uint8_t* b, size_t n) { out.emplace_back(b, b + n); });
    for (uint8_t b : in) assembler.put(b);
    return out;
}

struct Case {
    const char* what;
    Bytes in;
    Messages out;
};

TEST(MidiMessageAssembler, AssemblesMessagesByStatus) {
    // A message leaves with its last byte, so a clock inside a note comes out before the note. A
    // new status drops an unfinished note whole, but closes an unfinished sysex with an added F7h.
    const Case cases[] = {
        {"note on", {0x90, 0x3C, 0x64}, {{0x90, 0x3C, 0x64}}},
        {"program change is two bytes", {0xC2, 0x05}, {{0xC2, 0x05}}},
        {"sysex up to F7h", {0xF0, 0x41, 0x10, 0x42, 0xF7}, {{0xF0, 0x41, 0x10, 0x42, 0xF7}}},
        {"clock inside a note leaves first",
         {0x90, 0xF8, 0x3C, 0xFE, 0x64},
         {{0xF8}, {0xFE}, {0x90, 0x3C, 0x64}}},
        {"clock inside a sysex", {0xF0, 0x01, 0xF8, 0x02, 0xF7}, {{0xF8}, {0xF0, 0x01, 0x02, 0xF7}}},
        {"status interrupts an unfinished note", {0x90, 0x3C, 0xB1, 0x07, 0x64}, {{0xB1, 0x07, 0x64}}},
        {"status ends a sysex",
         {0xF0, 0x01, 0x02, 0x80, 0x3C, 0x00},
         {{0xF0, 0x01, 0x02, 0xF7}, {0x80, 0x3C, 0x00}}},
        {"running status repeats the channel status",
         {0x90, 0x3C, 0x64, 0x3E, 0x64},
         {{0x90, 0x3C, 0x64}, {0x90, 0x3E, 0x64}}},
        {"system common cancels running status",
         {0x90, 0x3C, 0x64, 0xF6, 0x3E, 0x64},
         {{0x90, 0x3C, 0x64}, {0xF6}}},
        {"song position", {0xF2, 0x10, 0x20}, {{0xF2, 0x10, 0x20}}},
        {"data without a status is dropped", {0x3C, 0x64, 0xF7}, {}},
        {"undefined F4h is dropped with its data", {0xF4, 0x01, 0xC0, 0x02}, {{0xC0, 0x02}}},
    };
    for (const Case& c : cases) EXPECT_EQ(assemble(c.in), c.out) << c.what;
}

TEST(MidiMessageAssembler, LongSysexLeavesInPiecesThatJoinToTheWhole) {
    Bytes in{0xF0};
    // The mask keeps the filler below 80h, since a status byte would end the sysex early.
    for (size_t i = 0; i < 3000; ++i) in.push_back(uint8_t(i & 0x7F));
    in.push_back(0xF7);
    const Messages out = assemble(in);
    ASSERT_GT(out.size(), 1u);
    Bytes joined;
    for (const Bytes& piece : out) {
        EXPECT_LE(piece.size(), MidiMessageAssembler::kSysexPiece);
        joined.insert(joined.end(), piece.begin(), piece.end());
    }
    // Equality with all 3002 bytes shows that the pieces carry no F0h or F7h of their own.
    EXPECT_EQ(joined, in);
}

}  // namespace
}  // namespace host
