#pragma once
// A fresh program for the module library's tests: the shipped configuration, the library
// installed and the chosen handler families bound, on a fake clock with a recording MIDI
// layer. Modules are placed by type code on page 1 where the suite's layout puts them and
// driven through the calculation list alone or through whole scheduler cycles (bookkeeping,
// dividers, CalcList), so that measure starts, TickBits and MeasureBits are the scheduler's.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/cycle_scheduler.h"
#include "modules/module_families.h"
#include "modules/module_library.h"
#include "modules/module_types.h"
#include "modules/modules_install.h"
#include "pc/clock.h"
#include "shared/config_block.h"
#include "shared/data_layout.h"
#include "shared/program.h"
#include "shared/screen_text.h"
#include "shared/workspace_globals.h"
#include "shared/workspace_records.h"
#include "support/recording_midi.h"

namespace zun::test {

// Where the n-th placed module's glyph goes: `per_column` boxes one above the other,
// `row_step` rows apart, then on to the next column `column_step` columns to the right.
struct BoxLayout {
    int row;
    int column;
    int column_step;
    int per_column = 1;
    int row_step = 0;

    uint16_t glyph(int n) const {
        return cell_offset(row + row_step * (n % per_column), column + column_step * (n / per_column));
    }
};

enum class Passes { calc_list, whole_cycles };

struct ProgramSetup {
    std::vector<HandlerFamily> families;
    Passes passes = Passes::calc_list;
    BoxLayout layout = {.row = 2, .column = 1, .column_step = 10, .per_column = 2, .row_step = 12};
};

// One program; a table builds a fresh one per case.
class ModuleProgram {
public:
    explicit ModuleProgram(ProgramSetup setup = {}) : program(clock), setup_(std::move(setup)) {
        auto layer = std::make_unique<RecordingMidi>();
        midi = layer.get();
        program.midi_layer = std::move(layer);
        ConfigBlock(program.ds).set_image(shipped_config_block(Build::mpu));
        lib = install_module_library(program.ds, help);
        install_modules(program);
        for (const HandlerFamily& f : setup_.families) bind_handler_family(program, f);
    }
    ModuleProgram(const ModuleProgram&) = delete;
    ModuleProgram& operator=(const ModuleProgram&) = delete;

    // Places a module of the type with this code at the layout's next place.
    ModuleRecord place(uint8_t code) {
        const int entry = entry_of_code(code);
        EXPECT_NE(entry, 0) << "no type with code " << int(code);
        return place_at(entry, setup_.layout.glyph(placed_++));
    }
    // Places a module of the type table's entry with its glyph at this page offset.
    ModuleRecord place_at(int entry, uint16_t glyph) {
        const auto result =
            place_module(program.ds, type_descriptor(uint16_t(entry)), page_segment(1), glyph);
        EXPECT_TRUE(result.record.has_value());
        return {program.ds, result.record.value_or(0)};
    }

    static void set_input(const ModuleRecord& rec, uint16_t k, uint8_t v) {
        rec.set_word(k, constant_cell(v));
    }
    static void wire(const ModuleRecord& reader, uint16_t k, const ModuleRecord& source) {
        reader.set_word(k, source.output_address());
    }

    void cycle() {
        if (setup_.passes == Passes::whole_cycles) {
            run_cycle(program);
        } else {
            run_calc_list(program);
        }
    }
    void cycles(int n) {
        for (int i = 0; i < n; ++i) cycle();
    }
    // One cycle under System Hold, as a musician sets a module up before playing: first runs
    // are done, and the next cycle is measure 1 with the dividers counting from the held one.
    void held_cycle() {
        globals.set_hold(kHoldSystem);
        cycle();
        globals.set_hold(0);
    }
    // One clock edge on input k of `rec`: a pass with the input at 1, then one at 0.
    void clock_edge(const ModuleRecord& rec, uint16_t k = 1) {
        set_input(rec, k, 1);
        cycle();
        set_input(rec, k, 0);
        cycle();
    }
    // The output after each of n clock edges.
    std::vector<int> outputs_over_edges(const ModuleRecord& rec, int n, uint16_t k = 1) {
        std::vector<int> seen;
        for (int i = 0; i < n; ++i) {
            clock_edge(rec, k);
            seen.push_back(rec.output());
        }
        return seen;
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
    // The cycles (counted from 1) in which the module's output is non-zero.
    std::vector<int> firing_cycles(const ModuleRecord& rec, int n) {
        std::vector<int> fired;
        for (int i = 1; i <= n; ++i) {
            cycle();
            if (rec.output() != 0) fired.push_back(i);
        }
        return fired;
    }
    // Holds the shared generator at one state, so that every draw returns it.
    void hold_random(uint16_t state) {
        program.random.state = state;
        program.random.hold = 1;
    }

    // The byte `delta` bytes from the module's glyph on its page.
    uint8_t screen_char(const ModuleRecord& rec, int delta) {
        const pc::Segment page(program.machine.memory(), rec.page_segment());
        return page.u8(uint16_t(rec.glyph_offset() + delta));
    }
    // A cell of the module's box: row and column of the box (glyph = row 0, column 1).
    uint8_t box_char(const ModuleRecord& rec, int row, int column) {
        return screen_char(rec, box_delta(row, column));
    }
    uint8_t box_attr(const ModuleRecord& rec, int row, int column) {
        return screen_char(rec, box_delta(row, column) + 1);
    }
    bool lit(const ModuleRecord& rec, int row, int column) { return box_attr(rec, row, column) & 0x08; }
    // The two characters of columns 1 and 2 of a box row.
    std::string hex_at(const ModuleRecord& rec, int row) {
        return {char(box_char(rec, row, 1)), char(box_char(rec, row, 2))};
    }
    // Types two characters into columns 1 and 2 of a box row.
    void put_text(const ModuleRecord& rec, int row, const char* two) {
        const pc::Segment page(program.machine.memory(), rec.page_segment());
        for (int i = 0; i < 2; ++i)
            page.set_u8(uint16_t(rec.glyph_offset() + box_delta(row, 1 + i)), uint8_t(two[i]));
    }

    // The bytes queued since the last call, and the ports they went to.
    std::vector<int> sent() {
        std::vector<int> bytes;
        for (const QueuedByte& q : midi->queued) bytes.push_back(q.value);
        midi->queued.clear();
        return bytes;
    }
    std::vector<QueuedByte> sent_with_ports() {
        std::vector<QueuedByte> all = midi->queued;
        midi->queued.clear();
        return all;
    }

    pc::FakeClock clock;
    Program program;
    RecordingMidi* midi = nullptr;
    WorkspaceGlobals globals{program.ds};
    pc::Segment help{program.machine.memory(), kHelpSegment};
    ModuleLibrary lib;

private:
    static int box_delta(int row, int column) { return 160 * row + 2 * (column - 1); }

    ProgramSetup setup_;
    int placed_ = 0;
};

class ModuleProgramTest : public ::testing::Test, public ModuleProgram {
protected:
    explicit ModuleProgramTest(ProgramSetup setup = {}) : ModuleProgram(std::move(setup)) {}
};

}  // namespace zun::test
