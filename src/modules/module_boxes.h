#pragma once
// The boxes of every module type, one table per family.

#include <span>

#include "modules/module_box.h"

namespace zun {

std::span<const ModuleBox> alpha_boxes();  // global control module
std::span<const ModuleBox> clock_boxes();  // clock and timer modules
std::span<const ModuleBox> counter_boxes();
std::span<const ModuleBox> chord_boxes();
std::span<const ModuleBox> switch_sequencer_boxes();
std::span<const ModuleBox> memory_sequencer_boxes();  // and rhythm outputs
std::span<const ModuleBox> system_boxes();
std::span<const ModuleBox> autoprogrammed_boxes();  // autoprogrammed value modules
std::span<const ModuleBox> envelope_boxes();        // envelope and slew modules
std::span<const ModuleBox> note_output_boxes();
std::span<const ModuleBox> controller_output_boxes();  // controller and program outputs
std::span<const ModuleBox> midi_input_boxes();         // MIDI input, system exclusive, real time
std::span<const ModuleBox> speaker_pad_note_boxes();   // speaker, push pads, sticky notes
std::span<const ModuleBox> random_boxes();
std::span<const ModuleBox> note_math_boxes();
std::span<const ModuleBox> logic_arithmetic_boxes();
std::span<const ModuleBox> display_boxes();  // display readouts and meters
std::span<const ModuleBox> stateful_logic_boxes();
std::span<const ModuleBox> random_walk_boxes();  // random walk and seeded random

}  // namespace zun
