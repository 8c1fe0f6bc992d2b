#pragma once
// The info name and the list pattern of the ConfigBlock, as HELP and the file list use
// them. A work space can poke both, so each is used only when it is a plain 8.3 name (a
// pattern may hold "*" and "?") whose zero byte lies within its own field: no drive, no
// path, nothing that runs on into the next field.

#include <optional>
#include <string>

namespace zun {

struct Program;

// The file HELP shows, or nothing: HELP then stays dark, as when the file is missing.
std::optional<std::string> info_file_name(Program& p);
// The pattern of the file list, or nothing: the list then holds no name.
std::optional<std::string> list_pattern(Program& p);

}  // namespace zun
