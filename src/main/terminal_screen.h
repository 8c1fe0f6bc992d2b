#pragma once
// The real terminal as the emulated PC's screen and keyboard: at the machine's poll points the
// active text page is drawn with the BIOS cursor and colour registers, and what the terminal
// sends is handed on as input events. The programs decide what the events do.

#include <functional>

#include "host/terminal_input.h"
#include "host/terminal_renderer.h"
#include "host/terminal_session.h"
#include "pc/bios_video.h"
#include "pc/machine.h"
#include "pc/registration.h"

namespace zun {

class TerminalScreen {
public:
    using EventHandler = std::function<void(const host::InputEvent&)>;

    TerminalScreen(pc::Machine& machine, host::TerminalSession& session, const pc::BiosVideo& video,
                   EventHandler on_event);
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    // Draws the page now, whole, so the user sees the outcome before the terminal goes back.
    void flush();
    // No more drawing or input: the program is on its way out.
    void stop();

private:
    void poll();
    void draw(bool before_sleep);

    pc::Machine& machine_;
    host::TerminalSession& session_;
    const pc::BiosVideo& video_;
    EventHandler on_event_;
    host::TerminalInput input_;
    host::TerminalRenderer renderer_;
    int64_t next_draw_ns_ = 0;
    bool slept_ = false;  // the last look was made before a sleep
    uint32_t colour_changes_ = 0;
    pc::Registration hook_;
    pc::Registration idle_hook_;
    pc::Registration deadline_;
    pc::Registration input_wake_;
    pc::Registration resize_wake_;
};

}  // namespace zun
