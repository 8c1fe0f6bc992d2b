#pragma once
// A started program for the autoprogrammed values and the note outputs: the library
// installed, their handlers bound, the autoprogrammer settings as a cleared work space has
// them, and the first two cycles (the start-up reloads) already run. Modules are placed side
// by side from row 0 of page 1 and driven through whole calculation cycles; clicks are made
// by setting the editor's magenta-edit state as the editor does before it calls a handler.

#include <gtest/gtest.h>

#include <memory>
#include <string>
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

class OutputModulesTest : public ::testing::Test {
protected:
    OutputModulesTest() : program(clock) {
        auto layer = std::make_unique<RecordingMidi>();
        midi = layer.get();
        program.midi_layer = std::move(layer);
        ConfigBlock(program.ds).set_image(shipped_config_block(Build::mpu));
        install_module_library(program.ds, pc::Segment(program.machine.memory(), kHelpSegment));
        bind_handler_family(program, autoprogrammed_handlers());
        bind_handler_family(program, note_output_handlers());
        for (uint16_t bank : {0x6000, 0xA000})  // the transpose banks of noteo and noteo2
            for (uint16_t cell = 0; cell < 0x1000; ++cell) program.ap_settings.set_u8(uint16_t(bank + cell), 0x30);
        cycles(2);
    }

    ModuleRecord place(uint8_t code) {
        const int entry = entry_of_code(code);
        EXPECT_NE(entry, 0) << "no type with code " << int(code);
        const uint16_t glyph = cell_offset(0, 1 + 4 * placed_++);
        const auto result = place_module(program.ds, type_descriptor(uint16_t(entry)), page_segment(1), glyph);
        EXPECT_TRUE(result.record.has_value());
        return {program.ds, result.record.value_or(0)};
    }

    static void set_input(const ModuleRecord& rec, uint16_t k, uint8_t v) { rec.set_word(k, constant_cell(v)); }

    void cycle() { run_cycle(program); }
    void cycles(int n) {
        for (int i = 0; i < n; ++i) cycle();
    }
    // Moves to another autoprogrammer page as the bar's arrows do: the next cycle reloads.
    void step_index(uint8_t index) {
        globals.set_u8(globals::ap_index, index);
        globals.set_ap_reload(2);
    }

    // Clicks a magenta field whose first cell is at (row, column 1) of the box: `second`
    // picks the right cell (the down arrow of an arrow pair).
    ClickResult click(const ModuleRecord& rec, int row, uint8_t kind, bool second = false) {
        MagentaEditState& m = program.magenta;
        m.action_record = rec.address();
        m.action_cell = uint16_t(rec.glyph_offset() + 160 * row);
        m.cursor_cell = uint16_t(m.action_cell + (second ? 2 : 0));
        m.magenta_kind = kind;
        globals.set_u16(globals::edited_record, rec.address());
        const int slot = *slot_number(TypeDescriptor(program.ds, rec.descriptor()).click_slot());
        return program.click_handlers.handler[size_t(slot)](program, rec);
    }
    // A value drag of the low byte of word k to v, ended by the next click.
    void drag(const ModuleRecord& rec, int row, uint16_t k, uint8_t v) {
        const ClickResult r = click(rec, row, kMagentaValue);
        ASSERT_TRUE(r.drag_started);
        program.ds.set_u8(uint16_t(rec.address() + ModuleRecord::word_offset(k)), v);
        program.click_handlers.continuation_of(r.continuation)(program, rec);
    }

    uint8_t box_char(const ModuleRecord& rec, int row, int column) { return box_byte(rec, row, column, 0); }
    uint8_t box_attr(const ModuleRecord& rec, int row, int column) { return box_byte(rec, row, column, 1); }
    bool lit(const ModuleRecord& rec, int row, int column) { return box_attr(rec, row, column) & 0x08; }
    void put_text(const ModuleRecord& rec, int row, const char* two) {
        const pc::Segment page(program.machine.memory(), rec.page_segment());
        for (int i = 0; i < 2; ++i) page.set_u8(uint16_t(rec.glyph_offset() + 160 * row + 2 * i), uint8_t(two[i]));
    }
    std::string hex_at(const ModuleRecord& rec, int row) {
        return {char(box_char(rec, row, 1)), char(box_char(rec, row, 2))};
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

private:
    uint8_t box_byte(const ModuleRecord& rec, int row, int column, int which) {
        const pc::Segment page(program.machine.memory(), rec.page_segment());
        return page.u8(uint16_t(rec.glyph_offset() + 160 * row + 2 * (column - 1) + which));
    }

    int placed_ = 0;
};

}  // namespace zun::test
