#pragma once
// Binds the main program to the real terminal: the screen is drawn from the active page, keys
// go into the BIOS key buffer and mouse reports to the mouse driver; Ctrl-C and a lost terminal
// end the program through its exit path.

#include "main/terminal_screen.h"
#include "pc/bios_keyboard.h"
#include "pc/mouse_driver.h"

namespace zun {

struct Program;

class TerminalBinding {
public:
    // `mouse` is null when the terminal offers none.
    TerminalBinding(Program& p, host::TerminalSession& session, const pc::BiosVideo& video,
                    pc::BiosKeyboard& keyboard, pc::MouseDriver* mouse);

private:
    void take(const host::InputEvent& e);

    Program& p_;
    pc::BiosKeyboard& keyboard_;
    pc::MouseDriver* mouse_;
    bool leaving_ = false;
    TerminalScreen screen_;
};

}  // namespace zun
