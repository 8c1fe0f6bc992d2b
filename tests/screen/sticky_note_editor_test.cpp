// The sticky notes: the countdown from a click to the pass that opens the editor, and the
// editor itself driven by scripted keys and mouse states that arrive at the machine's poll
// points while it waits.

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "modules/click_protocol.h"
#include "pc/bios_keyboard.h"
#include "pc/bios_video.h"
#include "pc/mouse_driver.h"
#include "screen/pointer_state.h"
#include "screen/sticky_note_state.h"
#include "shared/button_look.h"
#include "shared/sticky_note_memory.h"
#include "support/module_program_fixture.h"

namespace zun {
namespace {

constexpr uint8_t kStikya = 0xB0, kStikyc = 0xB2;
constexpr uint16_t kLeft = 0x4B00, kRight = 0x4D00, kUp = 0x4800, kHome = 0x4700, kEnd = 0x4F00,
                   kDel = 0x5300, kAltC = 0x2E00, kIns = 0x5200, kBackspace = 0x0E08, kEnter = 0x1C0D,
                   kEsc = 0x011B;

// A key, or else a mouse state as the mouse event handler leaves it, or else reports that the
// host hands to the mouse driver at once (buttons 1 press, 0 release; `whole`: both).
struct Step {
    uint16_t key = 0;
    uint8_t button = 0;
    uint8_t column = 0;
    uint8_t row = 0;
    bool host = false;
    bool whole = false;
};
Step key(uint16_t k) { return {k}; }
Step chr(char c) { return {uint16_t(uint8_t(c))}; }
Step press(int column, int row) { return {0, 0x81, uint8_t(column), uint8_t(row)}; }
Step release(int column, int row) { return {0, 0x80, uint8_t(column), uint8_t(row)}; }
Step host_release(int column, int row) { return {0, 0, uint8_t(column), uint8_t(row), true}; }
Step host_whole_click(int column, int row) { return {0, 1, uint8_t(column), uint8_t(row), true, true}; }

constexpr uint16_t kEditorState = kStickyNoteTable + 36;
constexpr uint16_t kEditorRows = kEditorState + 14;

class StickyNotes : public test::ModuleProgramTest {
protected:
    StickyNotes() : ModuleProgramTest({.families = {speaker_pad_note_handlers()}}) {
        for (uint16_t i = 0; i < 48; ++i) notes.set_u16(uint16_t(2 * i), kStickyDefaultPosition);
        notes.fill(kStickyTextsStart, kStickyTextsEnd - kStickyTextsStart, ' ');
        program.state.current_page = 1;
        program.state.page_segment_now = page_segment(1);
        for (uint16_t at = 0; at < 4000; at += 2) page.set_u16(at, uint16_t(0x0700 | (at / 2 % 64 + 0x30)));
        program.part<PointerState>().cursor_cell = 2 * 80 + 2 * 10;  // the soft cursor off the notes' boxes
        program.part<PointerState>().saved_cursor_cell = page.u16(program.part<PointerState>().cursor_cell);
    }

    // Clicks the note's pad and runs the passes up to the one in which the editor closes;
    // the script feeds one step per poll and ends with a press outside every box.
    void edit(const ModuleRecord& rec, std::deque<Step> steps) {
        const int slot = *slot_number(TypeDescriptor(program.ds, rec.descriptor()).click_slot());
        ASSERT_TRUE(program.part<ClickHandlers>().handler[size_t(slot)](program, rec).finished);
        cycle();
        ASSERT_EQ(rec.output(), 1);
        EXPECT_TRUE(lit(rec, 0, 0)) << "the lamp is on while the note is pending";
        steps.push_back(press(0, 24));
        script = std::move(steps);
        notes.set_u16(kEditorRows, 0);
        cycle();
        EXPECT_TRUE(script.empty()) << "the editor closed before its script ended";
        script.clear();
    }
    // Steps begin once the editor has set itself up, as a press before that is not one it sees.
    void feed() {
        if (notes.u16(kEditorRows) == 0) return;
        if (script.empty()) {
            if (++idle_feeds > 1000) throw std::runtime_error("the editor waits for a step never made");
            return;
        }
        const Step s = script.front();
        script.pop_front();
        program.machine.note_event();  // the editor's wait returns and sees this step alone
        if (s.key) {
            keyboard.push_key(s.key);
            return;
        }
        if (s.host) {
            mouse->host_mouse(s.column, s.row, s.button);
            if (s.whole) mouse->host_mouse(s.column, s.row, 0);
            return;
        }
        program.state.button_state = s.button;
        program.state.cell_column = s.column;
        program.state.cell_row = s.row;
        if (on_box_shown && s.button == 0x81 && script.empty()) on_box_shown();
    }

