// The main loop: sleeping through the ticks between the passes that are due (the same cycles
// at the same ticks as a loop woken by every tick, at a fraction of the wake-ups), and a
// request to leave taken at once.
#include "main/main_loop.h"

#include <memory>
#include <vector>

#include "engine/engine_fixture.h"
#include "shared/program_exit.h"
#include "shared/workspace_records.h"
#include "ui/ui_install.h"

namespace zun::test {
namespace {

// A program of its own, for running two loops side by side.
struct LoopRun {
    explicit LoopRun(uint8_t period) : program(clock) {
        program.midi_layer = std::make_unique<RecordingMidi>();
        ConfigBlock(program.ds).set_image(shipped_config_block(Build::mpu));
        WorkspaceGlobals(program.ds).set_cycle_period(period);
        install_ui(program);
        timer_install(program);
        program.state.current_page = 1;  // no clock shown
    }
    // What the timer and the BIOS time of day stood at in each cycle, over `ticks` ticks.
    struct AtCycle {
        uint32_t tick_count;
        uint16_t seconds;
        uint16_t bios_ticks;
        friend bool operator==(const AtCycle&, const AtCycle&) = default;
    };
    std::vector<AtCycle> cycles(uint32_t ticks) {
        std::vector<AtCycle> at;
        while (program.timer.tick_count < ticks) {
            if (main_loop_turn(program) != SchedulerOutcome::cycle_ran) continue;
            at.push_back({program.timer.tick_count, program.timer.seconds_count,
                          program.machine.memory().read16(0x46C)});
        }
        return at;
    }
    pc::FakeClock clock;
    Program program;
};

TEST(SleepingLoop, RunsEveryCycleAtTheSameTickAsALoopWokenByEveryTick) {
    for (uint8_t period : std::initializer_list<uint8_t>{uint8_t(12), uint8_t(242)}) {
        LoopRun ticking(period), sleeping(period);
        const pc::Registration through = sleeping.program.machine.sleep_through_ticks();
        const int ticking_waits = ticking.clock.waits();
        const int sleeping_waits = sleeping.clock.waits();
        // Every tick went through the handler: the seconds and the time of day agree too.
        const std::vector<LoopRun::AtCycle> expected = ticking.cycles(3000);
        EXPECT_EQ(sleeping.cycles(3000), expected) << int(period);
        ASSERT_GT(expected.size(), 10u);
        EXPECT_GT(expected.back().bios_ticks, 80);  // chained every 32nd tick
        // One wait per cycle, against one per tick.
        EXPECT_GE(ticking.clock.waits() - ticking_waits, 2900) << int(period);
        EXPECT_LE(sleeping.clock.waits() - sleeping_waits, int(expected.size()) + 8) << int(period);
    }
}

class MainLoopTurn : public EngineTest {
protected:
    void SetUp() override {
        install_ui(program);
        timer_install(program);
        program.state.current_page = 1;
    }
};

TEST_F(MainLoopTurn, ExternalSyncWithoutAClockSleepsUntilOneComes) {
    const pc::Registration through = program.machine.sleep_through_ticks();
    program.state.external_sync = 1;
    const uint32_t before = program.timer.tick_count;
    EXPECT_EQ(main_loop_turn(program), SchedulerOutcome::idle);
    EXPECT_EQ(program.timer.tick_count - before, pc::Machine::kMaxSleepTicks);
    program.received.rx_realtime_counts[0] = 1;
    EXPECT_EQ(main_loop_turn(program), SchedulerOutcome::cycle_ran);
}

// A calculation handler that asks to leave and one after it in the list, which must not run.
Ending ask_to_leave(Program&, const ModuleRecord&) { throw ExitRequest{4}; }
Ending mark_output(Program&, const ModuleRecord& rec) {
    rec.set_output(0x55);
    return Ending::next_module;
}

TEST_F(MainLoopTurn, ARequestToLeaveFromACycleEndsTheProgramAtOnce) {
    program.calc_handlers[46] = ask_to_leave;
    program.calc_handlers[47] = mark_output;
    CalcList list(program.ds);
    list.set_slot(0, slot_address(46));
    list.set_record(0, 0x148A);
    list.set_slot(1, slot_address(47));
    list.set_record(1, 0x1500);
    list.set_slot(2, kEndSlotAddress);
    g.set_u8(globals::free_run, 1);
    try {
        main_loop_pass(program);
        FAIL() << "the pass returned";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 4);
    }
    EXPECT_NE(ModuleRecord(program.ds, 0x1500).output(), 0x55) << "nothing ran after the request";
    EXPECT_EQ(program.timer.timer_installed, 0);
    EXPECT_EQ(midi->closes, 1);
    EXPECT_EQ(program.state.current_page, 0);
}

}  // namespace
}  // namespace zun::test
