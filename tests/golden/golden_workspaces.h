#pragma once
// The golden work spaces: each recipe builds one through the editor; together they place
// every module type. The run plays each for a number of cycles, with MIDI input arriving
// at given cycles for the input modules and the musician's clicks after given cycles.

#include <cstdint>
#include <span>
#include <vector>

#include "golden/workspace_builder.h"

namespace zun::test {

struct MidiInput {
    int cycle;  // fed before the passes that may run this cycle
    std::vector<uint8_t> bytes;
};

struct Click {
    int cycle;  // the pointer moves there after this cycle, then the button goes down and up
    int column;
    int row;
};

struct GoldenRecipe {
    const char* name;  // the work-space name, also the fixture's and the golden file's
    int cycles;
    void (*build)(WorkspaceBuilder&);
    std::vector<MidiInput> midi_in;
    std::vector<Click> clicks;  // in the order of their cycles
};

std::span<const GoldenRecipe> golden_recipes();

}  // namespace zun::test
