/*
 * Checks how a module's result reaches its record and the screen, and the small helpers that
 * handlers use for edges, ticks, holds and first runs. The Endings fixture builds a record and a
 * text page over one simulated memory; a test sets output and aux, calls apply_ending, and reads
 * back the record, the two digits and the lamp. Several tests compare a whole snapshot of video
 * memory to catch stray writes. The helper tests build their own small state and depend on the
 * order of calls, since flags carry over from one call to the next.
 */
#include "shared/endings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/data_layout.h"
#include "shared/module_record.h"
#include "shared/screen_text.h"
#include "shared/workspace_globals.h"
#include "shared/workspace_records.h"

namespace zun {
namespace {

constexpr uint16_t kRecord = 0x148A;
constexpr uint16_t kPage = 0xBB00;  // page 3, not the one shown
// Row 5, column 20. A row is 160 bytes and a cell 2, character first and attribute second, so the
// offset is 5 * 160 + 20 * 2 = 840.
const uint16_t kGlyph = cell_offset(5, 20);

class Endings : public ::testing::Test {
protected:
    Endings() {
        // Input words hold the address of a byte, not a value, so the constant cells must exist
        // before a word can point at one.
        init_constant_cells(ds);
        rec.set_word_count(2);
        rec.set_word(1, constant_cell(0));
        rec.set_word(2, constant_cell(0));
        rec.set_page_segment(kPage);
        rec.set_glyph_offset(kGlyph);
        page.set_cell(lamp_cell(), ':', 0x06);
        // x is not a hex digit, so a digit pair that is still "xx" shows that the ending wrote
        // nothing there.
        page.set_cell(digit_cell(), 'x', 0x03);
        page.set_cell(uint16_t(digit_cell() + 2), 'x', 0x03);
    }
    // The lamp is the cell just left of the glyph.
    uint16_t lamp_cell() const { return uint16_t(kGlyph - 2); }
    // The output digits start two rows below the glyph: 2 * 160 = 320 bytes.
    uint16_t digit_cell() const { return uint16_t(kGlyph + 320); }
    std::string digits() const {
        return {char(page.ch(digit_cell())), char(page.ch(uint16_t(digit_cell() + 2)))};
    }
    // Bit 3 of the attribute is the highlight: 06h is off, 0Eh is on.
    bool lamp() const { return page.attr(lamp_cell()) & 0x08; }
    // Copies the 64 KB from B0000h to BFFFFh, so an index into the result is a physical address
    // less B0000h.
    std::vector<uint8_t> video() const {
        std::vector<uint8_t> bytes(0x10000);
        for (uint32_t i = 0; i < bytes.size(); ++i) bytes[i] = memory.read8(0xB0000 + i);
        return bytes;
    }

