#include "main/config_section.h"

namespace zun {

void load_config_section(pc::Segment ds) {
    // Volatile, so that the compiler never replaces the bytes by the initialiser it can see:
    // the setup utility may have changed them in the file.
    const volatile uint8_t* src = config_section.data();
    for (uint16_t i = 0; i < kConfigBlockSize; ++i) ds.set_u8(uint16_t(kConfigBlock + i), src[i]);
}

}  // namespace zun