    // A mouse driver whose events reach a handler that keeps the button state as the
    // editor's own handler does.
    void use_mouse_driver() {
        mouse = std::make_unique<pc::MouseDriver>(program.machine);
        RuntimeState& st = program.state;
        const pc::FarPtr handler = program.machine.register_handler("test_pointer", [&st](pc::Regs& r) {
            const uint8_t b = uint8_t(r.bx | ((r.ax & 0x14) ? kButtonNewPress : 0));
            st.button_state = uint8_t(b | (st.button_state & kButtonNewPress));
            st.cell_column = uint8_t(r.cx / 8);
            st.cell_row = uint8_t(r.dx / 8);
        });
        pc::Regs r;
        r.ax = 0x0C;
        r.cx = 0x1F;
        r.dx = handler.offset;
        r.es = handler.segment;
        program.machine.int86(pc::kMouseInterrupt, r);
        st.button_state = kButtonNewPress;
    }

    std::string text(int size, int instance = 0) {
        std::string t;
        const StickyNoteSize& n = kStickyNoteSizes[size_t(size)];
        for (int i = 0; i < n.text_bytes; ++i)
            t += char(notes.u8(uint16_t(n.texts + n.text_bytes * instance + i)));
        return t;
    }
    void set_text(int size, const std::string& t, int instance = 0) {
        const StickyNoteSize& n = kStickyNoteSizes[size_t(size)];
        for (size_t i = 0; i < t.size(); ++i)
            notes.set_u8(uint16_t(n.texts + n.text_bytes * instance + i), uint8_t(t[i]));
    }
    static std::string blank_with(int size, int at, const std::string& s) {
        std::string t(size_t(66 * (size + 1)), ' ');
        t.replace(size_t(at), s.size(), s);
        return t;
    }
    std::string page_bytes() {
        std::string all;
        for (uint16_t at = 0; at < 4000; ++at) all += char(page.u8(at));
        return all;
    }
    uint16_t screen(int row, int column) { return page.u16(uint16_t(row * 160 + column * 2)); }

