// The display modules through the cycle runner: bit lamps, bar lengths of both meters and
// when they are redrawn, and the decimal and note readouts with their attributes.

#include <string>
#include <vector>

#include "modules/module_templates.h"
#include "screen/pointer_state.h"
#include "support/module_program_fixture.h"

namespace zun {
namespace {

// Checks what the display modules draw by reading characters and attributes back from the work
// page after a pass. Boxes are first filled from their templates, because a lamp or bar step that
// goes dark must show its label attribute again. Helpers turn the box cells into row lists, bar
// strings or three-character texts, which the tests compare with expected values. Output bytes are
// checked too, since some of these modules pass a value on while others leave their output at 0.
constexpr uint8_t kGout = 0xFE, kGatel = 0x3B, kImeter = 0x97, kEmeter = 0x96;
constexpr uint8_t kDecin = 0x01, kDecim = 0x2E, kNoter = 0xD5;

class Displays : public test::ModuleProgramTest {
protected:
    Displays()
        : ModuleProgramTest(
              {.families = {display_handlers()}, .layout = {.row = 1, .column = 1, .column_step = 4}}) {}

    // Places a module with its box drawn from its template, as the editor leaves it.
    ModuleRecord place_drawn(uint8_t code) {
        const ModuleRecord rec = place(code);
        const uint16_t at = TypeDescriptor(program.ds, rec.descriptor()).template_offset();
        const pc::Segment page(program.machine.memory(), rec.page_segment());
        for (int row = 0; row < template_rows(program.ds, at); ++row)
            for (int column = 0; column < 3; ++column) {
                const TemplateCell cell = template_cell(program.ds, at, row, column);
                // The glyph offset points at the middle column of the three, hence column - 1. A
                // screen row takes 160 bytes, 80 cells of two bytes, so row 3, column 0 lies at
                // glyph + 480 - 2.
                const uint16_t to = uint16_t(rec.glyph_offset() + 160 * row + 2 * (column - 1));
                page.set_u8(to, cell.ch);
                page.set_u8(uint16_t(to + 1), cell.attr);
            }
        return rec;
    }

