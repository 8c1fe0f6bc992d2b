#pragma once
// The calculation and click handlers of the module families, bound to their slots.

#include <span>

#include "modules/click_protocol.h"
#include "modules/handler_slots.h"
#include "shared/program.h"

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

struct HandlerFamily {
    std::span<const CalcBinding> calc;
    std::span<const ClickBinding> click;
};

// One per family, in the family's own handlers_<family>.cpp.
HandlerFamily random_handlers();
HandlerFamily counter_handlers();
HandlerFamily alpha_handlers();
HandlerFamily clock_handlers();
HandlerFamily autoprogrammed_handlers();
HandlerFamily note_output_handlers();
HandlerFamily logic_arithmetic_handlers();
HandlerFamily random_walk_handlers();
HandlerFamily envelope_handlers();
HandlerFamily controller_output_handlers();
HandlerFamily note_math_handlers();
HandlerFamily display_handlers();
HandlerFamily stateful_logic_handlers();
HandlerFamily chord_handlers();
HandlerFamily switch_sequencer_handlers();
HandlerFamily memory_sequencer_handlers();
HandlerFamily system_handlers();
HandlerFamily midi_input_handlers();
HandlerFamily bopo_handlers();
HandlerFamily speaker_pad_note_handlers();

// Binds one family's handlers into the program's slot tables.
void bind_handler_family(Program& p, const HandlerFamily& family);
// Binds every family built so far.
void bind_module_handlers(Program& p);

}  // namespace zun
