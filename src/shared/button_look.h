#pragma once
// A look at the mouse buttons: `button_state` as the event handler left it. The driver hands a
// release over only after a look has followed its press, so every read of the state that
// decides what a click does goes through here, and a quick click is seen once.

#include <cstdint>

namespace zun {

struct Program;

uint8_t look_at_buttons(Program& p);

}  // namespace zun
