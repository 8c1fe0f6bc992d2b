#include "main/terminal_binding.h"

#include "main/bios_key_input.h"
#include "main/program_start.h"
#include "shared/program.h"
#include "workspace/page0_variables.h"

namespace zun {

TerminalBinding::TerminalBinding(Program& p, host::TerminalSession& session, const pc::BiosVideo& video,
                                 pc::BiosKeyboard& keyboard, pc::MouseDriver* mouse)
    : p_(p),
      keyboard_(keyboard),
      mouse_(mouse),
      screen_(p.machine, session, video, [this](const host::InputEvent& e) { take(e); }) {}

void TerminalBinding::take(const host::InputEvent& e) {
    switch (e.kind) {
    case host::InputEvent::Kind::kKey:
        keyboard_.push_key(e.key);
        p_.machine.note_event();
        return;
    case host::InputEvent::Kind::kMouse:
        if (mouse_) mouse_->host_mouse(e.column, e.row, e.buttons);
        return;
    case host::InputEvent::Kind::kInterrupt:
        // Typing a name or a path takes Ctrl-C as a key, so it cannot end the program.
        if (line_input_active(p_)) {
            keyboard_.push_key(kCtrlCKey);
            p_.machine.note_event();
            return;
        }
        [[fallthrough]];
    case host::InputEvent::Kind::kHangup:
        // Ctrl-C and a lost terminal end the program through its exit path, once.
        if (leaving_) return;
        leaving_ = true;
        screen_.stop();
        leave_program(p_);
    }
}

}  // namespace zun
