#include "main/zun_session.h"

#include <cstdio>
#include <memory>
#include <string>

#include "host/host_clock.h"
#include "host/speaker_audio.h"
#include "host/terminal_session.h"
#include "main/main_loop.h"
#include "main/program_setup.h"
#include "main/program_start.h"
#include "main/terminal_binding.h"
#include "pc/bios_keyboard.h"
#include "pc/bios_video.h"
#include "pc/dos_services.h"
#include "pc/mouse_driver.h"
#include "pc/speaker.h"
#include "shared/config_block.h"
#include "shared/program.h"
#include "shared/program_exit.h"

namespace zun {

namespace {

// The devices of the emulated PC that this run has, in the order they are plugged in.
struct Devices {
    Devices(Program& p, host::TerminalSession& session)
        : video(p.machine),
          keyboard(p.machine),
          speaker(p.machine, [this](const pc::SpeakerTone& t) { speaker_audio.set_tone(t); }) {
        if (session.mouse_offered()) mouse = std::make_unique<pc::MouseDriver>(p.machine);
        // The console is the terminal; of what the program writes there only the bell shows.
        pc::DosHost dos_host;
        dos_host.console_out = [&session](uint8_t b) {
            if (b == 0x07) session.sink().bell();
        };
        dos = pc::install_dos_services(p.machine, std::move(dos_host));
    }
    pc::BiosVideo video;
    pc::BiosKeyboard keyboard;
    // Without an audio device the speaker is silent, and nothing says so on the screen.
    host::SpeakerAudio speaker_audio;
    pc::Speaker speaker;
    std::unique_ptr<pc::MouseDriver> mouse;
    // Drive C: is the host root, the current directory the process's own.
    std::unique_ptr<pc::DosServices> dos;
};

int run(Program& p, std::string_view command_tail) {
    try {
        start_program(p, command_tail);
        main_loop(p);
    } catch (const ProgramExit& e) {
        return e.code;
    } catch (const StartUpError& e) {
        std::fprintf(stderr, "zun: %s\n", e.what());
        return 1;
    }
}

}  // namespace

std::string command_tail(int argc, char** argv) {
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        tail += ' ';
        tail += argv[i];
    }
    return tail;
}

int run_zun(std::string_view command_tail, PlugMidi plug_midi) {
    std::unique_ptr<host::TerminalSession> session = host::TerminalSession::open("zun");
    if (!session) {
        std::fprintf(stderr, "zun: needs a terminal (standard input and output) that curses can drive\n");
        return 1;
    }
    host::HostClock clock;
    Program p(clock);
    set_up_program(p);
    Devices devices(p, *session);
    const std::unique_ptr<MidiInterface> midi = plug_midi(p);
    // Read now: the MIDIATOR layer turns the outputs off in memory when it closes.
    const bool midi_wanted = ConfigBlock(p.ds).output_ports() != 0;
    TerminalBinding binding(p, *session, devices.video, devices.keyboard, devices.mouse.get());

    const int code = run(p, command_tail);
    session->close();
    if (midi_wanted && !midi->error().empty()) std::fprintf(stderr, "zun: MIDI: %s\n", midi->error().c_str());
#ifndef NDEBUG
    if (!devices.speaker_audio.open())
        std::fprintf(stderr, "zun: speaker: no audio device (%s)\n", devices.speaker_audio.error().c_str());
#endif
    return code;
}

}  // namespace zun
