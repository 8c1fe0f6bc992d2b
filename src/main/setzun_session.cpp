#include "main/setzun_session.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "host/host_clock.h"
#include "host/terminal_input.h"
#include "host/terminal_renderer.h"
#include "host/terminal_session.h"
#include "pc/bios_keyboard.h"
#include "pc/bios_video.h"
#include "pc/dos_exit.h"
#include "pc/dos_services.h"
#include "setup/setup_utility.h"

namespace zun {

namespace {

constexpr uint16_t kTextSegment = 0xB800;
constexpr uint16_t kCtrlCKey = 0x2E03;
constexpr int kColumns = 80, kRows = 25;

// The 16 attribute colours as the colour registers make them, 6-bit components widened.
host::VgaPalette palette_of(const pc::BiosVideo& video) {
    host::VgaPalette palette{};
    for (uint8_t c = 0; c < palette.size(); ++c) {
        const pc::BiosVideo::Dac d = video.colour_register(pc::BiosVideo::attribute_register(c));
        auto widen = [](uint8_t v) { return uint8_t(v * 255 / 63); };
        palette[c] = host::Rgb{widen(d.red), widen(d.green), widen(d.blue)};
    }
    return palette;
}

// Draws the active page and the colour registers, and feeds keys to the BIOS, at the
// machine's poll points.
class SetupTerminal {
public:
    SetupTerminal(pc::Machine& machine, host::TerminalSession& session, const pc::BiosVideo& video,
                  pc::BiosKeyboard& keyboard)
        : machine_(machine),
          session_(session),
          video_(video),
          keyboard_(keyboard),
          input_(session.input_fd()),
          renderer_(session.sink(), machine.clock()) {
        hook_ = machine.add_poll_hook([this] { poll(); });
        input_wake_ = machine.add_wake_fd(session.input_fd());
        resize_wake_ = machine.add_wake_fd(session.resize_fd());
    }

    // The last frame, so the user sees the outcome before the terminal is given back.
    void flush() {
        renderer_.invalidate();
        next_draw_ns_ = 0;
        draw();
    }

private:
    void poll() {
        take_input();
        draw();
    }

    void take_input() {
        for (const host::InputEvent& e : input_.poll(machine_.clock().now_ns())) {
            switch (e.kind) {
            case host::InputEvent::Kind::kKey: keyboard_.push_key(e.key); break;
            // DOS reads the menu keys without a Ctrl-C check: it is a key like any other.
            case host::InputEvent::Kind::kInterrupt: keyboard_.push_key(kCtrlCKey); break;
            case host::InputEvent::Kind::kMouse: continue;
            // A lost terminal leaves as ESC would: nothing is written.
            case host::InputEvent::Kind::kHangup: hook_.reset(); throw pc::DosTerminated{1, true};
            }
            machine_.note_event();
        }
    }

    void draw() {
        const int64_t now = machine_.clock().now_ns();
        if (session_.take_resize()) {
            renderer_.invalidate();
            next_draw_ns_ = now;
        }
        if (video_.colour_changes() != colour_changes_) {
            colour_changes_ = video_.colour_changes();
            renderer_.set_palette(palette_of(video_));
        }
        if (now < next_draw_ns_) return;
        next_draw_ns_ = now + host::TerminalRenderer::kFrameIntervalNs;
        std::array<uint8_t, host::kTextPageBytes> page{};
        const uint32_t base = pc::linear(kTextSegment, video_.page_start());
        for (uint32_t i = 0; i < page.size(); ++i) page[i] = machine_.memory().read8(base + i);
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

    pc::Machine& machine_;
    host::TerminalSession& session_;
    const pc::BiosVideo& video_;
    pc::BiosKeyboard& keyboard_;
    host::TerminalInput input_;
    host::TerminalRenderer renderer_;
    int64_t next_draw_ns_ = 0;
    uint32_t colour_changes_ = 0;
    pc::Registration hook_;
    pc::Registration input_wake_;
    pc::Registration resize_wake_;
};

// DOS leaves the screen as the program left it; the terminal is given back instead, so its
// text up to the cursor row is printed where the shell goes on.
void print_left_screen(const pc::Machine& machine, const pc::BiosVideo& video) {
    const uint8_t page = video.active_page();
    const uint32_t base = pc::linear(kTextSegment, video.page_start());
    for (int row = 0; row <= video.cursor_row(page) && row < kRows; ++row) {
        std::string line;
        for (int col = 0; col < kColumns; ++col) {
            const uint8_t c = machine.memory().read8(base + uint32_t(2 * (row * kColumns + col)));
            line += c >= 0x20 && c < 0x7F ? char(c) : ' ';
        }
        line.erase(line.find_last_not_of(' ') + 1);
        std::printf("%s\n", line.c_str());
    }
    std::fflush(stdout);
}

}  // namespace

int run_setzun_on_terminal(std::string_view command_tail) {
    std::unique_ptr<host::TerminalSession> session = host::TerminalSession::open();
    if (!session) {
        std::fprintf(stderr, "setzun: needs a terminal (standard input and output) that curses can drive\n");
        return 1;
    }
    host::HostClock clock;
    pc::Machine machine(clock);
    pc::BiosVideo video(machine);
    pc::BiosKeyboard keyboard(machine);
    // Drive C: is the host root, the current directory the process's own; console output
    // is not used by the utility.
    std::unique_ptr<pc::DosServices> dos = pc::install_dos_services(machine, pc::DosHost{});
    SetupTerminal terminal(machine, *session, video, keyboard);

    const SetupResult result = run_setzun(machine, command_tail);
    terminal.flush();
    session->close();
    print_left_screen(machine, video);
    if (!result.problem.empty()) std::fprintf(stderr, "setzun: %s\n", result.problem.c_str());
    return result.exit_code;
}

}  // namespace zun
