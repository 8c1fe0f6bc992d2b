#pragma once
// Binds the emulated PC's screen, keyboard and mouse to the real terminal: the active text
// page is drawn from video memory, keys go into the BIOS key buffer and mouse reports to the
// mouse driver, all at the machine's poll points.

#include <memory>

#include "host/terminal_input.h"
#include "host/terminal_renderer.h"
#include "host/terminal_session.h"
#include "pc/bios_keyboard.h"
#include "pc/bios_video.h"
#include "pc/mouse_driver.h"
#include "pc/registration.h"

namespace zun {

struct Program;

class TerminalBinding {
public:
    // `mouse` is null when the terminal offers none.
    TerminalBinding(Program& p, host::TerminalSession& session, const pc::BiosVideo& video,
                    pc::BiosKeyboard& keyboard, pc::MouseDriver* mouse);
    TerminalBinding(const TerminalBinding&) = delete;
    TerminalBinding& operator=(const TerminalBinding&) = delete;

private:
    void poll();
    void take_input();
    void draw();

    Program& p_;
    host::TerminalSession& session_;
    const pc::BiosVideo& video_;
    pc::BiosKeyboard& keyboard_;
    pc::MouseDriver* mouse_;
    host::TerminalInput input_;
    host::TerminalRenderer renderer_;
    int64_t next_draw_ns_ = 0;
    bool leaving_ = false;
    pc::Registration hook_;
    pc::Registration input_wake_;
    pc::Registration resize_wake_;
};

}  // namespace zun
