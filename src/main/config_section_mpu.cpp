// The section of the MPU-401 build. "used" and "retain" keep it through --gc-sections even
// where no code refers to it.
#include "main/config_section.h"

namespace zun {

[[gnu::section(".zuncfg"), gnu::used, gnu::retain]] constinit ConfigImage config_section =
    shipped_config_block(Build::mpu);

}  // namespace zun
