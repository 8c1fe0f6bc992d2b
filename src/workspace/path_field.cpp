/*
 * Shows the current drive and directory on page 0 and lets the user type a new one. One path
 * buffer serves both directions: line input leaves the typed text in it, change_to hands that text
 * to DOS, and show_path then overwrites it with the path now in force. The list is rebuilt last,
 * since it depends on the directory.
 */
#include "workspace/path_field.h"

#include <string>

#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "screen/screen_helpers.h"
#include "screen/text_pages.h"
#include "shared/console_calls.h"
#include "shared/dos_directory_calls.h"
#include "shared/program.h"
#include "workspace/directory_list.h"
#include "workspace/page0_variables.h"
#include "workspace/workspace_names.h"

namespace zun {

namespace {

constexpr uint16_t kPathPrefix = 3;  // "X:\"
// DOS line input counts the closing Enter, so 35 typed characters need room for 36.
constexpr uint8_t kPathRoom = kPathCells + 1;
constexpr uint8_t kShownPathAttr = 0x03, kTypedPathAttr = 0x07;

void clear_field(Program& p, uint8_t attr) {
    const TextPage page0 = page_view(p, 0);
    for (int i = 0; i < kPathCells; ++i) page0.set_cell(cell_offset(kPathRow, kPathColumn + i), 0, attr);
}

// The typed text, zero-terminated at the start of the path buffer's characters.
FarText typed_text(Program& p, const std::string& typed) {
    // In a DOS line-input buffer the characters start after two length bytes. They are already
    // there, so typed supplies only the length, and the zero goes where the text ends.
    const uint16_t at = uint16_t(kPathBuffer + 2);
    small_memories(p).set_u8(uint16_t(at + typed.size()), 0);
    return {kSmallMemoriesSegment, at};
}

void change_to(Program& p, const std::string& typed) {
    const uint8_t remembered = current_drive(p);
    const FarText text = typed_text(p, typed);
    bool change = false;
    if (!typed.empty() && typed[0] == '\\') {
        change = true;
    } else {
        // Empty input gives letter 0, which is outside A to Z, so neither drive nor directory
        // changes.
        const uint8_t letter = to_upper(typed.empty() ? 0 : uint8_t(typed[0]));
        if (letter >= 'A' && letter <= 'Z') select_drive(p, uint8_t(letter - 'A'));
        // "b:\SONGS" selects drive 1 and then changes directory; "b:" only selects the drive.
        change = typed.size() >= 3 && typed[2] == '\\';
    }
    if (change && !change_directory(p, text)) select_drive(p, remembered);
}

}  // namespace

void show_path(Program& p) {
    const pc::Segment mem = small_memories(p);
    mem.set_u8(kPathBuffer, uint8_t('A' + current_drive(p)));
    mem.set_u8(uint16_t(kPathBuffer + 1), ':');
    mem.set_u8(uint16_t(kPathBuffer + 2), '\\');
    // DOS returns the directory without drive or leading backslash, hence the prefix written
    // before it. Leaving here comes before clear_field, so the field stays, though the buffer
    // already has the new drive letter.
    if (!get_current_directory(p, {kSmallMemoriesSegment, uint16_t(kPathBuffer + kPathPrefix)})) return;
    clear_field(p, kShownPathAttr);
    const TextPage page0 = page_view(p, 0);
    for (int i = 0; i < kPathCells; ++i) {
        const uint8_t c = mem.u8(uint16_t(kPathBuffer + i));
        if (c == 0) break;
        page0.set_ch(cell_offset(kPathRow, kPathColumn + i), c);
    }
}

void path_entry(Program& p) {
    pointer_hide(p);
    clear_field(p, kTypedPathAttr);
    set_cursor_position(p, 0, kPathRow, kPathColumn);
    change_to(p, line_input(p, kPathRoom));
    show_path(p);
    list_directory(p);
    p.state.button_state = kButtonNewPress;
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
}

// Valid only after show_path, because a line input reuses this byte.
uint8_t shown_drive_letter(Program& p) { return small_memories(p).u8(kPathBuffer); }

}  // namespace zun
