#pragma once
// A fresh program with the module library installed and chosen handler families bound, on a
// fake clock with a recording MIDI layer; modules are placed by type code and driven through
// the real cycle runner.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/cycle_scheduler.h"
#include "engine/recording_midi.h"
#include "modules/handler_families.h"
#include "modules/module_library.h"
#include "modules/module_types.h"
#include "pc/clock.h"
#include "shared/data_layout.h"
#include "shared/program.h"
#include "shared/workspace_globals.h"
#include "shared/workspace_records.h"

namespace zun::test {

class ModuleProgramTest : public ::testing::Test {
protected:
    explicit ModuleProgramTest(std::initializer_list<HandlerFamily> families) : program(clock) {
        auto layer = std::make_unique<RecordingMidi>();
        midi = layer.get();
        program.midi_layer = std::move(layer);
        install_module_library(program.ds, pc::Segment(program.machine.memory(), kHelpSegment));
        for (const HandlerFamily& f : families) bind_handler_family(program, f);
    }

    // Places a module of the type with this code on page 1, each on its own box row.
    ModuleRecord place(uint8_t code) {
        const int entry = entry_of_code(code);
        EXPECT_NE(entry, 0) << "no type with code " << int(code);
        const uint16_t glyph = uint16_t(160 * (2 + 12 * (placed_ % 2)) + 2 + 20 * (placed_ / 2));
        ++placed_;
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

    void cycle() { run_calc_list(program); }
    void cycles(int n) {
        for (int i = 0; i < n; ++i) cycle();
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
    // Holds the shared generator at one state, so that every draw returns it.
    void hold_random(uint16_t state) {
        program.random.state = state;
        program.random.hold = 1;
    }
    uint8_t screen_char(const ModuleRecord& rec, int delta) {
        const pc::Segment page(program.machine.memory(), rec.page_segment());
        return page.u8(uint16_t(rec.glyph_offset() + delta));
    }

    pc::FakeClock clock;
    Program program;
    RecordingMidi* midi = nullptr;
    WorkspaceGlobals globals{program.ds};

private:
    int placed_ = 0;
};

}  // namespace zun::test
