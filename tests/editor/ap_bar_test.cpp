// The autoprogrammer bar: page transfers, the undo ring, Restore, Insert and Delete, the
// index arrows, the modes and the bookmarks.
#include "editor/ap_bar.h"

#include <vector>

#include "editor/ap_pages.h"
#include "editor/undo_ring.h"
#include "editor/undo_ring_state.h"
#include "main/main_loop.h"
#include "screen/pending_state.h"
#include "screen/pointer.h"
#include "screen/text_pages.h"
#include "shared/workspace_globals.h"
#include "support/editor_fixture.h"
#include "ui/ui_install.h"

namespace zun::test {
namespace {

// Drives the bar by setting a cell position and calling its click handler directly, then reads the
// outcome from the pages, the undo position, the bookmarks and the reload value. Because each page
// starts out tagged with its own number, a test can name the page whose content landed somewhere:
// tag_of(0x06) == 0x05 means page 5 moved up by one.
class ApBarTest : public EditorTest {
protected:
    ApBarTest() {
        // Every page a distinct pattern over all 512 bytes, so a shifted or torn page shows.
        for (unsigned n = 0; n < 256; ++n) tag_page(uint8_t(n), uint8_t(n));
        s.current_page = 1;
        // Starts from 0 so that a 2 seen later was put there by the click under test.
        g.set_ap_reload(0);
    }
    // The factor 7 is odd, so the 256 tags give 256 different first bytes. The term i >> 8 sets
    // the two halves apart, since i * 13 repeats every 256 bytes: tag 5 gives 35 at byte 0 and 36
    // at byte 256.
    static uint8_t pattern(uint8_t tag, uint16_t i) { return uint8_t(tag * 7 + i * 13 + (i >> 8)); }
    void tag_page(uint8_t n, uint8_t tag) {
        for (uint16_t i = 0; i < kApPageSize; ++i) set_ap_page_byte(program, n, i, pattern(tag, i));
    }
    // The tag whose pattern page n holds in full, or -1.
    int tag_of(uint8_t n) {
        const uint8_t first = ap_page_byte(program, n, 0);
        for (unsigned t = 0; t < 256; ++t) {
            // The first byte already singles out one tag, so the full comparison runs for one
            // candidate at most. A page mixed from two tags fails there and ends as -1.
            if (pattern(uint8_t(t), 0) != first) continue;
            bool all = true;
            for (uint16_t i = 1; i < kApPageSize && all; ++i)
                all = ap_page_byte(program, n, i) == pattern(uint8_t(t), i);
            if (all) return int(t);
        }
        return -1;
    }
    // Bypasses the mouse and the main loop; row and column have to be set first because the
    // handler is passed only the program.
    void click(uint8_t column) {
        s.cell_row = 0;
        s.cell_column = column;
        ap_bar_click(program);
    }
    // Writes the index alone: no undo push, no change of bookmark 0 and no snapshot, all of which
    // an arrow click brings. Tests that need a snapshot therefore step onto the page with an
    // arrow.
    void set_index(uint8_t i) { g.set_u8(globals::ap_index, i); }
    uint8_t index() { return g.ap_index(); }
    uint8_t bookmark(uint8_t k) { return bookmark_page(program, k); }
    // Changes the Enable bit only, so an armed Fetch or Mark mode survives the switch.
    void set_enabled(bool on) {
        s.ap_bar_mode = uint8_t(on ? s.ap_bar_mode | kApEnable : s.ap_bar_mode & ~kApEnable);
    }
    uint8_t mode() { return s.ap_bar_mode & kApModeMask; }
    uint8_t undo_position() { return program.part<UndoRingState>().position; }

    // Columns of the bar in row 0. Columns 20 and 21, between the two arrows, belong to the index
    // field that the mouse test drags.
    static constexpr uint8_t kUndo = 13, kRestore = 14, kEnable = 15, kInsert = 16, kDelete = 17;
    static constexpr uint8_t kUp = 19, kDown = 22, kFetch = 24, kMark = 25, kJump = 26;
    // Bookmark 0 sits in column 27 and bookmark 10 in column 37.
    static constexpr uint8_t bookmark_column(uint8_t k) { return uint8_t(27 + k); }