    // The box rows 3-10 whose label cell is lit.
    std::vector<int> lit_lamp_rows(const ModuleRecord& rec) {
        // Lamp rows follow the bits from the top down: bit 0 is row 3 and bit 7 is row 10.
        std::vector<int> rows;
        for (int row = 3; row <= 10; ++row)
            if (lit(rec, row, 0)) rows.push_back(row);
        return rows;
    }
    // The lit steps of a meter column, as a string from level 8 (row 5) down to level 1.
    std::string bar(const ModuleRecord& rec, int column) {
        std::string s;
        // Rows run from the top down, so a bar growing from the bottom fills the string from its
        // right end.
        for (int row = 5; row <= 12; ++row) s += lit(rec, row, column) ? '#' : '.';
        return s;
    }
    // Needs n from 0 to 8, as a larger n would make the first length wrap to a huge size_t.
    // steps(3) is ".....###".
    static std::string steps(int n) { return std::string(size_t(8 - n), '.') + std::string(size_t(n), '#'); }
    std::string three(const ModuleRecord& rec, int row) {
        return {char(box_char(rec, row, 0)), char(box_char(rec, row, 1)), char(box_char(rec, row, 2))};
    }
};

TEST_F(Displays, GoutAssemblesTheBitsAndLightsTheirLabels) {
    const ModuleRecord rec = place_drawn(kGout);
    // Any non-zero input sets its bit: the 5 in input 2 gives bit 1 and the FFh in input 8 gives
    // bit 7, together 82h.
    const uint8_t inputs[8] = {0, 5, 0, 0, 0, 0, 0, 0xFF};
    for (uint16_t k = 0; k < 8; ++k) set_input(rec, uint16_t(k + 1), inputs[k]);
    cycle();
    EXPECT_EQ(rec.output(), 0x82);
    EXPECT_EQ(hex_at(rec, 2), "82");
    EXPECT_EQ(lit_lamp_rows(rec), (std::vector<int>{4, 10}));

    set_input(rec, 2, 0);
    set_input(rec, 1, 1);
    cycle();
    EXPECT_EQ(rec.output(), 0x81);
    EXPECT_EQ(lit_lamp_rows(rec), (std::vector<int>{3, 10}));
    EXPECT_EQ(box_attr(rec, 4, 0), 0x06) << "a dark lamp is the label again";
}

TEST_F(Displays, GatelLightsOneLampPerSetBitAndLeavesItsOutputAlone) {
    const ModuleRecord rec = place_drawn(kGatel);
    // A5h has bits 0, 2, 5 and 7 set, which are rows 3, 5, 8 and 10.
    set_input(rec, 1, 0xA5);
    cycle();
    EXPECT_EQ(lit_lamp_rows(rec), (std::vector<int>{3, 5, 8, 10}));
    EXPECT_EQ(rec.output(), 0);

    set_input(rec, 1, 0x02);
    cycle();
    EXPECT_EQ(lit_lamp_rows(rec), (std::vector<int>{4}));
    EXPECT_EQ(box_attr(rec, 3, 0), 0x06);
}

TEST_F(Displays, GatelKeepsTheMarkOfABoxBeingMoved) {
    const ModuleRecord rec = place_drawn(kGatel);
    set_input(rec, 1, 0x01);
    cycle();
    const pc::Segment page(program.machine.memory(), rec.page_segment());
    // The attribute byte of row 3, column 0, the lamp of bit 0: two bytes back from the middle
    // column, then one on past the character.
    const uint16_t attr = uint16_t(rec.glyph_offset() + 160 * 3 - 2 + 1);
    page.set_u8(attr, uint8_t(page.u8(attr) | 0x80));
    set_input(rec, 1, 0);
    cycle();
    // Going dark restores the label attribute 06h but carries bit 7 over, giving 86h; a plain
    // write of 06h would wipe the move mark.
    EXPECT_EQ(box_attr(rec, 3, 0), 0x86);
}

// The imeter rows are linear: value divided by scale, rounded down and capped at 8, so 07h at
// scale 2 gives 3. The emeter rows match the number of significant bits in value times scale, also
// capped at 8: 5 x 3 = 15 needs 4 bits. In both, scale 0 behaves as 1.
struct BarCase {
    uint8_t code;
    uint8_t scale;
    uint8_t value;
    int steps;
};

TEST_F(Displays, BarLengthsOfBothMeters) {
    // clang-format off
    const std::vector<BarCase> cases = {
        {kImeter, 0, 0x03, 3},    {kImeter, 0, 0x08, 8},    {kImeter, 0, 0xFF, 8},
        {kImeter, 0x10, 0x1F, 1}, {kImeter, 0x10, 0x0F, 0}, {kImeter, 2, 0x07, 3},
        {kEmeter, 0, 0x01, 1},    {kEmeter, 0, 0x02, 2},    {kEmeter, 0, 0x03, 2},
        {kEmeter, 0, 0x40, 7},    {kEmeter, 0, 0x80, 8},    {kEmeter, 0, 0xFF, 8},
        {kEmeter, 0x10, 0x10, 8}, {kEmeter, 3, 0x05, 4},
    };
    // clang-format on
    for (const BarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.code == kImeter ? "imeter" : "emeter") << " scale "
                                        << int(c.scale) << " value " << int(c.value));
        const ModuleRecord rec = place_drawn(c.code);
        set_input(rec, 3, c.scale);
        set_input(rec, 1, c.value);
        // The second input is kept different from the first, so that a bar drawn from the wrong
        // input, or swapped bytes in the spare word, would show.
        set_input(rec, 2, uint8_t(c.value == 0xFF ? 0 : 0xFF));
        cycle();
        EXPECT_EQ(bar(rec, 1), steps(c.steps));
        // The spare word remembers the inputs last drawn, the first in the low byte and the second
        // in the high byte: value 03h gives FF03h.
        EXPECT_EQ(rec.spare_word(), c.value | (c.value == 0xFF ? 0 : 0xFF00));
        EXPECT_EQ(rec.output(), 0);
    }
}

