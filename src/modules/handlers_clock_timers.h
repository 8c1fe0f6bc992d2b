#pragma once
// The timer modules, which turn a strobe into a delayed pulse of a given length; bound to
// their slots with the clocks.

#include "shared/program.h"

namespace zun {

Ending ltimel(Program& p, const ModuleRecord& rec);
Ending ctimer(Program& p, const ModuleRecord& rec);
Ending atimer(Program& p, const ModuleRecord& rec);
Ending stimer(Program& p, const ModuleRecord& rec);

}  // namespace zun