    // Declared first because members are built in this order and the segment, record and page all
    // refer to the memory.
    pc::Memory memory;
    pc::Segment ds{memory, kDataSegment};
    ModuleRecord rec{ds, kRecord};
    TextPage page{memory, kPage};
};

struct EndingCase {
    Ending ending;
    // In the endings that test for change, aux holds the value last shown: equal to output means
    // nothing is drawn. For pulse_output a non-zero aux means the pulse is already out, so the
    // next pass clears both, whatever the handler has set.
    uint8_t output, aux;
    bool lamp_before;
    uint8_t want_output, want_aux;
    const char* want_digits;  // "xx" = not written
    bool want_lamp;
};

TEST_F(Endings, EachEndingWritesWhatItShould) {
    using enum Ending;
    // clang-format off
    const EndingCase cases[] = {
        {show_output, 0x3C, 0x3C, false, 0x3C, 0x3C, "3C", false},  // every pass, aux untouched
        {show_output, 0xA5, 0x00, true, 0xA5, 0x00, "A5", true},    // lamp left alone
        {show_output_if_changed, 0x3C, 0x3C, false, 0x3C, 0x3C, "xx", false},
        {show_output_if_changed, 0xA5, 0x00, false, 0xA5, 0xA5, "A5", false},
        {show_output_lamp, 0x07, 0x00, false, 0x07, 0x07, "07", true},
        {show_output_lamp, 0x00, 0x05, true, 0x00, 0x00, "00", false},
        {show_output_lamp, 0x05, 0x05, true, 0x05, 0x05, "xx", true},
        {show_output_lamp7, 0x7F, 0x00, true, 0x7F, 0x7F, "7F", false},
        {show_output_lamp7, 0x80, 0x00, false, 0x80, 0x80, "80", true},
        {pulse_output, 0x09, 0x00, false, 0x09, 0x09, "09", true},   // the pulse starts
        {pulse_output, 0x09, 0x09, true, 0x00, 0x00, "00", false},   // and ends the next pass
        {pulse_output, 0x04, 0x09, true, 0x00, 0x00, "00", false},   // a new value then is lost
        {pulse_output, 0x00, 0x00, true, 0x00, 0x00, "xx", true},    // idle: nothing written
        {lamp_only, 0x01, 0x00, false, 0x01, 0x01, "xx", true},
        {lamp_only, 0x00, 0x01, true, 0x00, 0x00, "xx", false},
        {next_module, 0x12, 0x34, true, 0x12, 0x34, "xx", true},
    };
    // clang-format on
    for (const EndingCase& c : cases) {
        // The casts make the values print as numbers; a uint8_t would be streamed as a character.
        SCOPED_TRACE(::testing::Message()
                     << "ending " << int(c.ending) << " output " << int(c.output) << " aux " << int(c.aux));
        // The cases share one record and page, so digits, lamp, output and aux are all set anew;
        // leftovers would look like writes of the current ending.
        page.set_ch(digit_cell(), 'x');
        page.set_ch(uint16_t(digit_cell() + 2), 'x');
        page.set_attr(lamp_cell(), c.lamp_before ? 0x0E : 0x06);
        rec.set_output(c.output);
        rec.set_aux(c.aux);
        apply_ending(memory, rec, c.ending);
        EXPECT_EQ(rec.output(), c.want_output);
        EXPECT_EQ(rec.aux(), c.want_aux);
        EXPECT_EQ(digits(), c.want_digits);
        EXPECT_EQ(lamp(), c.want_lamp);
        EXPECT_EQ(page.attr(digit_cell()), 0x03) << "digit attributes stay";
        EXPECT_EQ(page.attr(lamp_cell()) & ~0x08, 0x06) << "only the highlight bit changes";
    }
}

// A value the handler sets in two successive passes is one pulse: every other module sees
// it in exactly one of its own passes.
TEST_F(Endings, PulseOutputGivesOnePulseThenZero) {
    // Pass 0 shows 40h and copies it to aux. Pass 1 finds aux set and clears both, although the
    // handler has just set 40h again. Passes 2 and 3 find both zero and write nothing.
    std::vector<int> seen;
    for (int pass = 0; pass < 4; ++pass) {
        if (pass < 2) rec.set_output(0x40);  // the handler sets it twice
        apply_ending(memory, rec, Ending::pulse_output);
        seen.push_back(rec.output());
    }
    EXPECT_EQ(seen, (std::vector<int>{0x40, 0, 0, 0}));
    EXPECT_EQ(digits(), "00");
    EXPECT_FALSE(lamp());
}

TEST_F(Endings, NeverWriteOutsideTheModulesPage) {
    struct Place {
        uint16_t segment, glyph;
    };
    // clang-format off
    const Place places[] = {
        {kDeletedPageSegment, 0xFFFF},    // a deleted record
        {0xB000, kGlyph},                 // not a text page
        {0xBB80, kGlyph},                 // between pages
        {0xC000, kGlyph},                 // past page 7
        {kPage, uint16_t(kGlyph + 1)},    // an attribute byte, not a cell
        {kPage, 0xFFFE},
    };
    // clang-format on
    for (const Place& at : places) {
        rec.set_page_segment(at.segment);
        rec.set_glyph_offset(at.glyph);
        // Output differs from aux, so this ending would draw both digits and lamp if the place
        // were valid. The last place also tests wrapping: in 16 bits, FFFEh + 320 is 013Eh, back
        // near the top of the page.
        rec.set_output(0x55);
        rec.set_aux(0);
        const std::vector<uint8_t> before = video();
        apply_ending(memory, rec, Ending::show_output_lamp);
        EXPECT_EQ(video(), before) << std::hex << at.segment << ":" << at.glyph;
        EXPECT_EQ(rec.aux(), 0x55) << "the record itself is still updated";
    }
}

TEST_F(Endings, BoxCutOffByThePageEndKeepsTheCellsThatAreOnIt) {
    // The offset is 23 * 160 + 80 = 3760, and the digits would be at 4080, past the 4000 bytes of
    // 25 rows. The lamp, on row 23, is still on the page.
    const uint16_t glyph = cell_offset(23, 40);  // the output row would be row 25
    rec.set_glyph_offset(glyph);
    // The fixture prepared only the cells around kGlyph, so this lamp needs its own starting
    // attribute for 0Eh to be the expected result.
    page.set_attr(uint16_t(glyph - 2), 0x06);
    rec.set_output(0x21);
    const std::vector<uint8_t> before = video();
    apply_ending(memory, rec, Ending::show_output_lamp);
    std::vector<uint8_t> after = video();
    // The segment times 16, less the start of the snapshot, gives B000h; glyph - 2 is the lamp
    // cell, and its attribute is one byte further.
    const uint32_t lamp_attr = (uint32_t(kPage) << 4) - 0xB0000 + glyph - 1;
    EXPECT_EQ(after[lamp_attr], 0x0E);
    // Putting the old byte back lets the comparison of the whole snapshot prove that nothing else
    // changed.
    after[lamp_attr] = before[lamp_attr];
    EXPECT_EQ(after, before) << "nothing past row 24 of the page is written";
}

TEST_F(Endings, ShownOnTheModulesOwnPageOnly) {
    rec.set_output(0xBE);
    apply_ending(memory, rec, Ending::show_output);
    EXPECT_EQ(digits(), "BE");
    // Looks at the same offset on the page at kVideoSegment, where a write that ignored the
    // record's own page segment would land.
    const TextPage shown(memory, kVideoSegment);
    EXPECT_EQ(shown.ch(digit_cell()), 0) << "page 0 untouched";
}

TEST(StrobeEdge, OneEdgePerChangeFromZeroToNonZero) {
    struct Case {
        std::vector<uint8_t> inputs;
        std::vector<bool> edges;
    };
    const Case cases[] = {
        {{0, 1, 7, 0, 3, 3}, {false, true, false, false, true, false}},
        {{1, 0, 1, 0, 1}, {true, false, true, false, true}},  // alternating: every second pass
        {{0xFF, 0xFF, 0xFF}, {true, false, false}},
    };
    for (const Case& c : cases) {
        // Bit 0, the flag under test, starts clear, so a non-zero first input counts as an edge;
        // the set upper bits show whether the rest of the byte survives.
        uint8_t state = 0xF0;
        std::vector<bool> edges;
        // The call updates state, which links the passes. For 0, 1, 7, 0, 3 the 1 sets the flag,
        // the 7 finds it set, the 0 clears it and the 3 is an edge again.
        for (uint8_t in : c.inputs) edges.push_back(strobe_edge(in, state, 0x01));
        EXPECT_EQ(edges, c.edges);
        EXPECT_EQ(state & 0xFE, 0xF0) << "other bits kept";
    }
}

// A private word starts as B83Eh: a flag in bit 0 of its low byte starts clear, one in
// bits 1-5 starts set, so a non-zero input at placing is an edge only for the former.
TEST(StrobeEdge, StartingFlagsOfThePlacingValue) {
    pc::Memory memory;
    const pc::Segment ds(memory, kDataSegment);
    const uint16_t state = 0x2000;
    ds.set_u8(state, 0x3E);
    EXPECT_TRUE(strobe_edge(ds, state, 0x01, 5));
    EXPECT_FALSE(strobe_edge(ds, state, 0x02, 5));
    EXPECT_FALSE(strobe_edge(ds, state, 0x02, 0));
    EXPECT_TRUE(strobe_edge(ds, state, 0x02, 5));
    // 3Eh gains bit 0 and becomes 3Fh; the zero input clears bit 1, giving 3Dh, and the last call
    // sets it again.
    EXPECT_EQ(ds.u8(state), 0x3F);
}

TEST(TickTest, ReadsTheBitOfThePeriod) {
    SchedulerState s;
    // Period n is bit n % 8 of byte n / 8, so 255 is the top bit of byte 31. Periods 1 and 8, the
    // next bit and the next byte, must read as clear.
    s.tick_bits[0] = 0x01;   // bit 0: the once-in-256 bit
    s.tick_bits[31] = 0x80;  // bit 255
    EXPECT_EQ(tick_test(s, 0), 1);
    EXPECT_EQ(tick_test(s, 255), 1);
    EXPECT_EQ(tick_test(s, 1), 0);
    EXPECT_EQ(tick_test(s, 8), 0);
}

TEST(Hold, InputOrHoldByte) {
    pc::Memory memory;
    const pc::Segment ds(memory, kDataSegment);
    init_constant_cells(ds);
    const ModuleRecord rec(ds, kRecord);
    rec.set_word_count(1);
    const WorkspaceGlobals g(ds);
    struct Case {
        uint8_t input, hold;
        bool held;
    };
    const Case cases[] = {
        {0, 0, false}, {1, 0, true}, {0, kHoldCommand, true}, {0, kHoldHalt, true}, {0, kHoldSystem, true},
    };
    for (const Case& c : cases) {
        // The input is read through the word's address, so it is changed by pointing at another
        // constant cell. Either source alone is enough to hold.
        rec.set_word(1, constant_cell(c.input));
        g.set_hold(c.hold);
        EXPECT_EQ(is_held(rec, 1), c.held) << int(c.input) << " " << int(c.hold);
    }
}

TEST(FirstRun, OncePerPlacingKeepingTheOtherFlags) {
    pc::Memory memory;
    const pc::Segment ds(memory, kDataSegment);
    const ModuleRecord rec(ds, kRecord);
    rec.set_word_count(2);
    rec.set_flags(0x02);
    EXPECT_TRUE(first_run(rec));
    // The default is stored as the address of a constant cell, two bytes per value: B83Eh + 2 *
    // 78h = B92Eh.
    set_input_default(rec, 2, 0x78);
    EXPECT_FALSE(first_run(rec));
    // Bit 0 records that the first run is done; bit 1, set beforehand, must stay.
    EXPECT_EQ(rec.flags(), 0x03);
    EXPECT_EQ(rec.word(2), 0xB83E + 2 * 0x78);
    rec.set_flags(0x02);  // deleting clears bit 0: the next run sets up again
    EXPECT_TRUE(first_run(rec));
}

}  // namespace
}  // namespace zun
