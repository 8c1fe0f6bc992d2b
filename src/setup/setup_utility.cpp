/*
 * Drives the setup dialogue from the first screen to the exit code. run reads the configuration
 * from ZUN.EXE into the image, menu_loop edits that image in memory, and only the save path writes
 * it back. The ways out of run go through terminate, whose DosTerminated exception run_setzun
 * turns into the exit code, adding the problem text gathered in the shared Setup.
 */
#include "setup/setup_utility.h"

#include "pc/dos.h"
#include "pc/dos_exit.h"
#include "setup/setup_menus.h"
#include "setup/zun_exe_file.h"
#include "shared/bios_console.h"

namespace zun {

namespace {

constexpr uint8_t kMenuRow = 4;
constexpr uint8_t kBlue = 31;

// The state of one run. The machine is declared first because members are initialised in that
// order, and console and file are built from it.
struct Setup {
    explicit Setup(pc::Machine& m) : machine(m) {}
    pc::Machine& machine;
    BiosConsole console{machine};
    ZunExeFile file{machine};
    ConfigImage image{};
    bool blue = false;
    std::string problem;
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// DOS direct console input: waits, no echo, no Ctrl-C check.
uint8_t read_key(pc::Machine& machine) {
    pc::Regs r;
    r.set_ah(0x07);
    machine.int86(pc::kDosInterrupt, r);
    return r.al();
}

[[noreturn]] void terminate(pc::Machine& machine, uint8_t code) {
    pc::Regs r;
    r.set_ah(0x4C);
    r.set_al(code);
    machine.int86(pc::kDosInterrupt, r);
    throw pc::DosTerminated{code, false};  // not reached: DOS ends the program
}

void show_title(Setup& s) {
    s.console.clear_screen();
    s.console.print_text("Zunthesis Setup for \r\n");
    s.console.print_text(family_title(setup_family(s.image)) + "\r\n");
    s.console.print_text("Changes are kept in ZUN.EXE and take effect at its next start.\r\n");
    s.console.new_line();
}

// Returns whether the user chose to save.
bool menu_loop(Setup& s) {
    // Read once: the key actions do not write the family byte.
    const SetupFamily family = setup_family(s.image);
    for (;;) {
        // Draws over the old rows without clearing, so the title above stays. This relies on value
        // texts that fully cover the ones before them.
        s.console.set_cursor(kMenuRow, 0);
        for (const std::string& row : menu_rows(family, s.image)) s.console.print_text(row + "\r\n");
        s.console.new_line();
        s.console.print_text("Menu selection? ");
        uint8_t key = read_key(s.machine);
        if (key == 0) continue;  // the scan code of an extended key comes as a key of its own
        switch (apply_menu_key(family, s.image, key)) {
        case MenuOutcome::stay: break;
        case MenuOutcome::save: return true;
        case MenuOutcome::abandon: return false;
        }
    }
}

// A write that fails is reported, never shown as an update.
int save_and_leave(Setup& s) {
    // Both calls run before either result is tested, so the file is closed after a failed write
    // too.
    const bool written = s.file.write(s.image);
    const bool closed = s.file.close();
    s.console.new_line();
    s.console.new_line();
    if (written && closed) {
        s.console.print_text("ZUN.EXE has been updated.");
        s.console.new_line();
        return 0;
    }
    s.console.print_text("ZUN.EXE could not be updated.");
    s.console.new_line();
    s.problem = "ZUN.EXE: the configuration area could not be written";
    return 1;
}

int abandon_and_leave(Setup& s) {
    // Nothing has been written on this path, so the result of the close does not affect the exit
    // code.
    s.file.close();
    s.console.new_line();
    s.console.new_line();
    s.console.print_text("ZUN.EXE was not changed.");
    s.console.new_line();
    return 0;
}

void closing_prompt(Setup& s) {
    if (!s.blue) return;
    s.console.new_line();
    s.console.print_text("Press Any Key to Return to Installer...");
    read_key(s.machine);
    s.console.set_background(0, 0, 0);
}

[[noreturn]] void run(Setup& s) {
    s.console.set_text_mode();
    // Comes after the mode set, which on a VGA reloads the default palette and would undo the
    // blue.
    if (s.blue) s.console.set_background(0, 0, kBlue);
    // Must come before the title, whose second line depends on the family byte in the image. On
    // failure terminate does not return, so neither the menu nor the closing prompt is shown.
    if (!s.file.open_and_read(s.image)) {
        s.problem = "ZUN.EXE: " + s.file.error();
        s.console.new_line();
        s.console.print_text("ZUN.EXE not found in current directory.");
        s.console.new_line();
        terminate(s.machine, 1);
    }
    show_title(s);
    const int code = menu_loop(s) ? save_and_leave(s) : abandon_and_leave(s);
    closing_prompt(s);
    terminate(s.machine, uint8_t(code));
}

}  // namespace

bool wants_blue_background(std::string_view tail) {
    size_t start = 0;
    while (start < tail.size() && is_blank(tail[start])) ++start;
    // The word also ends at a carriage return, which DOS puts after the tail: " BlueBackground\r"
    // matches, "BlueBackground2" does not. An empty tail gives an empty word and false.
    size_t end = start;
    while (end < tail.size() && !is_blank(tail[end]) && tail[end] != '\r') ++end;
    return tail.substr(start, end - start) == "BlueBackground";
}

SetupResult run_setzun(pc::Machine& machine, std::string_view command_tail) {
    Setup s(machine);
    s.blue = wants_blue_background(command_tail);
    // run has no normal return, so the result comes from the catch. Setup is declared outside the
    // try block so that its problem text is still there to copy.
    try {
        run(s);
    } catch (const pc::DosTerminated& t) {
        return {t.code, s.problem};
    }
}

}  // namespace zun
