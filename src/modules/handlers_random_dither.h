#pragma once
// The random modules that pick between inputs or bits by a draw on each clock edge.

#include "shared/program.h"

namespace zun {

Ending odds(Program& p, const ModuleRecord& rec);
Ending dither(Program& p, const ModuleRecord& rec);
Ending dithzr(Program& p, const ModuleRecord& rec);
Ending ddithr(Program& p, const ModuleRecord& rec);
Ending ratiz(Program& p, const ModuleRecord& rec);

}  // namespace zun
