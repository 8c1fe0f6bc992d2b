/*
 * Fills the program's handler tables from the bindings that the module families supply.
 * bind_module_handlers passes each family's bindings to bind_handler_family, which stores
 * calculation handlers in the program itself and click handlers in its ClickHandlers part, both
 * indexed by slot number.
 */
#include "modules/handler_families.h"

#include "modules/click_protocol.h"
#include "shared/program.h"

namespace zun {

void bind_handler_family(Program& p, const HandlerFamily& family) {
    // A plain overwrite: if two families bound the same slot, the one bound later would win.
    for (const CalcBinding& b : family.calc) p.calc_handlers[size_t(b.slot)] = b.handler;
    ClickHandlers& clicks = p.part<ClickHandlers>();
    for (const ClickBinding& b : family.click) {
        // Handler and continuation share the click slot's full number, which is also the number
        // routine_of puts into a drag result.
        clicks.handler[size_t(b.slot)] = b.handler;
        clicks.continuation[size_t(b.slot)] = b.continuation;
    }
}

void bind_module_handlers(Program& p) {
    // Each family is added here when it lands.
    bind_handler_family(p, random_handlers());
    bind_handler_family(p, counter_handlers());
    bind_handler_family(p, alpha_handlers());
    bind_handler_family(p, clock_handlers());
    bind_handler_family(p, autoprogrammed_handlers());
    bind_handler_family(p, note_output_handlers());
    bind_handler_family(p, random_walk_handlers());
    bind_handler_family(p, envelope_handlers());
    bind_handler_family(p, controller_output_handlers());
    bind_handler_family(p, note_math_handlers());
    bind_handler_family(p, display_handlers());
    bind_handler_family(p, stateful_logic_handlers());
    bind_handler_family(p, chord_handlers());
    bind_handler_family(p, switch_sequencer_handlers());
    bind_handler_family(p, memory_sequencer_handlers());
    bind_handler_family(p, logic_arithmetic_handlers());
    bind_handler_family(p, system_handlers());
    bind_handler_family(p, midi_input_handlers());
    bind_handler_family(p, speaker_pad_note_handlers());
    bind_handler_family(p, bopo_handlers());
    (void)p;
}

}  // namespace zun
