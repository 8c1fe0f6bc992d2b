// Moving placed modules and changing the calculation order by mouse clicks.
#include "screen/pending_command.h"
#include "work_page_fixture.h"

namespace zun::test {
namespace {

constexpr uint8_t kPlus = '+';  // 6 rows: glyph, order, output, three inputs

class ModuleMoving : public WorkPageTest {
protected:
    // Every cell of a page, as character and attribute words.
    std::vector<uint16_t> snapshot(int n) {
        std::vector<uint16_t> cells;
        for (uint16_t c = 0; c < 4000; c += 2)
            cells.push_back(uint16_t(page(uint8_t(n)).ch(c) | page(uint8_t(n)).attr(c) << 8));
        return cells;
    }
    bool any_carried_mark(int n) {
        for (uint16_t c = 0; c < 4000; c += 2)
            if (page(uint8_t(n)).attr(c) & kAttrCarried) return true;
        return false;
    }
};

TEST_F(ModuleMoving, OneRowDownOntoItsOwnPlaceIsAllowed) {
    place(kPlus, 1, 20, 2);
    const ModuleRecord rec = record_at(1, 20, 2);
    rec.set_word(1, constant_cell(0x12));
    page(1).put_hex(cell_offset(3, 20), 0x12);
    click(20, 2);  // the glyph: the move starts
    EXPECT_EQ(s.ui_state, kUiCarryMove);
    click(20, 3);
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_EQ(rec.glyph_offset(), cell_offset(3, 20));
    EXPECT_EQ(rec.page_segment(), page_segment(1));
    move_to(60, 20);
    EXPECT_EQ(attr(1, 20, 2), 0);  // the old glyph row is free
    EXPECT_EQ(ch(1, 20, 3), kPlus);
    EXPECT_EQ(text_at(1, 4, 20, 2), "12");  // the box moved as it was shown
    EXPECT_EQ(rec.word(1), constant_cell(0x12));
    EXPECT_FALSE(any_carried_mark(1));
    EXPECT_EQ(rec.calc_index(), 0);
}

TEST_F(ModuleMoving, ToAnotherPageTheOldBoxGoesAndWiredLabelsStay) {
    place(kPlus, 1, 20, 2);
    place(kPlus, 1, 30, 2);
    const ModuleRecord moved = record_at(1, 20, 2);
    click(21, 4);  // wire the first one's output
    click(31, 5);  // to the second one's first input
    click(21, 2);  // the instance character also takes the module
    show_page(4);
    click(50, 12);
    EXPECT_EQ(moved.page_segment(), page_segment(4));
    EXPECT_EQ(moved.glyph_offset(), cell_offset(12, 50));
    EXPECT_EQ(ch(4, 50, 12), kPlus);
    for (int row = 2; row < 8; ++row)
        for (int c = 19; c <= 21; ++c) EXPECT_EQ(attr(1, c, row), 0) << "column " << c << " row " << row;
    const ModuleRecord reader = record_at(1, 30, 2);
    EXPECT_EQ(reader.word(1), moved.output_address());
    EXPECT_EQ(text_at(1, 5, 30, 2), "+0");
}

TEST_F(ModuleMoving, EscapeOrADropOnThePaletteLeavesTheModuleWhereItWas) {
    place(kPlus, 1, 20, 2);
    const std::vector<uint16_t> before = (move_to(60, 20), snapshot(1));
    for (const bool on_palette : {false, true}) {
        click(20, 2);
        move_to(40, 12);  // the image off the marked box
        EXPECT_TRUE(any_carried_mark(1));
        if (on_palette) {
            show_page(0);
            click(40, 14);
            show_page(1);
        } else {
            click(1, 13);
        }
        EXPECT_EQ(s.ui_state, kUiIdle);
        EXPECT_FALSE(ps.carrying);
        EXPECT_EQ(record_at(1, 20, 2).glyph_offset(), cell_offset(2, 20));
        move_to(60, 20);
        EXPECT_EQ(snapshot(1), before) << (on_palette ? "palette drop" : "escape");
    }
}

TEST_F(ModuleMoving, EscapeAfterACompletedActionChangesNothing) {
    place(kPlus, 1, 20, 2);
    place(kPlus, 1, 30, 2);
    struct Action {
        const char* what;
        std::vector<std::pair<int, int>> clicks;
    };
    const Action actions[] = {
        {"move", {{20, 2}, {40, 12}}},
        {"wiring", {{31, 4}, {41, 15}}},
        {"order change", {{31, 3}, {41, 13}}},
    };
    for (const Action& a : actions) {
        for (auto [c, r] : a.clicks) click(c, r);
        EXPECT_EQ(s.ui_state, kUiIdle) << a.what;
        move_to(60, 20);
        const std::vector<uint16_t> after = snapshot(1);
        click(1, 13);
        move_to(60, 20);
        EXPECT_EQ(snapshot(1), after) << a.what;
    }
}

struct OrderCase {
    const char* what;
    int source;
    int target;  // -1: empty space
    std::vector<int> order;
};

class OrderChange : public ModuleMoving, public ::testing::WithParamInterface<OrderCase> {};

// Four modules side by side on page 1, 0 to 3 in calculation order.
TEST_P(OrderChange, MovesTheSourceAfterALaterOrBeforeAnEarlierModule) {
    const OrderCase& c = GetParam();
    std::vector<uint16_t> records;
    for (int i = 0; i < 4; ++i) {
        place(kPlus, 1, 20 + 6 * i, 2);
        records.push_back(record_at(1, 20 + 6 * i, 2).address());
    }
    click(21 + 6 * c.source, 3);  // the order digits
    EXPECT_EQ(s.ui_state, kUiOrderChange);
    move_to(60, 22);
    EXPECT_EQ(attr(1, 20 + 6 * c.source, 3), kAttrArmedOrder);
    EXPECT_EQ(attr(1, 21 + 6 * c.source, 3), kAttrArmedOrder);
    if (c.target < 0)
        click(60, 20);
    else
        click(20 + 6 * c.target, 5);  // any module cell of the target
    EXPECT_EQ(s.ui_state, kUiIdle);
    std::vector<uint16_t> expected;
    for (int i : c.order) expected.push_back(records[size_t(i)]);
    EXPECT_EQ(calc_order(), expected);
    move_to(60, 22);
    for (size_t place = 0; place < 4; ++place) {
        const ModuleRecord rec(program.ds, expected[place]);
        EXPECT_EQ(rec.calc_index(), place);
        const int column = rec.glyph_offset() % 160 / 2;
        EXPECT_EQ(text_at(1, 3, column - 1, 3), "00" + std::to_string(place));
        EXPECT_EQ(attr(1, column, 3), kAttrOrder);
    }
    EXPECT_EQ(s.changed & 1, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrderChange,
                         ::testing::Values(OrderCase{"later", 1, 3, {0, 2, 3, 1}},
                                           OrderCase{"earlier", 2, 0, {2, 0, 1, 3}},
                                           OrderCase{"itself", 1, 1, {0, 1, 2, 3}},
                                           OrderCase{"empty", 1, -1, {0, 1, 2, 3}}),
                         [](const auto& test_info) { return std::string(test_info.param.what); });

// A click that hits no module cell leaves the record of the last module click behind; an
// armed order change must not take the module at the same place of another page for it.
TEST_F(ModuleMoving, AClickOnNoModuleNeverActsOnAModuleOfAnotherPage) {
    place(kPlus, 1, 20, 2);
    place(kPlus, 2, 20, 2);
    place(kPlus, 2, 30, 2);
    const std::vector<uint16_t> before = calc_order();
    show_page(2);
    click(21, 3);  // arm the order change of the module at the same place as page 1's
    show_page(1);
    click(40, 15);  // empty space
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_EQ(calc_order(), before);
}

}  // namespace
}  // namespace zun::test
