#pragma once
// Wiring: a click on an output selects it, a click on an input then points that input at the
// output's byte. Clicking the selected output again lights every input wired to it.

#include <cstdint>
#include <optional>

namespace zun {

struct Program;

// A click on the output digits of `record` (ui_state 8 follows).
void wiring_start(Program& p, uint16_t record);
// An editor click while wiring is armed; `record` is the module clicked, when there is one.
void wiring_target(Program& p, std::optional<uint16_t> record);
// Points the clicked input of `record` at the selected output and ends the wiring.
void connect_input(Program& p, uint16_t record);
// Cancel routine: the output and the lit links go dark.
void end_wiring(Program& p);

}  // namespace zun