    pc::Segment notes{program.machine.memory(), uint16_t(kSmallMemoriesSegment + kStickyNoteMemory / 16)};
    pc::Segment page{program.machine.memory(), page_segment(1)};
    pc::BiosKeyboard keyboard{program.machine};
    pc::BiosVideo video{program.machine};
    std::deque<Step> script;
    std::function<void()> on_box_shown;  // runs at the closing press, while the box is up
    int idle_feeds = 0;
    std::unique_ptr<pc::MouseDriver> mouse;
    pc::Registration hook = program.machine.add_poll_hook([this] { feed(); });
};

TEST_F(StickyNotes, ClickOpensInTheSecondPassAndClosingRestoresThePage) {
    const ModuleRecord rec = place(kStikyc);
    set_text(2, "note");
    const std::string before = page_bytes();
    on_box_shown = [&] {
        EXPECT_EQ(screen(0, 4), 0x6F00 | 'n') << "line 0 of the text at the default position";
        EXPECT_EQ(screen(5, 36), 0x6F20);
        EXPECT_EQ(screen(6, 4), before[6 * 160 + 8] | before[6 * 160 + 9] << 8) << "six rows only";
        EXPECT_EQ(program.state.sticky_edit_active, 1);
        EXPECT_EQ(video.cursor_row(1), 0);
        EXPECT_EQ(video.cursor_column(1), 8) << "just after the last non-blank character";
        EXPECT_EQ(video.cursor_shape(), 0x0607) << "insert mode";
    };
    program.state.button_state = 0x81;  // the click on the pad, not yet released
    edit(rec, {release(5, 5), key(kEsc)});
    EXPECT_EQ(rec.word(1), kStickyNoteTable + 24);
    EXPECT_EQ(rec.output(), 0);
    EXPECT_EQ(program.state.sticky_edit_active, 0);
    EXPECT_EQ(program.state.button_state & 0x80, 0) << "the closing click is not seen again";
    EXPECT_FALSE(lit(rec, 0, 0));
    EXPECT_TRUE(video.cursor_hidden());
    EXPECT_TRUE(page_bytes() == before) << "the cells under the box are back";
    EXPECT_EQ(notes.u16(kEditorState + 2), 0x0040) << "the open note's position word offset";
    EXPECT_EQ(text(2).substr(0, 5), "note ") << "Esc neither closes nor types";
}

TEST_F(StickyNotes, KeysEditTheNoteAsOneRun) {
    const std::string full = [] {
        std::string t;
        for (int i = 0; i < 66; ++i) t += char('a' + i % 26);
        return t;
    }();
    struct Case {
        const char* what;
        std::string start;
        std::deque<Step> keys;
        std::string expected;
    };
    // clang-format off
    const Case cases[] = {
        {"blank opens at the top left", "", {chr('X')}, blank_with(0, 0, "X")},
        {"opens after the text", "abcde", {chr('X')}, blank_with(0, 0, "abcdeX")},
        {"typing past column 32 goes on below", blank_with(0, 31, "q"), {chr('X'), chr('Y')},
         blank_with(0, 31, "qXY")},
        {"the last cell wraps to the first", blank_with(0, 64, "q"), {key(kIns), chr('X'), chr('Y')},
         blank_with(0, 0, "Y").substr(0, 64) + "qX"},
        {"insert drops the last character", full, {chr('X')}, "X" + full.substr(0, 65)},
        {"backspace at the top left blanks the last cell", full, {key(kHome), key(kBackspace)},
         full.substr(0, 65) + " "},
        {"delete pulls the rest back", "abcdef", {key(kHome), key(kRight), key(kDel)}, blank_with(0, 0, "acdef")},
        {"left from the start and up wrap", "", {key(kIns), key(kLeft), chr('X'), key(kHome), key(kUp), chr('Y')},
         blank_with(0, 33, "Y").substr(0, 65) + "X"},
        {"enter starts the next line", "abc", {key(kEnter), chr('X')}, blank_with(0, 33, "X").replace(0, 3, "abc")},
        {"end after editing", "ab", {key(kHome), key(kEnd), chr('X')}, blank_with(0, 0, "abX")},
        {"alt-c clears", full, {key(kAltC), chr('X')}, blank_with(0, 0, "X")},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program.part<StickyNoteState>().insert_mode = 1;
        const ModuleRecord rec = place(kStikya);
        set_text(0, c.start, rec.instance());
        edit(rec, c.keys);
        EXPECT_EQ(text(0, rec.instance()), c.expected);
    }
}

TEST_F(StickyNotes, OnlyTypingMarksTheWorkSpaceChanged) {
    const ModuleRecord rec = place(kStikya);
    set_text(0, "abc");
    edit(rec, {key(kDel), key(kHome), key(kDel), key(kAltC)});
    EXPECT_EQ(program.state.changed, 0);
    edit(rec, {chr('z')});
    EXPECT_EQ(program.state.changed, 1);
}

TEST_F(StickyNotes, DraggingStopsAtThePageEdgesAndStoresThePosition) {
    const ModuleRecord rec = place(kStikyc);
    const std::string before = page_bytes();
    edit(rec, {press(6, 1), press(79, 24), release(79, 24), chr('X')});
    EXPECT_TRUE(page_bytes() == before) << "both the old and the new place are restored";
    EXPECT_EQ(notes.u16(kStickyNoteSizes[2].positions), 0x132F) << "row 19, column 47";
    EXPECT_EQ(program.state.changed, 1);
    EXPECT_EQ(text(2).substr(33, 4), "  X ") << "the text cursor went to the grabbed cell";
}

TEST_F(StickyNotes, PressInsideWithoutMovingPutsTheCursorThere) {
    const ModuleRecord rec = place(kStikya);
    edit(rec, {press(10, 1), release(10, 1), chr('X')});
    EXPECT_EQ(notes.u16(kStickyNoteSizes[0].positions), kStickyDefaultPosition);
    EXPECT_EQ(text(0), blank_with(0, 33 + 6, "X"));
}

// Through a mouse driver, with a handler that keeps the state as the editor's own does: a
// click inside the box reported whole ends its move loop, and the editor goes on.
TEST_F(StickyNotes, AWholeClickInsideTheBoxIsTakenAndReleased) {
    use_mouse_driver();
    mouse->host_mouse(3, 3, 1);  // the click on the pad, not yet released
    EXPECT_EQ(look_at_buttons(program), 0x81);
    program.state.button_state = 0x01;

    const ModuleRecord rec = place(kStikya);
    edit(rec, {host_release(3, 3), host_whole_click(10, 1), chr('X')});
    EXPECT_EQ(notes.u16(kStickyNoteSizes[0].positions), kStickyDefaultPosition);
    EXPECT_EQ(text(0), blank_with(0, 33 + 6, "X"));
}

// A pad click that came whole was released before the editor opened: the editor's first
// click counts, as it does when the button is still down at the opening.
TEST_F(StickyNotes, AfterAPadClickReleasedBeforeTheOpeningTheFirstClickCounts) {
    use_mouse_driver();
    mouse->host_mouse(3, 3, 1);
    mouse->host_mouse(3, 3, 0);
    EXPECT_EQ(look_at_buttons(program), 0x81);
    program.state.button_state = 0x01;
    program.machine.poll();
    ASSERT_EQ(program.state.button_state, kButtonNewPress);

    const ModuleRecord rec = place(kStikya);
    edit(rec, {host_whole_click(10, 1), chr('X')});
    EXPECT_EQ(text(0), blank_with(0, 33 + 6, "X"));
}

TEST_F(StickyNotes, ADamagedPositionIsKeptOnThePage) {
    const ModuleRecord rec = place(kStikyc);
    notes.set_u16(kStickyNoteSizes[2].positions, 0xFFFF);
    on_box_shown = [&] { EXPECT_EQ(screen(19, 47) >> 8, 0x6F); };
    edit(rec, {});
    EXPECT_EQ(notes.u16(kStickyNoteSizes[2].positions), 0xFFFF) << "only a move stores a position";
}

TEST_F(StickyNotes, APendingNoteNeverClickedClosesWithoutOpening) {
    const ModuleRecord rec = place(kStikya);
    rec.set_output(1);  // as a damaged file may hold: word 1 still names no note
    const std::string before = page_bytes();
    cycle();
    EXPECT_EQ(rec.output(), 0);
    EXPECT_TRUE(page_bytes() == before);
}

TEST_F(StickyNotes, InsToggleSetsTheCursorShape) {
    const ModuleRecord rec = place(kStikya);
    uint16_t shape = 0;
    on_box_shown = [&] { shape = video.cursor_shape(); };
    edit(rec, {key(kIns)});
    EXPECT_EQ(shape, 0x0407) << "overwrite mode";
    edit(rec, {chr('a'), key(kHome), chr('b')});
    EXPECT_EQ(text(0).substr(0, 2), "b ") << "overwrite stays for the next opening";
}

}  // namespace
}  // namespace zun
