#pragma once
// Which DOS calls a work space may not make: everything that creates, writes, renames or
// deletes files or directories, changes their attributes or times or the current
// directory, starts a program or ends this one. Reading files, finding them and the
// console stay open to it.

#include "pc/dos_errors.h"
#include "pc/regs.h"

namespace pc {

bool refused_when_restricted(const Regs& regs);

}  // namespace pc
