#pragma once
// The whole main program on a test PC, headless: every part set up as the real program does,
// a fake clock, the BIOS, a mouse driver, the DOS over a host directory, and the MPU-401
// build's MIDI layer on an MPU-401 card whose two outputs, both switched on as the setup
// utility does for a two-output card, are captured. The local time is fixed, so nothing a
// page shows depends on when it runs.

#include <functional>
#include <memory>
#include <string>

#include "golden/card_sockets.h"
#include "main/main_loop.h"
#include "main/program_setup.h"
#include "midi_mpu/mpu_midi_layer.h"
#include "pc/bios_keyboard.h"
#include "pc/bios_video.h"
#include "pc/clock.h"
#include "pc/dos_services.h"
#include "pc/mouse_driver.h"
#include "pc/mpu401.h"
#include "shared/config_block.h"
#include "shared/program.h"

namespace zun::test {

struct GoldenProgram {
    static constexpr uint8_t kBothOutputs = 0x03;  // cfg_output_ports: A and B

    explicit GoldenProgram(const std::string& directory) {
        set_up_program(program);
        const ConfigBlock cfg(program.ds);
        cfg.set_output_ports(kBothOutputs);
        card = std::make_unique<pc::Mpu401>(program.machine, cfg.data_port(),
                                            pc::irq_for_vector(cfg.irq_vector()), sockets);
        program.midi_layer =
            std::make_unique<MpuMidiLayer>(program.machine, program.ds, program.received, program.memory_b);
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
    CardSockets sockets;
    std::unique_ptr<pc::Mpu401> card;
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
