/*
 * Joins the box tables of all families into one list and looks up a box by its type code. The
 * search is linear, in the order of the list and then of each family's table, so the first match
 * wins. box_of() relies on find_box() and turns its nullptr into an exception.
 */
#include "modules/box_families.h"

#include <array>
#include <stdexcept>
#include <string>

namespace zun {
namespace {

// Holds functions, not spans, so no family's table is fetched until a search calls boxes().
const std::array<BoxFamily, 19> kFamilies = {{
    {"alpha", alpha_boxes},
    {"clock", clock_boxes},
    {"counter", counter_boxes},
    {"chord", chord_boxes},
    {"switch_sequencer", switch_sequencer_boxes},
    {"memory_sequencer", memory_sequencer_boxes},
    {"system", system_boxes},
    {"autoprogrammed", autoprogrammed_boxes},
    {"envelope", envelope_boxes},
    {"note_output", note_output_boxes},
    {"controller_output", controller_output_boxes},
    {"midi_input", midi_input_boxes},
    {"speaker_pad_note", speaker_pad_note_boxes},
    {"random", random_boxes},
    {"note_math", note_math_boxes},
    {"logic_arithmetic", logic_arithmetic_boxes},
    {"display", display_boxes},
    {"stateful_logic", stateful_logic_boxes},
    {"random_walk", random_walk_boxes},
}};

}  // namespace

std::span<const BoxFamily> box_families() { return kFamilies; }

// The result points into the family's own table, not into the temporary span.
const ModuleBox* find_box(uint8_t code) {
    for (const BoxFamily& family : kFamilies)
        for (const ModuleBox& box : family.boxes())
            if (box.code == code) return &box;
    return nullptr;
}

const ModuleBox& box_of(uint8_t code) {
    if (const ModuleBox* box = find_box(code)) return *box;
    throw std::logic_error("no box for type code " + std::to_string(code));
}

}  // namespace zun
