// The program's DOS calls: every one reports an error exactly when DOS sets the carry flag,
// a seek that lands elsewhere is refused, and a name goes into its slot whole or not at all.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pc/clock.h"
#include "pc/dos.h"
#include "shared/dos_directory_calls.h"
#include "shared/dos_file_calls.h"
#include "shared/dos_texts.h"
#include "shared/program.h"

namespace zun::test {
namespace {

// Replaces single DOS functions with scripted answers and checks how the program's wrappers turn
// the returned registers into success or failure. A test installs an answer on the machine inside
// the program object, calls the wrapper, and compares its result; the name test needs no answer
// and reads the slot's memory back instead. An installed answer stays until the next one for the
// same function, so it must be set before each call that depends on it.
struct DosCalls : ::testing::Test {
    pc::FakeClock clock;
    Program p{clock};

    // Function `ah` answers with AX and the carry flag as given.
    void answer(uint8_t ah, uint16_t ax, bool carry) {
        // The values are captured by copy because the handler runs after this method has returned.
        p.machine.dos().set_function(ah, [ax, carry](pc::Regs& r) {
            r.ax = ax;
            r.set_carry(carry);
        });
    }
    // Reads a fixed length rather than stopping at a zero byte, so the terminator and whatever
    // follows it can be compared too.
    std::string slot_text(FarText slot, uint16_t length) {
        const pc::Segment mem(p.machine.memory(), slot.segment);
        std::string s;
        for (uint16_t i = 0; i < length; ++i) s.push_back(char(mem.u8(uint16_t(slot.offset + i))));
        return s;
    }
};

struct Call {
    const char* name;
    uint8_t ah;
    // True when the call reported success.
    std::function<bool(Program&)> succeeded;
};

TEST_F(DosCalls, EachCallFailsExactlyWhenDosSetsTheCarry) {
    constexpr uint16_t kHandle = 5;
    const FarText name = kFirstNameSlot, other = kSecondNameSlot;
    // Calls that return a number must hand back AX unchanged: read and write ask for 9 bytes and
    // get 5, a short count that still is a success.
    const Call calls[] = {
        {"create new", 0x5B, [&](Program& q) { return create_temporary(q, name) == kHandle; }},
        {"open", 0x3D, [&](Program& q) { return file_open_read(q, name) == kHandle; }},
        {"read", 0x3F, [&](Program& q) { return file_read(q, kHandle, kQueueSegment, 0, 9) == kHandle; }},
        {"write", 0x40, [&](Program& q) { return file_write(q, kHandle, kQueueSegment, 0, 9) == kHandle; }},
        {"close", 0x3E, [&](Program& q) { return file_close(q, kHandle); }},
        {"commit", 0x68, [&](Program& q) { return file_commit(q, kHandle); }},
        {"delete", 0x41, [&](Program& q) { return file_delete(q, name); }},
        {"rename", 0x56, [&](Program& q) { return file_rename(q, name, other); }},
        {"link", pc::kDosLinkFunction, [&](Program& q) { return file_link(q, name, other); }},
        {"change directory", 0x3B, [&](Program& q) { return change_directory(q, name); }},
        {"current directory", 0x47, [&](Program& q) { return get_current_directory(q, other); }},
    };
    for (const Call& call : calls) {
        for (const bool carry : {false, true}) {
            // AX is 5 in both rounds, so a wrapper that looked at AX and not at the carry would
            // fail the second round.
            answer(call.ah, kHandle, carry);
            EXPECT_EQ(call.succeeded(p), !carry) << call.name << (carry ? " with" : " without") << " carry";
        }
    }
}

TEST_F(DosCalls, ASeekIsRefusedUnlessDosLandsWhereAsked) {
    struct Case {
        uint16_t ax, dx;
        bool carry, accepted;
    };
    // clang-format off
    const Case cases[] = {
        {0x5678, 0x0012, false, true},
        {0x5678, 0x0012, true,  false},
        {0x5677, 0x0012, false, false},  // short of the place
        {0x5678, 0x0000, false, false},  // the high word lost
    };
    // clang-format on
    for (const Case& c : cases) {
        // DX:AX is the position reached: 0x0012 and 0x5678 make 0x00125678, the place asked for
        // below.
        p.machine.dos().set_function(0x42, [c](pc::Regs& r) {
            r.ax = c.ax;
            r.dx = c.dx;
            r.set_carry(c.carry);
        });
        EXPECT_EQ(file_seek_start(p, 5, 0x00125678), c.accepted) << std::hex << c.ax << " " << c.dx;
    }
}

TEST_F(DosCalls, ANameFillsItsSlotWholeOrNotAtAll) {
    const std::string longest(kNameSlotSize - 1, 'N');
    // The second slot is filled first, so that a longer write reaching it from the first would
    // spoil KEEP.
    ASSERT_TRUE(put_file_name(p, kSecondNameSlot, "KEEP"));
    ASSERT_TRUE(put_file_name(p, kFirstNameSlot, longest));
    EXPECT_EQ(slot_text(kFirstNameSlot, kNameSlotSize), longest + '\0');
    EXPECT_EQ(slot_text(kSecondNameSlot, 5), std::string("KEEP\0", 5));

    // The first name leaves no room for its terminator; the second needs the explicit length 3 to
    // keep its inner zero byte.
    for (const std::string& refused : {std::string(kNameSlotSize, 'X'), std::string("A\0B", 3)}) {
        EXPECT_FALSE(put_file_name(p, kFirstNameSlot, refused)) << refused.size();
        EXPECT_EQ(slot_text(kFirstNameSlot, kNameSlotSize), longest + '\0');
        EXPECT_EQ(slot_text(kSecondNameSlot, 5), std::string("KEEP\0", 5));
    }
}

}  // namespace
}  // namespace zun::test
