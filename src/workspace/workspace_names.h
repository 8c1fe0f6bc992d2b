#pragma once
// The work-space name: taken from the command tail, shown in page 0's name field, typed by
// the user; and the line input that typing a name or a path goes through.

#include <cstdint>
#include <string>
#include <string_view>

namespace zun {

struct Program;

inline constexpr int kNameRow = 16;
inline constexpr int kNameColumn = 35;  // eight cells
inline constexpr int kNameCells = 8;

// workspace_name up to its zero byte.
std::string workspace_name(Program& p);
// Writes the name and its zero byte; refused (false) when they do not fit the 13 bytes.
bool set_workspace_name(Program& p, std::string_view name);
// A name of the "_" kind is scratch work that nothing saves without being asked.
bool is_scratch_name(Program& p);

// A plain 8.3 name with the extension ZPF.
bool is_plain_workspace_name(std::string_view name);
// A name the page-0 commands may create, replace, rename or delete: a plain work-space
// name after an optional "C:", the one drive.
bool is_workspace_file_name(std::string_view name);
// Whether two work-space file names name one file: equal but for case and a leading "C:".
bool same_workspace_file(std::string_view a, std::string_view b);

// From the first nine characters of the tail, blanks skipped, up to a "." or a zero byte,
// at most eight kept, ".ZPF" appended. An empty tail gives no name and changes nothing.
bool command_line_name(Program& p, std::string_view command_tail);

// The name's characters upper-cased into the name field, blanks from its "." (or end) on.
void show_workspace_name(Program& p);

// DOS line input into the path buffer with room for `room` bytes (Enter included), with the
// text cursor shown meanwhile. Returns the typed text. Ctrl-C meanwhile is an ordinary key.
std::string line_input(Program& p, uint8_t room);

// The name field clicked: the user types a new name, which counts as a change.
void name_entry(Program& p);

}  // namespace zun
