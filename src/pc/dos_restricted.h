#pragma once
// Which DOS calls a work space may not make: everything that creates, writes, renames or
// deletes files or directories, changes their attributes or times or the current
// directory, starts a program or ends this one, console input that waits for a key or a
// line, and every call that names a file outside the current directory (with a drive, a
// path separator or ".."). Reading files there, finding them, console output and the
// direct console input that does not wait stay open to it. Which handles it may use is
// the file services' own check (DosFiles).

#include "pc/dos_errors.h"
#include "pc/memory.h"
#include "pc/regs.h"

namespace pc {

bool refused_when_restricted(const Regs& regs, const Memory& memory);

}  // namespace pc
