/*
 * Validates, stores, shows and asks for the work-space name, which is kept as zero-ended bytes in
 * the data segment. The command tail and the page-0 name field both go through set_workspace_name
 * with the extension appended, and show_workspace_name draws from the stored bytes, so a name must
 * be set before it is shown. The validity and comparison tests look only at the text they are
 * given.
 */
#include "workspace/workspace_names.h"

#include <algorithm>

#include "pc/dos_names.h"
#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "screen/screen_helpers.h"
#include "screen/text_pages.h"
#include "shared/console_calls.h"
#include "shared/program.h"
#include "shared/workspace_globals.h"
#include "workspace/page0_variables.h"

namespace zun {

namespace {

constexpr std::string_view kExtension = ".ZPF";
// One more than the eight characters kept, so a leading blank costs nothing: the tail "
// MYSONG12.ZPF" is cut to " MYSONG12" and still gives MYSONG12.ZPF.
constexpr size_t kTailLook = 9;
constexpr uint8_t kNameRoom = kNameCells + 1;
constexpr std::string_view kDrivePrefix = "C:";

std::string_view without_drive(std::string_view name) {
    if (name.size() >= 2 && pc::dos_upper(name[0]) == kDrivePrefix[0] && name[1] == kDrivePrefix[1])
        return name.substr(2);
    return name;
}

}  // namespace

bool is_plain_workspace_name(std::string_view name) {
    // The size test must precede the substr, whose start would otherwise wrap below zero; it also
    // refuses a bare ".ZPF".
    return pc::is_plain_dos_name(name) && name.size() > kExtension.size() &&
           pc::dos_upper(name.substr(name.size() - kExtension.size())) == kExtension;
}

bool is_workspace_file_name(std::string_view name) { return is_plain_workspace_name(without_drive(name)); }

bool same_workspace_file(std::string_view a, std::string_view b) {
    return pc::dos_upper(without_drive(a)) == pc::dos_upper(without_drive(b));
}

std::string workspace_name(Program& p) {
    std::string name;
    for (uint16_t i = 0; i < kWorkspaceNameBytes; ++i) {
        const uint8_t c = p.ds.u8(uint16_t(globals::workspace_name + i));
        if (c == 0) break;
        name.push_back(char(c));
    }
    return name;
}

bool set_workspace_name(Program& p, std::string_view name) {
    // Strictly less, to keep a byte for the zero: eight characters and ".ZPF" make 12 and fit the
    // 13 bytes.
    if (name.size() >= kWorkspaceNameBytes) return false;
    for (size_t i = 0; i < name.size(); ++i)
        p.ds.set_u8(uint16_t(globals::workspace_name + i), uint8_t(name[i]));
    p.ds.set_u8(uint16_t(globals::workspace_name + name.size()), 0);
    return true;
}

bool is_scratch_name(Program& p) { return p.ds.u8(globals::workspace_name) == '_'; }

bool command_line_name(Program& p, std::string_view command_tail) {
    if (command_tail.empty()) return false;
    std::string name;
    for (const char c : command_tail.substr(0, kTailLook)) {
        if (c == '.' || c == '\0') break;
        if (c != ' ' && name.size() < size_t(kNameCells)) name.push_back(c);
    }
    set_workspace_name(p, name + std::string(kExtension));
    return true;
}

void show_workspace_name(Program& p) {
    const TextPage page0 = page_view(p, 0);
    bool ended = false;
    for (int i = 0; i < kNameCells; ++i) {
        const uint8_t c = p.ds.u8(uint16_t(globals::workspace_name + i));
        ended = ended || c == '.' || c == 0;
        page0.set_ch(cell_offset(kNameRow, kNameColumn + i), ended ? uint8_t(' ') : to_upper(c));
    }
}

std::string line_input(Program& p, uint8_t room) {
    const pc::Segment mem = small_memories(p);
    mem.set_u8(kPathBuffer, room);
    mem.set_u8(uint16_t(kPathBuffer + 1), 0);
    set_cursor_shape(p, kCursorUnderline);
    set_line_input_active(p, true);
    buffered_input(p, {kSmallMemoriesSegment, kPathBuffer});
    set_line_input_active(p, false);
    set_cursor_shape(p, kCursorHidden);
    // DOS buffered input keeps the room in byte 0, the typed count in byte 1 and the text from
    // byte 2. The room includes Enter, so at most room - 1 characters are taken.
    const uint8_t count = std::min<uint8_t>(mem.u8(uint16_t(kPathBuffer + 1)), uint8_t(room - 1));
    std::string typed;
    for (uint16_t i = 0; i < count; ++i) typed.push_back(char(mem.u8(uint16_t(kPathBuffer + 2 + i))));
    return typed;
}

void name_entry(Program& p) {
    pointer_hide(p);
    p.state.changed = 1;
    set_cursor_position(p, 0, kNameRow, kNameColumn);
    const TextPage page0 = page_view(p, 0);
    for (int i = 0; i < kNameCells; ++i) page0.set_ch(cell_offset(kNameRow, kNameColumn + i), ' ');
    const std::string typed = line_input(p, kNameRoom);
    std::string name;
    for (const char c : typed) {
        // Ends at the first blank or control character, where the command tail skips blanks: "MY
        // SONG" becomes MY.ZPF here but MYSONG.ZPF there. The cast keeps characters above 0x7F
        // from comparing as negative and ending the name.
        if (uint8_t(c) < '!' || name.size() == size_t(kNameCells)) break;
        name.push_back(c);
    }
    set_workspace_name(p, name + std::string(kExtension));
    show_workspace_name(p);
    p.state.changed_shown = kSaveMarkerAfterNameEntry;
    p.state.button_state = kButtonNewPress;
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
    p.state.command_countdown = 2;
}

}  // namespace zun
