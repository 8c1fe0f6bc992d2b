// Entry point of the main program; the build is chosen by the ConfigBlock section linked in.
#include "main/config_section.h"
#include "shared/data_layout.h"

int main() {
    pc::Memory memory;
    pc::Segment ds{memory, zun::kDataSegment};
    zun::load_config_section(ds);
    return 0;
}
