#pragma once
// A fresh program on a fake clock with a recording MIDI layer.

#include <gtest/gtest.h>

#include "engine/cycle_scheduler.h"
#include "engine/fast_timer.h"
#include "shared/config_block.h"
#include "shared/program.h"
#include "shared/workspace_globals.h"
#include "support/recording_midi.h"

namespace zun::test {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : program(clock) {
        auto layer = std::make_unique<RecordingMidi>();
        midi = layer.get();
        program.midi_layer = std::move(layer);
        ConfigBlock(program.ds).set_image(shipped_config_block(Build::mpu));
    }

    // Moves the fake clock to the next timer deadline and lets the tick in.
    void tick() {
        clock.set_ns(program.machine.next_tick_deadline_ns());
        program.machine.poll();
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    // Main-loop passes of the scheduler alone, as many as there are within `n` ticks:
    // a few passes per tick, like a loop with nothing else to do. Returns the cycles run.
    int run_ticks(int n, int passes_per_tick = 3) {
        int cycles = 0;
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < passes_per_tick; ++k)
                cycles += cycle_scheduler(program) == SchedulerOutcome::cycle_ran;
            tick();
        }
        return cycles;
    }
    uint8_t bios_ticks_low() { return program.machine.memory().read8(0x46C); }

    pc::FakeClock clock;
    Program program;
    RecordingMidi* midi;
    WorkspaceGlobals g{program.ds};
};

}  // namespace zun::test
