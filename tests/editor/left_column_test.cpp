// The left column's command buttons clicked through the main loop.
#include "panel_fixture.h"
#include "screen/pending_command.h"
#include "screen/pending_state.h"

namespace zun::test {
namespace {

using LeftColumnTest = PanelTest;

TEST_F(LeftColumnTest, EscapeWithNothingArmedChangesNothingVisible) {
    // The pass runs before the snapshot, so whatever it draws for the new pointer position is
    // already in both copies and only the effect of the escape can make them differ.
    mouse_at(40, 12);
    pass();
    const auto before = all_pages();
    escape_command(program);
    EXPECT_EQ(all_pages(), before);
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_EQ(program.part<PendingCommand>().cancel_routine, CancelRoutine::null_command);
}

TEST_F(LeftColumnTest, DeleteArmsOnAllPagesAndEscapeCancelsIt) {
    click(0, kRowDel);
    EXPECT_EQ(s.ui_state, kUiDeleteArmed);
    EXPECT_EQ(program.part<PendingCommand>().cancel_routine, CancelRoutine::cancel_delete);
    // Each text page is checked separately, since the lit cells must be there whichever page is
    // shown next.
    for (uint8_t n = 0; n < pc::kTextPages; ++n)
        for (int c = 0; c < 3; ++c) EXPECT_TRUE(lit(n, kRowDel, c)) << int(n);
    EXPECT_EQ(g.hold() & kHoldCommand, 0);  // DEL takes no command hold

    click(1, kRowEsc);
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_EQ(program.part<PendingCommand>().cancel_routine, CancelRoutine::null_command);
    for (uint8_t n = 0; n < pc::kTextPages; ++n) EXPECT_FALSE(lit(n, kRowDel, 1)) << int(n);
}

TEST_F(LeftColumnTest, WithQuitArmedOnlySabEscAndPageButtonsWork) {
    // The test's cancel routine leaves a mark where nothing else writes.
    install_cancel_routine(program, CancelRoutine::cancel_quit,
                           [](Program& q) { page_view(q, 5).set_ch(cell_offset(20, 60), 'Q'); });
    arm_pending_command(program, kUiQuitArmed, CancelRoutine::cancel_quit);
    // Taken before the ignored clicks: HLT would change the hold byte, and the cells in rows 17
    // and 24 would toggle bits in a mute word.
    const uint16_t words[2] = {g.mute_word(0), g.mute_word(1)};
    const uint8_t hold = g.hold();

    click(0, kRowDel);
    click(0, kRowHlt);
    click(0, kRowAno);
    click(0, 17);
    click(2, 24);
    EXPECT_EQ(s.ui_state, kUiQuitArmed);
    EXPECT_EQ(g.hold(), hold);
    EXPECT_EQ(g.mute_word(0), words[0]);
    EXPECT_EQ(g.mute_word(1), words[1]);
    EXPECT_FALSE(lit(1, kRowDel, 0));
    EXPECT_TRUE(midi().queued.empty());
    EXPECT_EQ(midi().notes_off, 0) << "ANO ran";

    // The set goes from 0 to 2 although quit is still armed, so this click must neither be dropped
    // nor cancel the command.
    click(1, kRowSab);  // A/B still switches
    EXPECT_EQ(g.mute_set(), 2);
    show(3);
    EXPECT_EQ(s.current_page, 3);
    click(0, kRowEsc);
    // Page 3 is on display, so a mark on page 5 can only come from the installed routine, which
    // shows that ESC ran it before the state went idle.
    EXPECT_EQ(page(5).ch(cell_offset(20, 60)), 'Q');
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_EQ(program.part<PendingCommand>().cancel_routine, CancelRoutine::null_command);
}

TEST_F(LeftColumnTest, HaltTwiceStopsAndRestartsAllPorts) {
    // Any value other than 1 will do here; it makes the 1 expected after the restart a real
    // change.
    s.measure_countdown = 9;
    click(0, kRowHlt);
    EXPECT_TRUE(g.hold() & kHoldHalt);
    EXPECT_EQ(midi().flushes, 1);
    EXPECT_EQ(midi().queued, (std::vector<QueuedByte>{{-1, 0xFC}}));
    for (uint8_t n = 0; n < pc::kTextPages; ++n) EXPECT_TRUE(lit(n, kRowHlt, 0)) << int(n);

    click(0, kRowHlt);
    EXPECT_FALSE(g.hold() & kHoldHalt);
    // The queue keeps its earlier byte, so MIDI Stop (FC) is still ahead of Start (FA). The flush
    // count stays at 1 because only the halt flushes.
    EXPECT_EQ(midi().queued, (std::vector<QueuedByte>{{-1, 0xFC}, {-1, 0xFA}}));
    EXPECT_EQ(midi().flushes, 1);
    EXPECT_EQ(s.measure_countdown, 1);  // the next cycle starts a measure
    for (uint8_t n = 0; n < pc::kTextPages; ++n) EXPECT_FALSE(lit(n, kRowHlt, 2)) << int(n);
}

TEST_F(LeftColumnTest, AllNotesOffGoesThroughTheMidiLayer) {
    click(2, kRowAno);
    EXPECT_EQ(midi().notes_off, 1);
    EXPECT_EQ(s.ui_state, kUiIdle);
}

// Rows 17 to 24 each hold a pair of bits, the lower one being 2 * (row - 17). Column 0 toggles the
// lower bit, column 2 the upper and column 1 both. Row 23, column 2 gives bit 13, or 0x2000; row
// 20, column 1 gives bits 6 and 7, or 0x00C0.
TEST_F(LeftColumnTest, MuteSwitchesToggleTheSelectedSet) {
    struct Case {
        uint16_t mute_set;
        uint8_t column, row;
        uint16_t set_a_toggled, set_b_toggled;
    };
    // clang-format off
    const Case cases[] = {
        {2, 1, 20, 0x0000, 0x00C0},  // pair 6:7 of set B
        {0, 0, 17, 0x0001, 0x0000},
        {0, 2, 17, 0x0002, 0x0000},
        {0, 1, 24, 0xC000, 0x0000},
        {2, 2, 23, 0x0000, 0x2000},
    };
    // clang-format on
    for (const Case& c : cases) {
        g.set_u16(globals::mute_set, c.mute_set);
        // Both words are reloaded for each case so toggles don't add up. The patterns mix set and
        // clear bits: 0x5678 ^ 0x00C0 is 0x56B8, where bit 6 goes off and bit 7 comes on.
        g.set_mute_word(0, 0x1234);
        g.set_mute_word(1, 0x5678);
        s.changed = 0;
        click(c.column, c.row);
        EXPECT_EQ(g.mute_word(0), 0x1234 ^ c.set_a_toggled) << int(c.row) << ":" << int(c.column);
        EXPECT_EQ(g.mute_word(1), 0x5678 ^ c.set_b_toggled) << int(c.row) << ":" << int(c.column);
        EXPECT_EQ(s.changed, 0);
    }
}

TEST_F(LeftColumnTest, SoloExchangesTheSetsAndTwiceRestoresThem) {
    // Four different values prove the pairing: word 0 trades with word 2 and word 1 with word 3.
    const uint16_t words[4] = {0x1111, 0x2222, 0x3333, 0x4444};
    for (int i = 0; i < 4; ++i) g.set_mute_word(i, words[i]);
    g.set_u8(globals::mute_flags, 0x00);
    click(0, kRowSab);
    EXPECT_EQ(g.mute_word(0), 0x3333);
    EXPECT_EQ(g.mute_word(1), 0x4444);
    EXPECT_EQ(g.mute_word(2), 0x1111);
    EXPECT_EQ(g.mute_word(3), 0x2222);
    EXPECT_EQ(g.mute_flags() & 1, 1);
    // The first cell is lit while the sets are in their normal places and dark while they are
    // exchanged, the reverse of the flag bit.
    for (uint8_t n = 0; n < pc::kTextPages; ++n) EXPECT_FALSE(lit(n, kRowSab, 0)) << int(n);

    click(0, kRowSab);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.mute_word(i), words[i]) << i;
    EXPECT_EQ(g.mute_flags() & 1, 0);
    for (uint8_t n = 0; n < pc::kTextPages; ++n) EXPECT_TRUE(lit(n, kRowSab, 0)) << int(n);
}

// A letter doesn't select its own set: a click on either one flips between 0 and 2, so clicking
// the letter already lit leaves that set.
TEST_F(LeftColumnTest, EitherLetterSwitchesBetweenSetsAAndB) {
    g.set_u16(globals::mute_set, 0);
    click(2, kRowSab);
    EXPECT_EQ(g.mute_set(), 2);
    for (uint8_t n = 0; n < pc::kTextPages; ++n) {
        EXPECT_FALSE(lit(n, kRowSab, 1)) << int(n);
        EXPECT_TRUE(lit(n, kRowSab, 2)) << int(n);
    }
    click(2, kRowSab);
    EXPECT_EQ(g.mute_set(), 0);
    click(1, kRowSab);
    EXPECT_EQ(g.mute_set(), 2);
    click(1, kRowSab);
    EXPECT_EQ(g.mute_set(), 0);
    EXPECT_TRUE(lit(4, kRowSab, 1));
    EXPECT_FALSE(lit(4, kRowSab, 2));
}

}  // namespace
}  // namespace zun::test
