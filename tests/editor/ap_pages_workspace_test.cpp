// The autoprogrammer bar on a started program: a module's value lives in its page and comes
// back with it, through the bar's clicks and the reload pass that follows them.
#include "engine/cycle_scheduler.h"
#include "modules/module_families.h"
#include "work_page_fixture.h"

namespace zun::test {
namespace {

constexpr uint8_t kPcoute = 0x45;  // value cells in row 3, arrows in row 4

class ApPagesOnAWorkPage : public WorkPageTest {
protected:
    ApPagesOnAWorkPage() {
        bind_handler_family(program, autoprogrammed_handlers());
        place(kPcoute, 1, 20, 2);
        run_cycle(program);
    }
    ModuleRecord module() { return record_at(1, 20, 2); }
    // Clicks a cell of the bar, then runs the calculation pass that follows.
    void bar(int column) {
        click(column, 0);
        run_cycle(program);
    }
    void step_up(int times) {
        for (int i = 0; i < times; ++i) click(20, 6);
        run_cycle(program);
    }
    std::string shown_value() { return text_at(1, 5, 20, 2); }
    std::string shown_index() { return text_at(1, 0, 20, 2); }
};

TEST_F(ApPagesOnAWorkPage, AValueComesBackWithItsPage) {
    step_up(3);
    ASSERT_EQ(module().output(), 0x03);
    bar(19);
    EXPECT_EQ(shown_index(), "01");
    EXPECT_EQ(module().output(), 0x00);
    EXPECT_EQ(shown_value(), "00");
    step_up(1);
    bar(22);
    EXPECT_EQ(shown_index(), "00");
    EXPECT_EQ(module().output(), 0x03);
    EXPECT_EQ(shown_value(), "03");
    bar(19);
    EXPECT_EQ(module().output(), 0x01);
}

TEST_F(ApPagesOnAWorkPage, InsertMovesTheValueUpAPageAndUndoBringsAnEditBack) {
    step_up(5);
    bar(16);  // Insert: the blank last page comes in at 00h
    EXPECT_EQ(module().output(), 0x00);
    EXPECT_EQ(shown_value(), "00");
    bar(19);
    EXPECT_EQ(module().output(), 0x05);

    step_up(2);
    bar(14);  // Restore: back to the page as the index step found it
    EXPECT_EQ(module().output(), 0x05);
    bar(13);  // Undo: the edit Restore threw away
    EXPECT_EQ(module().output(), 0x07);
    EXPECT_EQ(shown_value(), "07");
}

}  // namespace
}  // namespace zun::test