    WorkspaceGlobals g{program.ds};
};

TEST_F(ApBarTest, PageIsOneColumnOfBothTablesAndTransfersTouchNoOther) {
    set_ap_page_byte(program, 0x12, 0x003, 0xA1);
    set_ap_page_byte(program, 0x12, 0x1FF, 0xB2);
    // The low byte of the table offset is the page and the high byte is the position within it, so
    // byte 0x003 of page 0x12 is at 0x0312. Positions from 0x100 on go to the settings table with
    // the 0x100 dropped: 0x1FF becomes 0xFF12.
    EXPECT_EQ(program.ap_values.u8(0x0312), 0xA1);
    EXPECT_EQ(program.ap_settings.u8(0xFF12), 0xB2);

    copy_ap_page(program, 0x40, 0x41);
    EXPECT_EQ(tag_of(0x41), 0x40);
    EXPECT_EQ(tag_of(0x40), 0x40);
    EXPECT_EQ(tag_of(0x42), 0x42);

    ap_page_to_buffer(program, 0x07, kScratchPage);
    ap_page_to_buffer(program, 0x07, kIndexSnapshot);
    EXPECT_TRUE(compare_buffers(program, kScratchPage, kIndexSnapshot));
    // Only the very last byte changes, so a comparison that stopped short of 512 bytes would still
    // report equality.
    set_ap_page_byte(program, 0x07, 0x1FF, uint8_t(ap_page_byte(program, 0x07, 0x1FF) + 1));
    ap_page_to_buffer(program, 0x07, kScratchPage);
    EXPECT_FALSE(compare_buffers(program, kScratchPage, kIndexSnapshot));
    // The snapshot buffer was filled before the change, so page 9 receives the unaltered pattern
    // of page 7.
    buffer_to_ap_page(program, kIndexSnapshot, 0x09);
    EXPECT_EQ(tag_of(0x09), 0x07);
}

TEST_F(ApBarTest, InsertAtFiveBringsTheLastPageInAndMovesTheRestUp) {
    set_index(0x05);
    // One bookmark on the index, one below it and two at the top end, to cover each way a bookmark
    // can follow its page: 05 goes to 06, 04 stays, FF wraps to 05 and FE goes to FF.
    set_bookmark_page(program, 1, 0x05);
    set_bookmark_page(program, 2, 0x04);
    set_bookmark_page(program, 3, 0xFF);
    set_bookmark_page(program, 4, 0xFE);
    click(kInsert);
    EXPECT_EQ(tag_of(0x04), 0x04);
    EXPECT_EQ(tag_of(0x05), 0xFF);
    EXPECT_EQ(tag_of(0x06), 0x05);
    EXPECT_EQ(tag_of(0xFF), 0xFE);
    EXPECT_EQ(bookmark(1), 0x06);
    EXPECT_EQ(bookmark(2), 0x04);
    EXPECT_EQ(bookmark(3), 0x05);
    EXPECT_EQ(bookmark(4), 0xFF);
    // Bookmark 0 names the place where the page that travelled has ended up: 05 here, FF after a
    // Delete.
    EXPECT_EQ(bookmark(0), 0x05);
    EXPECT_EQ(index(), 0x05);
    EXPECT_EQ(g.ap_reload(), 2);
    EXPECT_EQ(s.changed & 1, 1);
}

TEST_F(ApBarTest, DeleteAtFiveMovesThePageToTheEndAndTheRestDown) {
    set_index(0x05);
    set_bookmark_page(program, 1, 0x05);
    set_bookmark_page(program, 2, 0x06);
    set_bookmark_page(program, 3, 0xFF);
    set_bookmark_page(program, 4, 0x04);
    click(kDelete);
    EXPECT_EQ(tag_of(0x04), 0x04);
    EXPECT_EQ(tag_of(0x05), 0x06);
    EXPECT_EQ(tag_of(0xFE), 0xFF);
    EXPECT_EQ(tag_of(0xFF), 0x05);
    // The bookmark follows the deleted page to the end instead of staying on index 05, which now
    // holds the former page 06.
    EXPECT_EQ(bookmark(1), 0xFF);
    EXPECT_EQ(bookmark(2), 0x05);
    EXPECT_EQ(bookmark(3), 0xFE);
    EXPECT_EQ(bookmark(4), 0x04);
    EXPECT_EQ(bookmark(0), 0xFF);
    EXPECT_EQ(g.ap_reload(), 2);

    // Insert at the same index undoes it, bookmarks and all but bookmark 0.
    click(kInsert);
    for (unsigned n = 0; n < 256; ++n) EXPECT_EQ(tag_of(uint8_t(n)), int(n)) << n;
    EXPECT_EQ(bookmark(1), 0x05);
    EXPECT_EQ(bookmark(3), 0xFF);
}

// At FF there is no page above the index to shift, so both buttons leave the pages alone even with
// Enable on. Bit 0 of changed is set all the same.
TEST_F(ApBarTest, InsertAndDeleteAtFFOrWithoutEnableChangeNothingButMarkTheEdit) {
    struct Case {
        uint8_t index;
        bool enabled;
        uint8_t column;
    };
    for (const Case c : {Case{0xFF, true, kInsert}, Case{0xFF, true, kDelete}, Case{0x05, false, kInsert},
                         Case{0x05, false, kDelete}}) {
        SCOPED_TRACE(testing::Message() << "index " << int(c.index) << " column " << int(c.column));
        set_index(c.index);
        set_enabled(c.enabled);
        s.changed = 0;
        // Kept as the raw word, so a change in either of its bytes would show.
        const uint16_t bookmark0 = g.bookmark(0);
        click(c.column);
        EXPECT_EQ(s.changed & 1, 1);
        EXPECT_EQ(tag_of(c.index), c.index);
        EXPECT_EQ(tag_of(0xFF), 0xFF);
        EXPECT_EQ(tag_of(0x06), 0x06);
        EXPECT_EQ(g.bookmark(0), bookmark0);
        EXPECT_EQ(g.ap_reload(), 0);
    }
}

TEST_F(ApBarTest, EightUndosBringBackThePushesNewestFirstAndTheNinthWraps) {
    set_index(0x30);
    // Eight pushes fill the ring exactly. Counting entries from 0, entry k holds the tag A0 + k.
    for (uint8_t k = 0; k < 8; ++k) {
        tag_page(0x30, uint8_t(0xA0 + k));
        undo_push(program);
    }
    // A tag that was never pushed, so the page reads A7 after the first Undo only if the click
    // really copied it in.
    tag_page(0x30, 0x55);
    for (int k = 7; k >= 0; --k) {
        click(kUndo);
        EXPECT_EQ(tag_of(0x30), 0xA0 + k);
        EXPECT_EQ(g.ap_reload(), 2);
        g.set_ap_reload(0);
    }
    // Undo consumes nothing: after entry 0 the walk goes round to entry 7 and finds A7 again.
    click(kUndo);
    EXPECT_EQ(tag_of(0x30), 0xA7);
    // Pushes made after walking back go on round the ring from there: the first takes the
    // entry just brought back, the next the oldest (A0); the other entries stay.
    tag_page(0x30, 0x66);
    // The walk stopped at entry 7, so 66 replaces A7 there and the next push puts 67 over A0 in
    // entry 0.
    undo_push(program);
    tag_page(0x30, 0x67);
    undo_push(program);
    tag_page(0x30, 0x55);
    std::vector<int> walked;
    for (int k = 0; k < 9; ++k) {
        click(kUndo);
        walked.push_back(tag_of(0x30));
    }
    // Walking back from entry 0 gives 67, then 66 from entry 7, then A6 down to A1 from entries 6
    // to 1, and the ninth step is at entry 0 again.
    EXPECT_EQ(walked, (std::vector<int>{0x67, 0x66, 0xA6, 0xA5, 0xA4, 0xA3, 0xA2, 0xA1, 0x67}));
    EXPECT_EQ(tag_of(0x2F), 0x2F) << "only the current page is written";
}

TEST_F(ApBarTest, UndoTakesOnlyPushedPagesAndNeedsEnable) {
    click(kUndo);  // nothing was pushed
    EXPECT_EQ(tag_of(0x00), 0x00);
    EXPECT_EQ(g.ap_reload(), 0);
    EXPECT_EQ(undo_position(), 0);

    tag_page(0x00, 0xC1);
    undo_push(program);
    tag_page(0x00, 0xC2);
    undo_push(program);
    tag_page(0x00, 0xC3);
    // The refused click must not move the position either, or the next Undo would skip C2 and
    // bring C1.
    set_enabled(false);
    click(kUndo);
    EXPECT_EQ(tag_of(0x00), 0xC3);
    set_enabled(true);
    click(kUndo);
    EXPECT_EQ(tag_of(0x00), 0xC2);
    click(kUndo);
    EXPECT_EQ(tag_of(0x00), 0xC1);
    // The entries before the first push were never written: no blank page is copied in.
    tag_page(0x00, 0xC4);
    click(kUndo);
    EXPECT_EQ(tag_of(0x00), 0xC4);
    // The position stays at 0 as well, so an Undo that finds an unwritten entry does not step past
    // it.
    EXPECT_EQ(undo_position(), 0);
}

TEST_F(ApBarTest, RestoreAfterAnIndexChangeDoesNothingAndAfterAnEditBringsTheSnapshotBack) {
    set_index(0x10);
    // Stepping from 10 to 11 takes the snapshot of page 11 that Restore compares with and copies
    // back later.
    click(kUp);
    const uint8_t pushes = undo_position();
    g.set_ap_reload(0);
    // The page still equals its snapshot, so Restore neither pushes nor asks for a reload;
    // otherwise repeated clicks would fill the ring with identical pages.
    click(kRestore);
    EXPECT_EQ(undo_position(), pushes);
    EXPECT_EQ(g.ap_reload(), 0);
    EXPECT_EQ(tag_of(0x11), 0x11);

    tag_page(0x11, 0xE0);  // the modules wrote their edits back
    set_enabled(false);
    click(kRestore);
    EXPECT_EQ(tag_of(0x11), 0xE0);
    set_enabled(true);
    click(kRestore);
    EXPECT_EQ(tag_of(0x11), 0x11);
    EXPECT_EQ(g.ap_reload(), 2);
    EXPECT_EQ(undo_position(), uint8_t(pushes + 1));
    // The edited page went to the ring first.
    click(kUndo);
    EXPECT_EQ(tag_of(0x11), 0xE0);
}

// The index is a byte and wraps both ways, FF up to 00 and 00 down to FF. Each step pushes the
// page being left, notes the old index in bookmark 0 and takes a snapshot of the new page.
TEST_F(ApBarTest, ArrowsStepTheIndexRoundWithOrWithoutEnable) {
    struct Case {
        uint8_t from;
        uint8_t column;
        bool enabled;
        uint8_t to;
    };
    for (const Case c : {Case{0xFF, kUp, true, 0x00}, Case{0x00, kDown, true, 0xFF},
                         Case{0x41, kUp, false, 0x42}, Case{0x41, kDown, false, 0x40}}) {
        SCOPED_TRACE(int(c.from));
        set_index(c.from);
        set_enabled(c.enabled);
        g.set_ap_reload(0);
        const uint8_t pushes = undo_position();
        click(c.column);
        EXPECT_EQ(index(), c.to);
        EXPECT_EQ(bookmark(0), c.from);
        EXPECT_EQ(g.ap_reload(), 2);
        EXPECT_EQ(undo_position(), uint8_t(pushes + 1));
        ap_page_to_buffer(program, c.to, kScratchPage);
        EXPECT_TRUE(compare_buffers(program, kScratchPage, kIndexSnapshot));
    }
    // The push was of the page left behind: Undo copies it onto the new index.
    set_enabled(true);
    // The last case stepped from 41 to 40. A ring entry is content without a page number of its
    // own, so the content of page 41 lands on page 40.
    click(kUndo);
    EXPECT_EQ(tag_of(0x40), 0x41);
}

// Fetch and Mark toggle: a click on the armed one returns to Jump and pushes the current page,
// with Enable on or off. Arming pushes nothing. Only arming Fetch depends on Enable; without it
// the bar is left in no mode.
TEST_F(ApBarTest, ModeButtons) {
    struct Case {
        uint8_t mode;
        bool enabled;
        uint8_t column;
        uint8_t result;
        bool pushes;
    };
    const std::vector<Case> cases{
        {kApJump, true, kFetch, kApFetch, false}, {kApJump, false, kFetch, kApNoMode, false},
        {kApFetch, true, kFetch, kApJump, true},  {kApFetch, false, kFetch, kApJump, true},
        {kApMark, true, kFetch, kApFetch, false}, {kApNoMode, true, kFetch, kApFetch, false},
        {kApJump, false, kMark, kApMark, false},  {kApMark, true, kMark, kApJump, true},
        {kApFetch, true, kMark, kApMark, false},  {kApNoMode, false, kJump, kApJump, false},
        {kApMark, true, kJump, kApJump, false},   {kApJump, true, kJump, kApJump, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " column " << int(c.column));
        // This assignment overwrites the Enable bit too, so set_enabled has to come after it.
        s.ap_bar_mode = c.mode;
        set_enabled(c.enabled);
        s.changed = 0;
        const uint8_t pushes = undo_position();
        click(c.column);
        EXPECT_EQ(mode(), c.result);
        EXPECT_EQ((s.ap_bar_mode & kApEnable) != 0, c.enabled);
        EXPECT_EQ(undo_position(), uint8_t(pushes + (c.pushes ? 1 : 0)));
        EXPECT_EQ(s.changed & 1, 1);
        EXPECT_EQ(g.ap_reload(), 0);
    }
    // Enable toggles its own bit and leaves the armed Mark mode in place.
    s.ap_bar_mode = kApEnable | kApMark;
    click(kEnable);
    EXPECT_EQ(s.ap_bar_mode, kApMark);
    click(kEnable);
    EXPECT_EQ(s.ap_bar_mode, kApEnable | kApMark);
}

TEST_F(ApBarTest, JumpSwapsWithThePreviousIndexAndStaysOnTheCurrentOne) {
    set_index(0x20);
    set_bookmark_page(program, 0, 0x33);
    set_bookmark_page(program, 5, 0x44);
    s.changed = 0;
    click(bookmark_column(5));
    EXPECT_EQ(index(), 0x44);
    // The old index goes to bookmark 0, so clicking that bookmark leads back and a further click
    // returns: 20 to 44 to 20. The target has to be read before bookmark 0 is overwritten, or the
    // second jump would stay on 44.
    EXPECT_EQ(bookmark(0), 0x20);
    EXPECT_EQ(g.ap_reload(), 2);
    EXPECT_EQ(undo_position(), 1);
    // Unlike the mode and edit buttons, a jump does not mark the work space as changed.
    EXPECT_EQ(s.changed, 0);
    click(bookmark_column(0));
    EXPECT_EQ(index(), 0x20);
    EXPECT_EQ(bookmark(0), 0x44);
    ap_page_to_buffer(program, 0x20, kScratchPage);
    EXPECT_TRUE(compare_buffers(program, kScratchPage, kIndexSnapshot));

    // A bookmark on the current index: a push, nothing else.
    g.set_ap_reload(0);
    set_bookmark_page(program, 7, 0x20);
    click(bookmark_column(7));
    EXPECT_EQ(index(), 0x20);
    EXPECT_EQ(bookmark(0), 0x44);
    EXPECT_EQ(g.ap_reload(), 0);
    // Two real jumps and the one onto the current index, one push each.
    EXPECT_EQ(undo_position(), 3);
}

TEST_F(ApBarTest, MarkAndFetchActOnceAndReturnToJump) {
    set_index(0x60);
    click(kMark);
    click(bookmark_column(10));
    EXPECT_EQ(bookmark(10), 0x60);
    EXPECT_EQ(mode(), kApJump);
    EXPECT_EQ(index(), 0x60);

    set_bookmark_page(program, 2, 0x02);
    click(kFetch);
    // With Fetch armed a bookmark gives its content instead of its position: page 02 is copied
    // over page 60 and the index stays.
    click(bookmark_column(2));
    EXPECT_EQ(tag_of(0x60), 0x02);
    EXPECT_EQ(tag_of(0x02), 0x02);
    EXPECT_EQ(index(), 0x60);
    EXPECT_EQ(mode(), kApJump);
    EXPECT_EQ(g.ap_reload(), 2);
    // This works because Fetch pushed the old content of page 60 before overwriting it.
    click(kUndo);
    EXPECT_EQ(tag_of(0x60), 0x60);

    // Fetch armed, then Enable off: the bookmark does nothing and Fetch stays armed.
    click(kFetch);
    // Switching Enable off does not disarm Fetch, whereas clicking Fetch with Enable already off
    // would leave no mode.
    click(kEnable);
    g.set_ap_reload(0);
    click(bookmark_column(2));
    EXPECT_EQ(tag_of(0x60), 0x60);
    EXPECT_EQ(mode(), kApFetch);
    EXPECT_EQ(g.ap_reload(), 0);
}

// In no mode a bookmark click is ignored entirely, with no jump and no push. Jump is the way out
// shown here and works without Enable.
TEST_F(ApBarTest, WithoutEnableFetchLeavesNoModeUntilJumpOrMark) {
    set_index(0x08);
    set_enabled(false);
    click(kFetch);
    ASSERT_EQ(mode(), kApNoMode);
    const uint8_t pushes = undo_position();
    click(bookmark_column(3));
    EXPECT_EQ(index(), 0x08);
    EXPECT_EQ(undo_position(), pushes);
    click(kJump);
    click(bookmark_column(3));  // "c", page 2 by default
    EXPECT_EQ(index(), 0x02);
}

// The bar as the main loop reaches it, with the mouse: the index field runs the DragEditor.
class ApBarMouseTest : public ApBarTest {
protected:
    // Adds to the tagged pages what a routed click needs: the installed UI, a visible pointer and
    // a selected work page.
    ApBarMouseTest() {
        install_ui(program);
        pointer_init(program);
        select_page(program, 1);
        s.button_state = kButtonNewPress;
        pointer_show(program);
    }
    void pass() {
        program.machine.poll();
        main_loop_pass(program);
    }
    // Press and release each get a pass of their own, so the loop sees the button go up before the
    // next press.
    void press(uint8_t column, uint8_t row) {
        mouse_at(column, row, 1);
        pass();
        mouse_at(column, row, 0);
        pass();
    }
};

TEST_F(ApBarMouseTest, IndexFieldDragsTheIndexWithoutReloadAndTheEndingClickPushesNothing) {
    set_index(0x40);
    press(15, 0);  // Enable off through the routed click
    EXPECT_EQ(s.ap_bar_mode & kApEnable, 0);
    EXPECT_EQ(s.changed & 1, 1);

    // Opening the editor does the bookkeeping of an index change once, up front: one push and the
    // old index 40 in bookmark 0. It works although Enable is off.
    press(20, 0);
    ASSERT_EQ(s.ui_state, kUiDragEditor);
    EXPECT_EQ(undo_position(), 1);
    EXPECT_EQ(bookmark(0), 0x40);
    // Cleared after the opening click so that the check below covers the motion alone.
    g.set_ap_reload(0);
    mouse_at(30, 0, 0);  // the host pointer moves; the pinned pointer reports the motion
    pass();
    const uint8_t dragged = index();
    EXPECT_GT(dragged, 0x40);
    EXPECT_EQ(g.ap_reload(), 0);

    // The closing click falls on the index field too, yet must not count as a new opening; a
    // second push or a bookmark 0 holding the dragged index would show that it did.
    press(21, 0);
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_EQ(s.drag_editor_active, 0);
    EXPECT_EQ(undo_position(), 1);
    EXPECT_EQ(bookmark(0), 0x40);
    EXPECT_EQ(index(), dragged);
    // No snapshot was taken for the new index.
    ap_page_to_buffer(program, dragged, kScratchPage);
    // Every page has its own pattern, so the buffers could match only if a snapshot of the
    // dragged-to page had been taken.
    EXPECT_FALSE(compare_buffers(program, kScratchPage, kIndexSnapshot));
}

}  // namespace
}  // namespace zun::test
