#include "install/installer.h"

#include <string>

#include "install/console_lines.h"
#include "install/dos_error_texts.h"
#include "install/install_copy.h"
#include "install/installer_calls.h"
#include "install/program_start.h"
#include "pc/dos_exit.h"
#include "shared/bios_console.h"

namespace zun {

namespace {

constexpr std::string_view kMpuBuild = "zun.mpu", kKeyBuild = "zun.key";
constexpr std::string_view kSetupProgram = "setzun", kSetupTail = " \r";
constexpr size_t kRuleLength = 72;

// An answer as a 16-bit key: the character, or an extended key's scan code in the high byte.
bool is_yes(uint16_t answer) { return answer == 'Y' || answer == 'y'; }

struct Installer {
    InstallerCalls dos;
    BiosConsole console;

    void print(std::string_view text) { console.print_text(text); }
    void newline() { console.print_text(kInstallNewline); }

    // One key, not echoed; an extended key comes as 0 and its scan code.
    uint16_t answer() {
        const uint8_t c = dos.read_char();
        return c != 0 ? c : uint16_t(dos.read_char() << 8);
    }
    // Prints the question, then "Yes." or "No." behind it, as the key is not echoed.
    bool ask(std::string_view question) {
        print(question);
        const bool yes = is_yes(answer());
        print(yes ? "Yes." : "No.");
        newline();
        return yes;
    }
    // The setup utility's screen pushes what the copy reported out of sight, so a failure is
    // shown again once it has returned.
    void install_and_set_up(std::string_view build) {
        const InstallErrors errors = install(dos, console, build);
        if (run_program(dos, kSetupProgram, kSetupTail)) print_again(errors);
    }
    void print_again(const InstallErrors& errors) {
        for (const std::string& error : errors) {
            for (const std::string& line : console_lines(std::string(kErrorPrefix) + error)) {
                print(line);
                newline();
            }
        }
    }
    void closing();
};

void Installer::closing() {
    newline();
    print(std::string(kRuleLength, '-'));
    newline();
    newline();
    print("You can run INSTALL at any time to change MIDI interface and configuration.");
    newline();
    print("You can run SETZUN at any time to change MIDI configuration only.");
    newline();
    newline();
    print("To run ZUN, type ZUN [optional-filename] [Enter] from this directory.");
    newline();
    newline();
    print("To get started, double click on HELP in lower center of screen.");
    newline();
    newline();
}

void dialogue(Installer& in) {
    in.newline();
    in.print("ZUN Install");
    in.newline();
    in.newline();
    if (in.ask("Are you using an MPU compatible MIDI Interface? ")) {
        in.install_and_set_up(kMpuBuild);
    } else if (in.ask("Are you using a Midiator KEY serial port MIDI Interface? ")) {
        in.install_and_set_up(kKeyBuild);
    } else {
        in.newline();
        in.print("You can run ZUN without MIDI, however it won't do much.");
        in.newline();
        install(in.dos, in.console, kKeyBuild);
    }
    in.closing();
}

}  // namespace

InstallerResult run_installer(pc::Machine& machine, const InstallLayout& layout) {
    Installer in{InstallerCalls(machine, layout), BiosConsole(machine)};
    // The rest of memory is for the copy buffer and the setup utility.
    in.dos.resize(layout.psp, layout.resident_paragraphs());
    in.dos.set_dta(InstallLayout::kDta);
    try {
        dialogue(in);
    } catch (const pc::DosTerminated& t) {
        return {t.code, t.by_break};
    }
    return {};
}

}  // namespace zun
