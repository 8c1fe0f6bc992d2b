#pragma once
// The whole main program on a test PC, headless: every part set up as the real program does,
// a fake clock, a recording MIDI layer, the BIOS, a mouse driver and the DOS over a host
// directory. The local time is fixed, so nothing a page shows depends on when it runs.

#include <functional>
#include <memory>
#include <string>

#include "main/main_loop.h"
#include "main/program_setup.h"
#include "pc/bios_keyboard.h"
#include "pc/bios_video.h"
#include "pc/clock.h"
#include "pc/dos_services.h"
#include "pc/mouse_driver.h"
#include "shared/program.h"
#include "support/recording_midi.h"

namespace zun::test {

struct GoldenProgram {
    explicit GoldenProgram(const std::string& directory) {
        set_up_program(program);
        auto layer = std::make_unique<RecordingMidi>();
        midi = layer.get();
        program.midi_layer = std::move(layer);
        pc::DosHost host;
        host.start_directory = directory;
        host.local_time = [] { return pc::DosLocalTime{.year = 1991, .month = 5, .day = 17, .hour = 20}; };
        dos = pc::install_dos_services(program.machine, std::move(host));
    }
    GoldenProgram(const GoldenProgram&) = delete;
    GoldenProgram& operator=(const GoldenProgram&) = delete;

    pc::FakeClock clock;
    Program program{clock};
    pc::BiosVideo video{program.machine};
    pc::BiosKeyboard keyboard{program.machine};
    pc::MouseDriver mouse{program.machine};
    std::unique_ptr<pc::DosServices> dos;
    RecordingMidi* midi = nullptr;
};

// Plays `cycles` calculation cycles on the fake clock: the clock moves tick by tick and the
// main loop makes two passes in each tick, like a loop with little else to do.
// `after_pass` sees the cycles run so far after every pass.
inline void play(GoldenProgram& gp, int cycles, const std::function<void(int)>& after_pass = {}) {
    constexpr int kPassesPerTick = 2;
    Program& p = gp.program;
    int ran = 0;
    while (ran < cycles) {
        gp.clock.set_ns(p.machine.next_tick_deadline_ns());
        p.machine.poll();
        for (int i = 0; i < kPassesPerTick && ran < cycles; ++i) {
            ran += main_loop_pass(p) == SchedulerOutcome::cycle_ran;
            if (after_pass) after_pass(ran);
        }
    }
}

}  // namespace zun::test
