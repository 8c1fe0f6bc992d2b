#pragma once
// Which DOS calls a work space may not make: everything that creates, writes, renames or
// deletes files or directories, changes their attributes or times or the current
// directory, starts a program or ends this one, and every call that names a file outside
// the current directory (with a drive, a path separator or ".."). Reading files there,
// finding them and the console stay open to it.

#include "pc/dos_errors.h"
#include "pc/memory.h"
#include "pc/regs.h"

namespace pc {

bool refused_when_restricted(const Regs& regs, const Memory& memory);

}  // namespace pc
