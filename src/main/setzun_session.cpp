#include "main/setzun_session.h"

#include <cstdio>
#include <memory>
#include <string>

#include "host/host_clock.h"
#include "host/terminal_session.h"
#include "main/bios_key_input.h"
#include "main/terminal_screen.h"
#include "pc/bios_keyboard.h"
#include "pc/bios_video.h"
#include "pc/dos_exit.h"
#include "pc/dos_services.h"
#include "pc/pc_constants.h"
#include "setup/setup_utility.h"

namespace zun {

namespace {

// Keys go to the BIOS; the menus read them without a Ctrl-C check, so it is a key like any
// other, and a lost terminal leaves as ESC would: nothing is written.
TerminalScreen::EventHandler setup_input(pc::Machine& machine, pc::BiosKeyboard& keyboard) {
    return [&machine, &keyboard](const host::InputEvent& e) { key_event_to_bios(e, machine, keyboard, 1); };
}

// DOS leaves the screen as the program left it; the terminal is given back instead, so its
// text up to the cursor row is printed where the shell goes on.
void print_left_screen(const pc::Machine& machine, const pc::BiosVideo& video) {
    const uint8_t page = video.active_page();
    const uint32_t base = pc::linear(pc::kTextSegment, video.page_start());
    for (int row = 0; row <= video.cursor_row(page) && row < pc::kTextRows; ++row) {
        std::string line;
        for (int col = 0; col < pc::kTextColumns; ++col) {
            const uint8_t c = machine.memory().read8(base + uint32_t(2 * (row * pc::kTextColumns + col)));
            line += c >= 0x20 && c < 0x7F ? char(c) : ' ';
        }
        line.erase(line.find_last_not_of(' ') + 1);
        std::printf("%s\n", line.c_str());
    }
    std::fflush(stdout);
}

}  // namespace

int run_setzun_on_terminal(std::string_view command_tail) {
    std::unique_ptr<host::TerminalSession> session = host::TerminalSession::open("setzun");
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
    TerminalScreen terminal(machine, *session, video, setup_input(machine, keyboard));

    const SetupResult result = run_setzun(machine, command_tail);
    terminal.flush();
    session->close();
    print_left_screen(machine, video);
    if (!result.problem.empty()) std::fprintf(stderr, "setzun: %s\n", result.problem.c_str());
    return result.exit_code;
}

}  // namespace zun
