#pragma once
// The module families, written once: each entry X(name) is one family, whose boxes are
// name_boxes() in boxes_<name>.cpp, whose handlers are name_handlers() in handlers_<name>.cpp
// (with handlers_<name>_<part>.cpp where one file would be too long) and whose record words
// are named in <name>_words.h. The box of every type code and the binding of every handler
// come from this list, so a new family is one entry here. A family's handlers bind exactly
// the slots that its boxes name.

#include <cstdint>
#include <span>

#include "modules/click_protocol.h"
#include "modules/handler_slots.h"
#include "modules/module_box.h"
#include "shared/program.h"

// clang-format off
#define ZUN_MODULE_FAMILIES(X) \
    X(alpha)              /* global control module */ \
    X(clock)              /* clock and timer modules */ \
    X(counter) \
    X(chord) \
    X(switch_sequencer) \
    X(memory_sequencer)   /* and rhythm outputs */ \
    X(system) \
    X(autoprogrammed)     /* autoprogrammed value modules */ \
    X(envelope)           /* envelope and slew modules */ \
    X(note_output) \
    X(controller_output)  /* controller and program outputs */ \
    X(midi_input)         /* MIDI input, system exclusive, real time */ \
    X(speaker_pad_note)   /* speaker, push pads, sticky notes */ \
    X(random) \
    X(note_math) \
    X(logic_arithmetic) \
    X(display)            /* display readouts and meters */ \
    X(stateful_logic) \
    X(random_walk)        /* random walk and seeded random */
// clang-format on

namespace zun {

struct CalcBinding {
    Slot slot;
    CalcHandler handler;
};

struct ClickBinding {
    Slot slot;
    ClickHandler handler;
    ClickContinuation continuation;  // nullptr when the handler never starts a drag
};

// The calculation and click handlers of one family, bound to their slots.
struct HandlerFamily {
    std::span<const CalcBinding> calc;
    std::span<const ClickBinding> click;
};

#define ZUN_FAMILY_DECLARATIONS(name)          \
    std::span<const ModuleBox> name##_boxes(); \
    HandlerFamily name##_handlers();
ZUN_MODULE_FAMILIES(ZUN_FAMILY_DECLARATIONS)
#undef ZUN_FAMILY_DECLARATIONS

struct ModuleFamily {
    const char* name;
    std::span<const ModuleBox> (*boxes)();
    HandlerFamily (*handlers)();
};

std::span<const ModuleFamily> module_families();

// The box of the module type with this code, or nullptr when no family lists it.
const ModuleBox* find_box(uint8_t code);
// The same for a code that must have a box; a missing one is a fault of the tables and
// throws std::logic_error.
const ModuleBox& box_of(uint8_t code);

// Binds one family's handlers into the program's slot tables.
void bind_handler_family(Program& p, const HandlerFamily& family);
// Binds the handlers of every family.
void bind_module_handlers(Program& p);

}  // namespace zun
