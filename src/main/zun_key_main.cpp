// Entry point of the MIDIATOR build. Its MIDI layer is not built yet, so it only carries its
// ConfigBlock section and ends at once.
#include "main/config_section.h"
#include "shared/data_layout.h"

int main() {
    pc::Memory memory;
    pc::Segment ds{memory, zun::kDataSegment};
    zun::load_config_section(ds);
    return 0;
}
