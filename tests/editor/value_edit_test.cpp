// Input value drags and magenta cells by mouse clicks and motion.
#include <functional>

#include "modules/magenta_edit_state.h"
#include "modules/module_families.h"
#include "screen/pending_command.h"
#include "ui/main_loop_state.h"
#include "work_page_fixture.h"

namespace zun::test {
namespace {

constexpr uint8_t kPlus = '+';     // output row 2, inputs in rows 3 to 5
constexpr uint8_t kPcouta = 0x41;  // value cells in row 3, word 1
constexpr uint8_t kPcoute = 0x45;  // value cells in row 3, arrows in row 4
constexpr uint8_t kPusha = 0xE3;   // a pad
constexpr uint8_t kStikya = 0xB0;  // a sticky-note button

class ValueEdit : public WorkPageTest {
protected:
    // The handler family is bound before a test places a module or clicks a cell.
    ValueEdit() { bind_handler_family(program, autoprogrammed_handlers()); }
    std::string readouts() { return text_at(1, 10, 0, 3) + " " + text_at(1, 11, 0, 3); }
    // Gives the attribute shared by the six readout cells in rows 10 and 11, or FFh if they
    // differ, so that one comparison covers them all.
    uint8_t readout_attr() {
        uint8_t a = attr(1, 0, 10);
        for (int row : {10, 11})
            for (int c = 0; c < 3; ++c)
                if (attr(1, c, row) != a) return 0xFF;
        return a;
    }
};

TEST_F(ValueEdit, AWiredInputDragStartsAtItsSourcesValueAndDisconnectsOnlyItself) {
    place(kPlus, 1, 20, 2);
    place(kPlus, 1, 30, 2);
    const ModuleRecord src = record_at(1, 20, 2);
    const ModuleRecord reader = record_at(1, 30, 2);
    // Wires the first module's output in row 4 to inputs 1 and 2 of the second one, so there is a
    // second wire that the drag has to leave alone.
    for (int row : {5, 6}) {
        click(21, 4);
        click(31, row);
    }
    // The output changes after the wiring, so the drag can get 3Ch only by reading the source when
    // it starts.
    src.set_output(0x3C);
    click(30, 5);
    EXPECT_EQ(s.ui_state, kUiInputDrag);
    EXPECT_EQ(s.value_drag_active, 1);
    EXPECT_EQ(reader.word(1), constant_cell(0x3C));
    EXPECT_EQ(reader.word(2), src.output_address());
    EXPECT_EQ(text_at(1, 5, 30, 2), "3C");
    EXPECT_EQ(attr(1, 31, 5), kAttrDraggedConstant);
    EXPECT_EQ(ps.soft_cursor_attr, 0);  // pinned: no cursor

    move_to(40, 5);  // the pointer stays; the motion counts
    EXPECT_EQ(ps.cursor_cell, cell_offset(5, 30));
    const int motion = program.part<MainLoopState>().last_motion;
    ASSERT_GT(motion, 0);
    // The expected value is built from the motion the main loop recorded, so the test does not
    // depend on how motion is scaled.
    const uint8_t v = uint8_t(0x3C + motion);
    EXPECT_EQ(reader.word(1), constant_cell(v));
    const std::string shown{hex_pair(v)[0], hex_pair(v)[1]};
    EXPECT_EQ(text_at(1, 5, 30, 2), shown);
    // The upper readout has three decimal digits with leading zeros: 40h reads "064".
    EXPECT_EQ(text_at(1, 10, 0, 3),
              std::to_string(v / 100) + std::to_string(v / 10 % 10) + std::to_string(v % 10));
    EXPECT_EQ(readout_attr(), kAttrDraggedConstant);

    click_in_place();
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_EQ(s.value_drag_active, 0);
    EXPECT_EQ(ps.soft_cursor_attr, kSoftCursorAttr);
    EXPECT_EQ(readout_attr(), kAttrConstant);
    // The pointer leaves the module before its attributes are read, since the soft cursor changes
    // the cell beneath it.
    move_to(60, 20);
    EXPECT_EQ(attr(1, 30, 5), kAttrConstant);
    EXPECT_EQ(attr(1, 31, 5), kAttrConstant);
    EXPECT_EQ(attr(1, 30, 6), kAttrWired);
}

// The pointer comes from elsewhere and presses in the same report, its release even in the
// same read: the drag starts at the value as it is, and only motion after it counts. The
// same for an input, a magenta cell and a DragEditor field (the rhythm panel's tempo).
TEST_F(ValueEdit, TheApproachToADraggedCellDoesNotCount) {
    place(kPlus, 1, 40, 2);
    place(kPcouta, 1, 20, 2);
    const ModuleRecord plus = record_at(1, 40, 2);
    const ModuleRecord pcouta = record_at(1, 20, 2);
    // The value dragged in the magenta cell is the low byte of this word.
    const uint16_t magenta_word = uint16_t(pcouta.address() + ModuleRecord::word_offset(1));
    program.ds.set_u16(magenta_word, 0x0050);
    g.set_rhythm(globals::rc_tempo, 1, 0x40);
    struct Case {
        int column, row;
        uint8_t ui_state;
        std::function<uint8_t()> value;
        uint8_t start;
    };
    const Case cases[] = {
        {41, 5, kUiInputDrag, [&] { return plus.input(1); }, 0x00},
        {21, 5, kUiMagentaDrag, [&] { return program.ds.u8(magenta_word); }, 0x50},
        {5, 9, kUiDragEditor, [&] { return g.rhythm(globals::rc_tempo, 1); }, 0x40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Starts each case far from the cell, so the approach is a large motion that would show in
        // the value if it counted.
        move_to(12, 20);
        const uint8_t column = uint8_t(c.column), row = uint8_t(c.row);
        // Press and release are both reported before the next pass, so the main loop finds them
        // together. The drag must still start and stay active after the release.
        mouse_at(column, row, 1);
        mouse_at(column, row, 0);
        for (int i = 0; i < 3; ++i) pass();
        EXPECT_EQ(s.ui_state, c.ui_state);
        EXPECT_EQ(c.value(), c.start);

        // The button is up during this motion: a drag follows the pointer without a held button
        // until the next click ends it.
        mouse_at(uint8_t(column + 2), row, 0);
        pass();
        ASSERT_GT(program.part<MainLoopState>().last_motion, 0);
        ASSERT_LT(program.part<MainLoopState>().last_motion, 16);  // slowed down
        EXPECT_EQ(c.value(), c.start + program.part<MainLoopState>().last_motion);
        mouse_at(uint8_t(column + 2), row, 1);
        pass();
        mouse_at(uint8_t(column + 2), row, 0);
        pass();
        EXPECT_EQ(s.ui_state, kUiIdle);
    }
}

// F0h is only 15 below the top and 10h only 16 above the bottom, while the pointer crosses about
// half the screen in one pass. Byte arithmetic without limits would wrap round instead of stopping
// at FFh or 00h.
TEST_F(ValueEdit, DragsClampAtBothEndsEvenForALargeMotionInOnePass) {
    place(kPlus, 1, 40, 2);
    const ModuleRecord rec = record_at(1, 40, 2);
    struct Case {
        uint8_t start;
        int to_column;
        uint8_t end;
        const char* readouts;
    };
    for (const Case& c : {Case{0xF0, 79, 0xFF, "255 :GA"}, Case{0x10, 0, 0x00, "000 :C0"}}) {
        rec.set_word(2, constant_cell(c.start));
        click(40, 6);
        move_to(c.to_column, 6);
        EXPECT_EQ(rec.word(2), constant_cell(c.end));
        EXPECT_EQ(readouts(), c.readouts);
        // Ends the drag, so that the next case's click starts a new one rather than finishing this
        // one.
        click_in_place();
        EXPECT_EQ(s.ui_state, kUiIdle);
    }
}

TEST_F(ValueEdit, AMagentaValueCellIsDraggedAndItsContinuationRunsAtTheNextClick) {
    place(kPcouta, 1, 20, 2);
    const ModuleRecord rec = record_at(1, 20, 2);
    // Word 1 carries the value in its low byte, and bit 0 of its high byte is the dirty mark.
    const uint16_t word1 = uint16_t(rec.address() + ModuleRecord::word_offset(1));
    program.ds.set_u16(word1, 0x0050);
    click(21, 5);
    EXPECT_EQ(s.ui_state, kUiMagentaDrag);
    EXPECT_EQ(s.magenta_edit_active, 1);
    EXPECT_EQ(program.part<MagentaEditState>().value_word, 2);
    EXPECT_EQ(program.part<MagentaEditState>().action_cell, cell_offset(5, 20));
    EXPECT_EQ(g.u16(globals::edited_record), rec.address());

    move_to(30, 5);
    const uint8_t v = uint8_t(0x50 + program.part<MainLoopState>().last_motion);
    EXPECT_GT(v, 0x50);
    EXPECT_EQ(program.ds.u8(word1), v);
    EXPECT_EQ(attr(1, 20, 5), kAttrEditedMagenta);
    EXPECT_EQ(readout_attr(), kAttrEditedMagenta);
    // The value already changes during the drag, but the dirty mark stays clear until the
    // continuation runs at the ending click.
    EXPECT_EQ(program.ds.u8(uint16_t(word1 + 1)) & 1, 0);

    click_in_place();
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_EQ(s.magenta_edit_active, 0);
    EXPECT_EQ(program.ds.u8(uint16_t(word1 + 1)) & 1, 1);  // the continuation marked it dirty
    EXPECT_EQ(program.ds.u8(word1), v);
    EXPECT_EQ(readout_attr(), kAttrConstant);
    EXPECT_EQ(ps.soft_cursor_attr, kSoftCursorAttr);
    move_to(60, 20);
    EXPECT_EQ(attr(1, 20, 5), kAttrMagenta);
    EXPECT_EQ(attr(1, 21, 5), kAttrMagenta);
}

// The left arrow adds one and the right arrow subtracts one. The cases share the value and depend
// on their order: 40h goes to 41h, back to 40h and then to 3Fh.
TEST_F(ValueEdit, TheArrowsOfAPairStepTheValueUpAndDown) {
    place(kPcoute, 1, 20, 2);
    const ModuleRecord rec = record_at(1, 20, 2);
    const uint16_t word1 = uint16_t(rec.address() + ModuleRecord::word_offset(1));
    program.ds.set_u16(word1, 0x0040);
    struct Case {
        int column;
        uint8_t value;
    };
    for (const Case& c : {Case{20, 0x41}, Case{21, 0x40}, Case{21, 0x3F}}) {
        click(c.column, 6);
        EXPECT_EQ(s.ui_state, kUiIdle);
        // Both arrows give the pair's left cell as the action cell, so only cursor_cell tells
        // which one was clicked.
        EXPECT_EQ(program.part<MagentaEditState>().action_cell, cell_offset(6, 20));
        EXPECT_EQ(program.part<MagentaEditState>().cursor_cell, cell_offset(6, c.column));
        EXPECT_EQ(program.ds.u8(word1), c.value);
    }
}

// Both buttons are handled as pads and finish within the click, leaving no edit active. They
// differ in whether the work space counts as changed.
TEST_F(ValueEdit, APadMarksTheWorkSpaceChangedAndAStickyNoteButtonDoesNot) {
    place(kPusha, 1, 20, 2);
    place(kStikya, 1, 30, 2);
    struct Case {
        const char* what;
        int column;
        int row;
        uint8_t changed;
    };
    for (const Case& c : {Case{"pad", 20, 5, 1}, Case{"sticky-note button", 30, 4, 0}}) {
        SCOPED_TRACE(c.what);
        // Makes sure that the click lands on a magenta cell. Otherwise the zero expected for the
        // sticky note would prove nothing.
        ASSERT_EQ(attr(1, c.column + 1, c.row), kAttrMagenta);
        // Cleared for each case, so that neither the placing nor the case before can set the flag.
        s.changed = 0;
        click(c.column + 1, c.row);
        EXPECT_EQ(program.part<MagentaEditState>().magenta_kind, kMagentaPad);
        EXPECT_EQ(s.changed, c.changed);
        EXPECT_EQ(s.ui_state, kUiIdle);
        EXPECT_EQ(s.magenta_edit_active, 0);
    }
}

}  // namespace
}  // namespace zun::test
