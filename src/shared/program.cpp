/*
 * Builds the shared program object: segment views over one emulated machine, then a data segment
 * set to its starting contents.
 */
#include "shared/program.h"

#include "shared/workspace_globals.h"
#include "shared/workspace_records.h"

namespace zun {

Program::Program(pc::Clock& clock)
    : machine(clock),
      ds(machine.memory(), kDataSegment),
      ap_values(machine.memory(), kApValuesSegment),
      ap_settings(machine.memory(), kApSettingsSegment),
      memory_a(machine.memory(), kMemoryASegment),
      memory_b(machine.memory(), kMemoryBSegment),
      memory_r(machine.memory(), kMemoryRSegment) {
    init_constant_cells(ds);
    write_globals_defaults_table(ds);
    // Copies from the table written just above, so these two calls must keep their order.
    restore_globals_defaults(ds);
    clear_records(ds);
}

}  // namespace zun
