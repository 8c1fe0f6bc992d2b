/*
 * Copies the button state before reporting the look, because the driver may hand over a waiting
 * release once told.
 */
#include "shared/button_look.h"

#include "pc/mouse_driver.h"
#include "shared/program.h"

namespace zun {

uint8_t look_at_buttons(Program& p) {
    const uint8_t buttons = p.state.button_state;
    pc::Regs regs;
    regs.ax = pc::MouseDriver::kButtonsLooked;
    p.machine.int86(pc::kMouseInterrupt, regs);
    return buttons;
}

}  // namespace zun
