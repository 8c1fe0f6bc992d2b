#include "main/install_session.h"

#include <memory>

#include "host/host_clock.h"
#include "host/line_terminal.h"
#include "host/terminal_input.h"
#include "install/installer.h"
#include "main/bios_key_input.h"
#include "pc/bios_keyboard.h"
#include "pc/bios_video.h"
#include "pc/dos_exit.h"
#include "pc/dos_services.h"

namespace zun {

namespace {

// What a shell reports for a program that Ctrl-C ended.
constexpr int kEndedByBreak = 130;

// Keys go to the BIOS, Ctrl-C among them, for DOS to act on at the question. A terminal
// that went away ends the installer as Ctrl-C would.
void take_keys(host::TerminalInput& input, pc::Machine& machine, pc::BiosKeyboard& keyboard) {
    for (const host::InputEvent& e : input.poll(machine.clock().now_ns()))
        key_event_to_bios(e, machine, keyboard, 0);
}

}  // namespace

int run_install_on_terminal() {
    const std::unique_ptr<host::LineTerminal> terminal = host::LineTerminal::open();
    host::HostClock clock;
    pc::Machine machine(clock);
    pc::BiosVideo video(machine);
    pc::BiosKeyboard keyboard(machine);
    video.set_teletype_tap([&terminal](uint8_t c) { terminal->write_console(c); });

    pc::DosHost host;
    host.exec_terminal.hand_over = [&terminal] { terminal->suspend(); };
    host.exec_terminal.take_back = [&terminal] { terminal->resume(); };
    const std::unique_ptr<pc::DosServices> dos = pc::install_dos_services(machine, host);

    host::TerminalInput input(terminal->input_fd());
    const pc::Registration keys = machine.add_poll_hook([&] { take_keys(input, machine, keyboard); });
    const pc::Registration wake = machine.add_wake_fd(terminal->input_fd());

    InstallLayout layout;
    layout.psp = host.psp_segment;
    const InstallerResult result = run_installer(machine, layout);
    return result.by_break ? kEndedByBreak : result.exit_code;
}

}  // namespace zun
