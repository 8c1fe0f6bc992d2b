#include "main/terminal_binding.h"

#include <array>

#include "engine/start_up.h"
#include "shared/data_layout.h"
#include "shared/program.h"
#include "workspace/page0_variables.h"

namespace zun {

namespace {
constexpr uint16_t kCtrlCKey = 0x2E03;
}  // namespace

TerminalBinding::TerminalBinding(Program& p, host::TerminalSession& session,
                                 const pc::BiosVideo& video, pc::BiosKeyboard& keyboard,
                                 pc::MouseDriver* mouse)
    : p_(p),
      session_(session),
      video_(video),
      keyboard_(keyboard),
      mouse_(mouse),
      input_(session.input_fd()),
      renderer_(session.sink(), p.machine.clock()) {
    hook_ = p.machine.add_poll_hook([this] { poll(); });
    input_wake_ = p.machine.add_wake_fd(session.input_fd());
    resize_wake_ = p.machine.add_wake_fd(session.resize_fd());
}

void TerminalBinding::poll() {
    take_input();
    draw();
}

void TerminalBinding::take_input() {
    for (const host::InputEvent& e : input_.poll(p_.machine.clock().now_ns())) {
        switch (e.kind) {
        case host::InputEvent::Kind::kKey:
            keyboard_.push_key(e.key);
            p_.machine.note_event();
            break;
        case host::InputEvent::Kind::kMouse:
            if (mouse_) mouse_->host_mouse(e.column, e.row, e.buttons);
            break;
        case host::InputEvent::Kind::kInterrupt:
            // Typing a name or a path takes Ctrl-C as a key, so it cannot end the program.
            if (line_input_active(p_)) {
                keyboard_.push_key(kCtrlCKey);
                p_.machine.note_event();
                break;
            }
            [[fallthrough]];
        case host::InputEvent::Kind::kHangup:
            // Ctrl-C and a lost terminal end the program through its exit path, once.
            if (leaving_) break;
            leaving_ = true;
            hook_.reset();
            hide_mouse_and_exit(p_);
        }
    }
}

// At most one frame per frame interval; the page is copied out of video memory only then.
void TerminalBinding::draw() {
    const int64_t now = p_.machine.clock().now_ns();
    if (session_.take_resize()) {
        renderer_.invalidate();
        next_draw_ns_ = now;
    }
    if (now < next_draw_ns_) return;
    next_draw_ns_ = now + host::TerminalRenderer::kFrameIntervalNs;

    std::array<uint8_t, host::kTextPageBytes> page{};
    const uint32_t base = pc::linear(kVideoSegment, video_.page_start());
    const pc::Memory& memory = p_.machine.memory();
    for (uint32_t i = 0; i < page.size(); ++i) page[i] = memory.read8(base + i);

    const uint8_t active = video_.active_page();
    const uint16_t shape = video_.cursor_shape();
    host::TextCursor cursor;
    cursor.visible = !video_.cursor_hidden();
    cursor.row = video_.cursor_row(active);
    cursor.column = video_.cursor_column(active);
    cursor.start_line = uint8_t(shape >> 8);
    cursor.end_line = uint8_t(shape);
    renderer_.render(page, cursor);
}

}  // namespace zun
