#include "modules/box_families.h"

#include <array>

namespace zun {

// A family whose table file is not in the tree yet (the build tells which) has no boxes.
#ifdef ZUN_NO_BOXES_ALPHA
std::span<const ModuleBox> alpha_boxes() { return {}; }
static constexpr bool kHaveAlpha = false;
#else
static constexpr bool kHaveAlpha = true;
#endif
#ifdef ZUN_NO_BOXES_CLOCK
std::span<const ModuleBox> clock_boxes() { return {}; }
static constexpr bool kHaveClock = false;
#else
static constexpr bool kHaveClock = true;
#endif
#ifdef ZUN_NO_BOXES_COUNTER
std::span<const ModuleBox> counter_boxes() { return {}; }
static constexpr bool kHaveCounter = false;
#else
static constexpr bool kHaveCounter = true;
#endif
#ifdef ZUN_NO_BOXES_CHORD
std::span<const ModuleBox> chord_boxes() { return {}; }
static constexpr bool kHaveChord = false;
#else
static constexpr bool kHaveChord = true;
#endif
#ifdef ZUN_NO_BOXES_SWITCH_SEQUENCER
std::span<const ModuleBox> switch_sequencer_boxes() { return {}; }
static constexpr bool kHaveSwitchSequencer = false;
#else
static constexpr bool kHaveSwitchSequencer = true;
#endif
#ifdef ZUN_NO_BOXES_MEMORY_SEQUENCER
std::span<const ModuleBox> memory_sequencer_boxes() { return {}; }
static constexpr bool kHaveMemorySequencer = false;
#else
static constexpr bool kHaveMemorySequencer = true;
#endif
#ifdef ZUN_NO_BOXES_SYSTEM
std::span<const ModuleBox> system_boxes() { return {}; }
static constexpr bool kHaveSystem = false;
#else
static constexpr bool kHaveSystem = true;
#endif
#ifdef ZUN_NO_BOXES_AUTOPROGRAMMED
std::span<const ModuleBox> autoprogrammed_boxes() { return {}; }
static constexpr bool kHaveAutoprogrammed = false;
#else
static constexpr bool kHaveAutoprogrammed = true;
#endif
#ifdef ZUN_NO_BOXES_ENVELOPE
std::span<const ModuleBox> envelope_boxes() { return {}; }
static constexpr bool kHaveEnvelope = false;
#else
static constexpr bool kHaveEnvelope = true;
#endif
#ifdef ZUN_NO_BOXES_NOTE_OUTPUT
std::span<const ModuleBox> note_output_boxes() { return {}; }
static constexpr bool kHaveNoteOutput = false;
#else
static constexpr bool kHaveNoteOutput = true;
#endif
#ifdef ZUN_NO_BOXES_CONTROLLER_OUTPUT
std::span<const ModuleBox> controller_output_boxes() { return {}; }
static constexpr bool kHaveControllerOutput = false;
#else
static constexpr bool kHaveControllerOutput = true;
#endif
#ifdef ZUN_NO_BOXES_MIDI_INPUT
std::span<const ModuleBox> midi_input_boxes() { return {}; }
static constexpr bool kHaveMidiInput = false;
#else
static constexpr bool kHaveMidiInput = true;
#endif
#ifdef ZUN_NO_BOXES_SPEAKER_PAD_NOTE
std::span<const ModuleBox> speaker_pad_note_boxes() { return {}; }
static constexpr bool kHaveSpeakerPadNote = false;
#else
static constexpr bool kHaveSpeakerPadNote = true;
#endif
#ifdef ZUN_NO_BOXES_RANDOM
std::span<const ModuleBox> random_boxes() { return {}; }
static constexpr bool kHaveRandom = false;
#else
static constexpr bool kHaveRandom = true;
#endif
#ifdef ZUN_NO_BOXES_NOTE_MATH
std::span<const ModuleBox> note_math_boxes() { return {}; }
static constexpr bool kHaveNoteMath = false;
#else
static constexpr bool kHaveNoteMath = true;
#endif
#ifdef ZUN_NO_BOXES_LOGIC_ARITHMETIC
std::span<const ModuleBox> logic_arithmetic_boxes() { return {}; }
static constexpr bool kHaveLogicArithmetic = false;
#else
static constexpr bool kHaveLogicArithmetic = true;
#endif
#ifdef ZUN_NO_BOXES_DISPLAY
std::span<const ModuleBox> display_boxes() { return {}; }
static constexpr bool kHaveDisplay = false;
#else
static constexpr bool kHaveDisplay = true;
#endif
#ifdef ZUN_NO_BOXES_STATEFUL_LOGIC
std::span<const ModuleBox> stateful_logic_boxes() { return {}; }
static constexpr bool kHaveStatefulLogic = false;
#else
static constexpr bool kHaveStatefulLogic = true;
#endif
#ifdef ZUN_NO_BOXES_RANDOM_WALK
std::span<const ModuleBox> random_walk_boxes() { return {}; }
static constexpr bool kHaveRandomWalk = false;
#else
static constexpr bool kHaveRandomWalk = true;
#endif

namespace {

const std::array<BoxFamily, 19> kFamilies = {{
    {"alpha", alpha_boxes, kHaveAlpha},
    {"clock", clock_boxes, kHaveClock},
    {"counter", counter_boxes, kHaveCounter},
    {"chord", chord_boxes, kHaveChord},
    {"switch_sequencer", switch_sequencer_boxes, kHaveSwitchSequencer},
    {"memory_sequencer", memory_sequencer_boxes, kHaveMemorySequencer},
    {"system", system_boxes, kHaveSystem},
    {"autoprogrammed", autoprogrammed_boxes, kHaveAutoprogrammed},
    {"envelope", envelope_boxes, kHaveEnvelope},
    {"note_output", note_output_boxes, kHaveNoteOutput},
    {"controller_output", controller_output_boxes, kHaveControllerOutput},
    {"midi_input", midi_input_boxes, kHaveMidiInput},
    {"speaker_pad_note", speaker_pad_note_boxes, kHaveSpeakerPadNote},
    {"random", random_boxes, kHaveRandom},
    {"note_math", note_math_boxes, kHaveNoteMath},
    {"logic_arithmetic", logic_arithmetic_boxes, kHaveLogicArithmetic},
    {"display", display_boxes, kHaveDisplay},
    {"stateful_logic", stateful_logic_boxes, kHaveStatefulLogic},
    {"random_walk", random_walk_boxes, kHaveRandomWalk},
}};

}  // namespace

std::span<const BoxFamily> box_families() { return kFamilies; }

const ModuleBox* find_box(uint8_t code) {
    for (const BoxFamily& family : kFamilies)
        for (const ModuleBox& box : family.boxes())
            if (box.code == code) return &box;
    return nullptr;
}

}  // namespace zun
