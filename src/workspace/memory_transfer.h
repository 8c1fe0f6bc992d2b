#pragma once
// A->B run: copies a 64 KB sequencer memory to another memory or to a dump file, loads a
// dump file into a memory, copies one dump file to another, or erases a memory or a file.

#include <cstdint>

#include "pc/memory.h"

namespace zun {

struct Program;

// The A->B choices (copy_source 0-6, copy_destination 0-5).
enum CopyChoice : uint8_t {
    kChoiceMemoryA = 0,
    kChoiceMemoryB = 1,
    kChoiceMemoryR = 2,
    kChoiceFileX = 3,
    kChoiceFileY = 4,
    kChoiceFileZ = 5,
    kChoiceErase = 6,
};

// Choice 0, 1 or 2 to MemoryA, MemoryB or MemoryR; any other value gives MemoryR.
pc::Segment memory_for_choice(Program& p, uint8_t choice);

// The second click on the armed A->B: the transfer of the chosen pair, the error report
// when a file call fails, then cancel_copy and the PendingCommand idle.
void execute_copy(Program& p);

}  // namespace zun
