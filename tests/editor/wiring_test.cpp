// Wiring outputs to inputs by mouse clicks, on one page, across pages and to the module
// itself, and the highlight of an output's links.
#include "screen/pending_command.h"
#include "screen/pending_state.h"
#include "work_page_fixture.h"

namespace zun::test {
namespace {

constexpr uint8_t kPlus = '+';  // output row 2, inputs in rows 3 to 5 (words 1 to 3)

class Wiring : public WorkPageTest {
protected:
    Wiring() {
        place(kPlus, 1, 20, 2);   // the source, instance 0
        place(kPlus, 1, 30, 2);   // instance 1
        place(kPlus, 2, 20, 12);  // instance 2, on page 2
        show_page(1);
    }
    ModuleRecord source() { return record_at(1, 20, 2); }
    // The two cells of a field at (column, row): characters and attributes.
    std::string field(int n, int column, int row) { return text_at(uint8_t(n), row, column, 2); }
    uint8_t field_attr(int n, int column, int row) {
        move_to(60, 22);
        return attr(n, column, row) == attr(n, column + 1, row) ? attr(n, column, row) : 0xFF;
    }
};

TEST_F(Wiring, AnOutputWiredToAnInputOfTheSamePage) {
    click(21, 4);  // the right digit of the source's output
    EXPECT_EQ(s.ui_state, kUiWiringArmed);
    EXPECT_EQ(field_attr(1, 20, 4), kAttrSelectedOutput);
    click(31, 6);  // the second input of instance 1
    EXPECT_EQ(s.ui_state, kUiIdle);
    const ModuleRecord reader = record_at(1, 30, 2);
    EXPECT_EQ(reader.word(2), source().output_address());
    EXPECT_EQ(reader.word(1), constant_cell(0));
    EXPECT_EQ(field(1, 30, 6), "+0");
    EXPECT_EQ(field_attr(1, 30, 6), kAttrWired);
    EXPECT_EQ(field_attr(1, 20, 4), kAttrOutput);
    EXPECT_EQ(program.part<PendingCommand>().cancel_routine, CancelRoutine::null_command);
    EXPECT_EQ(s.changed & 1, 1);
}

TEST_F(Wiring, AcrossPagesAndToItself) {
    click(21, 4);
    show_page(2);  // wiring stays armed over a page change
    EXPECT_EQ(s.ui_state, kUiWiringArmed);
    click(20, 17);  // the third input of instance 2
    EXPECT_EQ(record_at(2, 20, 12).word(3), source().output_address());
    EXPECT_EQ(field(2, 20, 17), "+0");
    EXPECT_EQ(field_attr(1, 20, 4), kAttrOutput);  // dark again on its own page

    show_page(1);
    click(21, 4);
    click(20, 5);  // its own first input
    EXPECT_EQ(source().word(1), source().output_address());
    EXPECT_EQ(field(1, 20, 5), "+0");
}

TEST_F(Wiring, ClicksThatFitNoTargetKeepTheWiringArmed) {
    click(21, 4);
    for (auto [c, r] : {std::pair{19, 5}, {40, 15}, {30, 2}}) {  // a label, empty space, a glyph
        click(c, r);
        EXPECT_EQ(s.ui_state, kUiWiringArmed) << c << "," << r;
    }
    click(1, 13);  // ESC
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_EQ(field_attr(1, 20, 4), kAttrOutput);
    EXPECT_EQ(record_at(1, 30, 2).word(1), constant_cell(0));
}

TEST_F(Wiring, TheSelectedOutputShowsItsLinksOnAllPagesUntilTheWiringEnds) {
    click(21, 4);
    click(31, 5);
    click(21, 4);
    show_page(2);
    click(21, 15);  // instance 2's first input
    for (const bool by_escape : {true, false}) {
        SCOPED_TRACE(by_escape ? "escape" : "connection");
        show_page(1);
        click(21, 4);
        click(20, 4);  // the selected output again
        EXPECT_EQ(s.ui_state, kUiWiringArmed);
        EXPECT_EQ(field_attr(1, 30, 5), kAttrShownLinks);
        EXPECT_EQ(field_attr(2, 20, 15), kAttrShownLinks);
        EXPECT_EQ(field_attr(1, 30, 6), kAttrConstant);  // not wired: not lit
        if (by_escape)
            click(1, 13);
        else
            click(31, 7);
        EXPECT_EQ(s.ui_state, kUiIdle);
        EXPECT_EQ(field_attr(1, 30, 5), kAttrWired);
        EXPECT_EQ(field_attr(2, 20, 15), kAttrWired);
        EXPECT_EQ(field_attr(1, 20, 4), kAttrOutput);
    }
    EXPECT_EQ(record_at(1, 30, 2).word(3), source().output_address());
}

}  // namespace
}  // namespace zun::test
