/*
 * Pins down which target a left press reaches, given the page, the cell and the UI state, and
 * which drag a mouse motion drives. The press tests are tables whose rows each go through
 * target_at into a fresh RuntimeState, so no case depends on the one before. The motion test
 * passes the state alone, since motion_target takes no cell.
 */
#include "ui/click_routing.h"

#include <gtest/gtest.h>

#include "screen/pending_state.h"
#include "shared/runtime_state.h"

namespace zun::test {
namespace {

using T = ClickTarget;

// Row comes before column: {2, 0, 13, ...} is page 2, row 0, column 13.
struct Case {
    int page, row, col;
    uint8_t ui_state;
    ClickTarget expected;
};

ClickTarget target_at(const Case& c) {
    RuntimeState s;
    s.current_page = uint8_t(c.page);
    s.cell_row = uint8_t(c.row);
    s.cell_column = uint8_t(c.col);
    s.ui_state = c.ui_state;
    return left_press_target(s);
}

// Neighbouring cells fix the edges of a zone: on page 2, row 0, columns 13 and 37 reach ap_bar
// while 12 and 38 fall to the editor. On page 0, column 10, row 17 is still the editor and row 18
// is the file list.
TEST(ClickRouting, EveryZoneReachesItsRoutine) {
    // clang-format off
    const Case cases[] = {
        {0, 16, 30, 0, T::command_row},  {0, 18, 10, 0, T::file_list},  {0, 21, 78, 0, T::file_list},
        {0, 22, 10, 0, T::none},         {0, 24, 40, 0, T::none},       {0, 17, 10, 0, T::editor},
        {0, 3, 5, 0, T::editor},         {2, 0, 13, 0, T::ap_bar},      {2, 0, 37, 0, T::ap_bar},
        {2, 0, 12, 0, T::editor},        {2, 0, 38, 0, T::editor},      {2, 9, 11, 0, T::rhythm_panel},
        {2, 0, 3, 0, T::rhythm_panel},   {2, 10, 5, 0, T::editor},      {2, 13, 1, 0, T::escape_command},
        {2, 16, 0, 0, T::sab_button},    {2, 12, 2, 0, T::arm_delete},  {2, 14, 2, 0, T::hlt_button},
        {2, 15, 0, 0, T::ano_button},    {2, 20, 0, 0, T::mute_switch}, {2, 24, 2, 0, T::mute_switch},
        {2, 10, 0, 0, T::none},          {2, 11, 0, 0, T::none},        {2, 5, 1, 0, T::select_page},
        {0, 0, 0, 0, T::select_page},    {2, 7, 2, 0, T::select_page},  {2, 8, 0, 0, T::reset_measure},
        {2, 9, 0, 0, T::reset_seconds},  {0, 16, 0, 0, T::sab_button},  {0, 12, 1, 0, T::arm_delete},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(target_at(c), c.expected) << "page " << c.page << " row " << c.row << " col " << c.col;
}

// With delete armed, rows 12, 14 and 15 of column 0 give none, though the idle table reaches a
// command on each; rows 13 and 16 keep theirs. The last case has the same row 12 at column 40,
// where an armed state still leads to the editor.
TEST(ClickRouting, AnArmedCommandBlocksOnlySomeLeftColumnCells) {
    // clang-format off
    const Case cases[] = {
        {1, 12, 0, kUiDeleteArmed, T::none},          {1, 14, 0, kUiDeleteArmed, T::none},
        {1, 15, 0, kUiDeleteArmed, T::none},          {1, 17, 0, kUiDeleteArmed, T::none},
        {1, 13, 0, kUiDeleteArmed, T::escape_command}, {1, 16, 0, kUiDeleteArmed, T::sab_button},
        {1, 3, 0, kUiDeleteArmed, T::select_page},     {1, 8, 0, kUiDeleteArmed, T::reset_measure},
        {1, 9, 0, kUiQuitArmed, T::reset_seconds},     {1, 12, 40, kUiWiringArmed, T::editor},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(target_at(c), c.expected) << "row " << c.row << " col " << c.col;
}

TEST(ClickRouting, MotionDrivesOnlyTheDrags) {
    EXPECT_EQ(motion_target(kUiInputDrag), DragTarget::input_drag);
    EXPECT_EQ(motion_target(kUiMagentaDrag), DragTarget::magenta_drag);
    EXPECT_EQ(motion_target(kUiDragEditor), DragTarget::drag_editor);
    // These states must ignore motion, including the carrying and armed ones. The cast in the
    // message prints the state as a number, as a uint8_t would be streamed as a character.
    for (uint8_t state : {kUiIdle, kUiCarryNew, kUiMagentaEdit, kUiWiringArmed, kUiCopyArmed})
        EXPECT_EQ(motion_target(state), DragTarget::none) << int(state);
}

}  // namespace
}  // namespace zun::test
