// The cost of one calculation cycle: 1023 CalcList entries of the no-op slot, and the
// per-cycle bookkeeping alone.

#include <benchmark/benchmark.h>

#include "engine/cycle_scheduler.h"
#include "shared/handler_slot.h"
#include "shared/midi_layer.h"
#include "shared/program.h"
#include "shared/workspace_globals.h"

namespace {

// The stub reports a successful open, is never busy and never has output pending, so a cycle meets
// no wait on MIDI.
class CountingMidi final : public zun::MidiLayer {
public:
    uint16_t midi_open() override { return 0; }
    void midi_close() override {}
    void midi_queue_byte(uint8_t) override {}
    void midi_queue_all(uint8_t) override {}
    // DoNotOptimize makes the compiler carry out the increment.
    void midi_pump() override { benchmark::DoNotOptimize(++pumps); }
    void midi_flush() override {}
    void midi_send_now(uint8_t) override {}
    uint8_t midi_busy() override { return 0; }
    void midi_all_notes_off() override {}
    bool midi_output_pending() const override { return false; }
    uint8_t port_select_bits() const override { return 0x10; }
    uint64_t pumps = 0;
};

struct BenchProgram {
    BenchProgram() : program(clock) {
        program.midi_layer = std::make_unique<CountingMidi>();
        program.state.current_page = 1;  // the work-page panels are drawn too
        zun::CalcList list(program.ds);
        // Entries 0-1022 share one record, since the slot does no work.
        for (uint16_t i = 0; i < 1023; ++i) {
            list.set_slot(i, zun::kNextModuleSlotAddress);
            list.set_record(i, zun::kRecordArea);
        }
        // The end slot takes index 1023, right after the last module, and matches the count set
        // below.
        list.set_slot(1023, zun::kEndSlotAddress);
        zun::WorkspaceGlobals(program.ds).set_calc_count(1023);
    }
    // Must stay above program, whose constructor receives it: members are built in declaration
    // order and destroyed in reverse.
    pc::FakeClock clock;
    zun::Program program;
};

void BM_CycleWith1023NoOpModules(benchmark::State& state) {
    BenchProgram b;
    for (auto _ : state) zun::run_cycle(b.program);
    // An item is one module, so 1000 iterations count as 1,023,000 items and the item rate is
    // modules per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * 1023);
}
BENCHMARK(BM_CycleWith1023NoOpModules);

// Uses the same full list, but counts no items because the time is per cycle.
void BM_CycleBookkeepingAlone(benchmark::State& state) {
    BenchProgram b;
    for (auto _ : state) zun::cycle_bookkeeping(b.program);
}
BENCHMARK(BM_CycleBookkeepingAlone);

}  // namespace

BENCHMARK_MAIN();
