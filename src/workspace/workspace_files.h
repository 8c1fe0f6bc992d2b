#pragma once
// Saving and loading a work-space file through DOS.

#include <string>
#include <string_view>

namespace zun {

struct Program;

enum class LoadResult {
    loaded,
    not_opened,  // nothing changed, `changed` included
    read_error,  // the work space has been cleared
};

// Writes the whole file under a temporary name in the target's directory, puts it on the
// disk and renames it over the target, so that at no moment is there no complete file under
// `name`, and a failed save leaves the old file as it was. With a `backup` name, an old
// file of `name` becomes the backup as well, kept under its own name meanwhile; a failure
// to make the backup is ignored. Names are DOS paths. A temporary name is refused as
// `name` or `backup`, changing no file. Reports success.
bool save_workspace(Program& p, std::string_view name, std::string_view backup = {});

// Reads and checks the whole file before any of it is used. After a read, whatever its
// outcome, `changed` is clear and the SAVE word is redrawn on the next pass.
LoadResult load_workspace(Program& p, std::string_view name);

// The temporary name a save of `target` writes first: same directory, a work-space name.
std::string temporary_name(std::string_view target);
// Whether the last name of a DOS path is one of the saves' temporary names, whatever its
// case. Such a file is one a save was writing; it is never a work space of its own.
bool is_temporary_name(std::string_view path);

}  // namespace zun
