#pragma once
// A fresh program with the library installed and the alpha, clock and timer handlers bound,
// run through whole calculation cycles (bookkeeping, dividers, CalcList), so that measure
// starts, TickBits and MeasureBits are the scheduler's own.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/cycle_scheduler.h"
#include "engine/recording_midi.h"
#include "modules/handler_families.h"
#include "modules/module_library.h"
#include "modules/module_types.h"
#include "pc/clock.h"
#include "shared/config_block.h"
#include "shared/data_layout.h"
#include "shared/program.h"
#include "shared/screen_text.h"
#include "shared/workspace_globals.h"
#include "shared/workspace_records.h"

namespace zun::test {

// One program; a table builds a fresh one per case.
class TimingProgram {
public:
    TimingProgram() : program(clock) {
        auto layer = std::make_unique<RecordingMidi>();
        midi = layer.get();
        program.midi_layer = std::move(layer);
        ConfigBlock(program.ds).set_image(shipped_config_block(Build::mpu));
        install_module_library(program.ds, pc::Segment(program.machine.memory(), kHelpSegment));
        bind_handler_family(program, alpha_handlers());
        bind_handler_family(program, clock_handlers());
    }

    // Places a module of the type with this code on page 1, each in its own column of boxes.
    ModuleRecord place(uint8_t code) {
        const int entry = entry_of_code(code);
        EXPECT_NE(entry, 0) << "no type with code " << int(code);
        const uint16_t glyph = cell_offset(1, 2 + 6 * placed_++);
        const auto result = place_module(program.ds, type_descriptor(uint16_t(entry)), page_segment(1), glyph);
        EXPECT_TRUE(result.record.has_value());
        return {program.ds, result.record.value_or(0)};
    }

    static void set_input(const ModuleRecord& rec, uint16_t k, uint8_t v) { rec.set_word(k, constant_cell(v)); }

    void cycle() { run_cycle(program); }
    // One cycle under System Hold, as a musician sets a module up before playing: first runs
    // are done, and the next cycle is measure 1 with the dividers counting from the held one.
    void held_cycle() {
        globals.set_hold(kHoldSystem);
        cycle();
        globals.set_hold(0);
    }
    // The cycles (counted from 1) in which the module's output is non-zero.
    std::vector<int> firing_cycles(const ModuleRecord& rec, int n) {
        std::vector<int> fired;
        for (int i = 1; i <= n; ++i) {
            cycle();
            if (rec.output() != 0) fired.push_back(i);
        }
        return fired;
    }
    // The output after each of n cycles.
    std::vector<int> outputs(const ModuleRecord& rec, int n) {
        std::vector<int> seen;
        for (int i = 0; i < n; ++i) {
            cycle();
            seen.push_back(rec.output());
        }
        return seen;
    }
    // A cell of the module's box: row and column of the box (glyph = row 0, column 1).
    uint8_t box_char(const ModuleRecord& rec, int row, int column) { return box_byte(rec, row, column, 0); }
    uint8_t box_attr(const ModuleRecord& rec, int row, int column) { return box_byte(rec, row, column, 1); }

    pc::FakeClock clock;
    Program program;
    RecordingMidi* midi = nullptr;
    WorkspaceGlobals globals{program.ds};

private:
    uint8_t box_byte(const ModuleRecord& rec, int row, int column, int which) {
        const pc::Segment page(program.machine.memory(), rec.page_segment());
        return page.u8(uint16_t(rec.glyph_offset() + 160 * row + 2 * (column - 1) + which));
    }

    int placed_ = 0;
};

class TimingTest : public ::testing::Test, public TimingProgram {};

}  // namespace zun::test
