// A full work space: alpha and 1022 more modules, taken in turn from every type whose
// handler is bound, with their default inputs. The cost of one of its cycles at tempo FFh,
// and the CPU time it takes to play for 10 seconds at tempo 120 on the host clock, with how
// late the ticks that start its cycles arrive.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/cycle_scheduler.h"
#include "engine/fast_timer.h"
#include "host/host_clock.h"
#include "lateness_counters.h"
#include "main/main_loop.h"
#include "modules/module_families.h"
#include "modules/module_library.h"
#include "modules/module_types.h"
#include "pc/pc_constants.h"
#include "shared/config_block.h"
#include "shared/data_layout.h"
#include "shared/program.h"
#include "shared/screen_text.h"
#include "shared/workspace_globals.h"
#include "shared/workspace_records.h"
#include "support/recording_midi.h"
#include "ui/ui_install.h"

namespace zun {
namespace {

constexpr uint8_t kAlphaCode = 0xE0;
constexpr uint16_t kAlphaTempo = 7;

class FullWorkspace {
public:
    FullWorkspace(pc::Clock& clock, uint8_t tempo) : program(clock) {
        program.midi_layer = std::make_unique<test::RecordingMidi>();
        ConfigBlock(program.ds).set_image(shipped_config_block(Build::mpu));
        install_module_library(program.ds, pc::Segment(program.machine.memory(), kHelpSegment));
        install_ui(program);
        bind_module_handlers(program);
        const ModuleRecord alpha = place(entry_of_code(kAlphaCode));
        fill(bound_types());
        run_cycle(program);  // first runs: defaults in place
        alpha.set_word(kAlphaTempo, constant_cell(tempo));
        run_cycle(program);
    }

    int modules() const { return WorkspaceGlobals(program.ds).calc_count(); }

    Program program;

private:
    std::vector<int> bound_types() const {
        std::vector<int> entries;
        for (int entry = 1; entry <= kModuleTypeCount; ++entry) {
            const ModuleType* t = module_type(entry);
            if (t && !t->single && program.calc_handlers[t->calc_slot]) entries.push_back(entry);
        }
        return entries;
    }

    // Round robin over the types; a type out of instance numbers gets a fresh InstanceList,
    // since only the records and the CalcList matter to the cycle.
    void fill(const std::vector<int>& entries) {
        for (size_t i = 0; !entries.empty() && modules() < kMaxModules; ++i) {
            const int entry = entries[i % entries.size()];
            const TypeDescriptor d = TypeDescriptor::entry(program.ds, uint16_t(entry));
            if (placement_refusal(program.ds, d.address()) == PlaceRefusal::no_free_instance)
                for (int k = 0; k < TypeDescriptor::kInstances; ++k) d.set_instance(k, 0);
            if (placement_refusal(program.ds, d.address())) return;  // record area full
            place(entry);
        }
    }

    ModuleRecord place(int entry) {
        const int n = modules();
        const uint8_t page = uint8_t(1 + n % 7);
        const uint16_t glyph = cell_offset(1 + (n / 7) % 10 * 2, 4 + (n / 70) % 12 * 6);
        const auto placed =
            place_module(program.ds, type_descriptor(uint16_t(entry)), page_segment(page), glyph);
        return {program.ds, placed.record.value_or(kRecordArea)};
    }
};

void BM_FullWorkspaceCycleAtTempoFF(benchmark::State& state) {
    pc::FakeClock clock;
    FullWorkspace w(clock, 0xFF);
    for (auto _ : state) {
        if (cycle_scheduler(w.program) != SchedulerOutcome::cycle_ran) state.SkipWithError("no free run");
    }
    state.counters["modules"] = w.modules();
    state.counters["cycles_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["s_per_module"] = benchmark::Counter(
        double(state.iterations()) * w.modules(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FullWorkspaceCycleAtTempoFF);

double process_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// How late each cycle's tick reaches the fast timer: a handler in front of timer_tick notes
// when each tick is delivered against the ideal 582.9 Hz grid, and keeps the lateness of
// the ticks that run the cycle countdown out.
class CycleTickLateness {
public:
    explicit CycleTickLateness(Program& p) : p_(p), chained_(p.machine.vector(pc::kTimerInterrupt)) {
        const pc::PitChannel& ch = p.machine.pit().channel(0);
        anchor_ = ch.anchor_ns;
        divisor_ = ch.divisor();
        next_tick_ = pc::pit_ns_to_clocks(p.machine.tick_due_ns(1) - anchor_) / divisor_;
        p.machine.set_vector(pc::kTimerInterrupt, p.machine.register_handler(
                                                      "bench_cycle_tick", [this](pc::Regs& r) { tick(r); }));
    }
    ~CycleTickLateness() { p_.machine.set_vector(pc::kTimerInterrupt, chained_); }

    void report(benchmark::State& state) { bench::report_lateness(state, lateness_, "tick_late_"); }

private:
    void tick(pc::Regs& r) {
        const int64_t now = p_.machine.clock().now_ns();
        const int64_t ideal = anchor_ + pc::pit_clocks_to_ns(next_tick_++ * divisor_);
        const bool counting = p_.timer.cycle_countdown != 0;
        p_.machine.call_far(chained_, r);
        if (counting && p_.timer.cycle_countdown == 0) lateness_.push_back(now - ideal);
    }

    Program& p_;
    pc::FarPtr chained_;
    int64_t anchor_ = 0;
    int64_t divisor_ = 1;
    int64_t next_tick_ = 0;
    std::vector<int64_t> lateness_;
};

// The main loop as the program runs it, sleeping through the ticks between cycles, for
// 10 seconds.
void BM_PlayingFullWorkspaceAtTempo120For10s(benchmark::State& state) {
    host::HostClock clock;
    FullWorkspace w(clock, 0x78);
    timer_install(w.program);
    int64_t cycles = 0;
    double cpu = 0;
    {
        const pc::Registration sleeping = w.program.machine.sleep_through_ticks();
        CycleTickLateness lateness(w.program);
        for (auto _ : state) {
            const double cpu_start = process_cpu_seconds();
            const int64_t end = clock.now_ns() + 10'000'000'000;
            while (clock.now_ns() < end) cycles += main_loop_turn(w.program) == SchedulerOutcome::cycle_ran;
            cpu += process_cpu_seconds() - cpu_start;
        }
        lateness.report(state);
    }
    timer_remove(w.program);
    state.counters["cycles"] = double(cycles);
    state.counters["cpu_s"] = cpu;
    state.counters["cpu_share"] = cpu / 10.0 / double(state.iterations());
}
BENCHMARK(BM_PlayingFullWorkspaceAtTempo120For10s)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace zun

BENCHMARK_MAIN();