TEST_F(Displays, AMeterRedrawsABarOnlyWhenItsInputChanges) {
    const ModuleRecord rec = place_drawn(kImeter);
    set_input(rec, 1, 0x03);
    set_input(rec, 2, 0x05);
    cycle();
    EXPECT_EQ(bar(rec, 1), steps(3));
    EXPECT_EQ(bar(rec, 2), steps(5));

    // With scale 2 the first bar would be 3 / 2 = 1 step long if it were redrawn, so its 3 steps
    // show that it was left alone.
    set_input(rec, 3, 2);
    cycles(2);
    EXPECT_EQ(bar(rec, 1), steps(3)) << "a new scale alone shows at the next change";
    set_input(rec, 2, 0x06);
    cycle();
    EXPECT_EQ(bar(rec, 1), steps(3));
    // Input 6 at the new scale 2 gives 3 steps, while the first bar still stands from scale 0.
    EXPECT_EQ(bar(rec, 2), steps(3));
    set_input(rec, 1, 0);
    cycle();
    EXPECT_EQ(bar(rec, 1), steps(0));
}

TEST_F(Displays, DecimalAndNoteReadouts) {
    const ModuleRecord decin = place_drawn(kDecin);
    const ModuleRecord decim = place_drawn(kDecim);
    const ModuleRecord noter = place_drawn(kNoter);
    struct Case {
        uint8_t v;
        const char* decimal;
        const char* note;
    };
    // Notes ignore bit 7 and split the rest by 12, with the octave as one hex digit: FFh becomes
    // 127 = 10 x 12 + 7, G in octave A. The first character is '#' for a sharp and ':' otherwise,
    // as 3Dh = 5 x 12 + 1 shows.
    const Case cases[] = {
        {0x07, "007", ":G0"}, {0xFF, "255", ":GA"}, {0x3C, "060", ":C5"},
        {0x3D, "061", "#C5"}, {0x80, "128", ":C0"}, {0x00, "000", ":C0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.v));
        set_input(decin, 1, c.v);
        set_input(decim, 1, c.v);
        set_input(noter, 1, c.v);
        cycle();
        EXPECT_EQ(three(decin, 3), c.decimal);
        // Of the three readouts decin alone copies its input to the output, and it has a hex row
        // above its decimal one.
        EXPECT_EQ(decin.output(), c.v);
        EXPECT_EQ(hex_at(decin, 2), std::string(hex_pair(c.v).data(), 2));
        EXPECT_EQ(three(decim, 2), c.decimal);
        EXPECT_EQ(three(noter, 2), c.note);
        EXPECT_EQ(decim.output(), 0);
        EXPECT_EQ(noter.output(), 0);
    }
}

// Outside a drag or magenta edit the readout cells keep their attributes; during one they
// take 06h, and `readout_attr` is 02h after the call.
TEST_F(Displays, ReadoutAttributesDuringAnEdit) {
    struct Case {
        const char* name;
        uint8_t value_drag;
        uint8_t magenta_edit;
        uint8_t attr;
    };
    const Case cases[] = {{"idle", 0, 0, 0x01}, {"value drag", 1, 0, 0x06}, {"magenta edit", 0, 1, 0x06}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModuleRecord readouts[] = {place_drawn(kDecin), place_drawn(kDecim), place_drawn(kNoter)};
        // The row of the three-character readout in each box, in the order of `readouts`.
        const int rows[] = {3, 2, 2};
        const pc::Segment page(program.machine.memory(), page_segment(1));
        for (int i = 0; i < 3; ++i)
            for (int column = 0; column < 3; ++column)
                page.set_u8(uint16_t(readouts[i].glyph_offset() + 160 * rows[i] + 2 * column - 1), 0x01);
        // Both flags are written for each case, so an edit from the case before does not linger.
        program.state.value_drag_active = c.value_drag;
        program.state.magenta_edit_active = c.magenta_edit;
        // 09h is neither 06h nor 02h, so finding 02h afterwards proves that the pass wrote it.
        program.part<PointerState>().readout_attr = 0x09;
        cycle();
        for (int i = 0; i < 3; ++i)
            for (int column = 0; column < 3; ++column)
                EXPECT_EQ(box_attr(readouts[i], rows[i], column), c.attr);
        EXPECT_EQ(program.part<PointerState>().readout_attr, 0x02);
    }
}

}  // namespace
}  // namespace zun
