// The push pads through whole cycles: clicks that toggle, pulse and step the output, the value
// drag that sets it, and the lamp and digits that follow.

#include <vector>

#include "modules/click_protocol.h"
#include "modules/output_modules_fixture.h"

namespace zun {
namespace {

constexpr uint8_t kPusha = 0xE3, kPushb = 0x09, kPushc = 0x12, kPlus = 0x2B;

class PushPads : public test::OutputModulesTest {
protected:
    PushPads() { bind_handler_family(program, speaker_pad_note_handlers()); }
};

TEST_F(PushPads, PushaTogglesWithTheLampFollowing) {
    const ModuleRecord rec = place(kPusha);
    cycle();
    EXPECT_EQ(rec.output(), 0);
    EXPECT_TRUE(click(rec, 3, kMagentaPad).finished);
    cycles(3);
    EXPECT_EQ(rec.output(), 0xFF) << "the output stays until the next click";
    EXPECT_EQ(hex_at(rec, 2), "FF");
    EXPECT_TRUE(lit(rec, 0, 0));
    click(rec, 3, kMagentaPad, true);  // either pad cell
    cycle();
    EXPECT_EQ(rec.output(), 0);
    EXPECT_EQ(hex_at(rec, 2), "00");
    EXPECT_FALSE(lit(rec, 0, 0));
}

// A module later in the order reads the pulse in the cycle of the pulse, and only then.
TEST_F(PushPads, PushbPulsesForExactlyOnePass) {
    // The plus module belongs to another handler family, so that family has to be bound as well
    // before the reader can run.
    bind_handler_family(program, logic_arithmetic_handlers());
    // The order of the two placings carries the test: the reader comes second, so in the first
    // pass it already sees the FFh that this module has just written.
    const ModuleRecord rec = place(kPushb);
    const ModuleRecord reader = place(kPlus);  // plus of unwired inputs passes input 1 on
    wire(reader, 1, rec);
    cycle();
    EXPECT_TRUE(click(rec, 3, kMagentaPad).finished);
    std::vector<int> seen, read;
    for (int i = 0; i < 3; ++i) {
        cycle();
        seen.push_back(rec.output());
        read.push_back(reader.output());
    }
    // Three passes after a single click separate a pulse from a toggle, which would give FFh three
    // times.
    EXPECT_EQ(seen, (std::vector<int>{0xFF, 0, 0}));
    EXPECT_EQ(read, (std::vector<int>{0xFF, 0, 0}));
    EXPECT_EQ(hex_at(rec, 2), "00");
    EXPECT_FALSE(lit(rec, 0, 0));
}

TEST_F(PushPads, PushcArrowsStepAndWrap) {
    struct Case {
        uint8_t start;
        bool down;
        uint8_t after;
    };
    for (const Case& c :
         {Case{0x00, true, 0xFF}, Case{0xFF, false, 0x00}, Case{0x41, false, 0x42}, Case{0x41, true, 0x40}}) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.start) << (c.down ? " down" : " up"));
        const ModuleRecord rec = place(kPushc);
        // The arrows step from the output itself, so seeding it sets the start of each case. The
        // step is modulo 256: 00h down gives FFh and FFh up gives 00h.
        rec.set_output(c.start);
        cycle();
        EXPECT_TRUE(click(rec, 4, kMagentaArrows, c.down).finished);
        cycle();
        EXPECT_EQ(rec.output(), c.after);
        // Builds the two digits expected on the screen, high nibble first: 42h gives index 4 and
        // index 2, so "42".
        EXPECT_EQ(hex_at(rec, 2),
                  (std::string{"0123456789ABCDEF"[c.after >> 4], "0123456789ABCDEF"[c.after & 15]}));
    }
}

TEST_F(PushPads, PushcValueDragSetsTheOutputWhenItEnds) {
    const ModuleRecord rec = place(kPushc);
    cycle();
    EXPECT_EQ(rec.output(), 0) << "the value word's placing 3Eh is not copied before a drag";
    const ClickResult r = click(rec, 3, kMagentaValue);
    // An assertion that stops the test, because the continuation used further down has a meaning
    // only when the click started a drag.
    ASSERT_TRUE(r.drag_started);
    EXPECT_FALSE(r.finished);
    // Plays the part of the drag by writing the value word directly. The passes run meanwhile must
    // leave the output alone.
    low_byte(rec, 1).set(0x40);
    cycle();
    EXPECT_EQ(rec.output(), 0) << "the output changes only at the end of the drag";
    // Ends the drag by running the continuation named in the click result. This step, and not a
    // pass, takes the 40h over from the value word.
    program.part<ClickHandlers>().continuation_of(r.continuation)(program, rec);
    cycle();
    EXPECT_EQ(rec.output(), 0x40);
    EXPECT_EQ(hex_at(rec, 2), "40");
    click(rec, 4, kMagentaArrows);
    cycle();
    EXPECT_EQ(rec.output(), 0x41) << "the arrows step on from the dragged value";
}

}  // namespace
}  // namespace zun
