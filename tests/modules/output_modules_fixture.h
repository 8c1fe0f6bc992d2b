#pragma once
// A started program for the autoprogrammed values and the note outputs: their handlers
// bound, the autoprogrammer settings as a cleared work space has them, and the first two
// cycles (the start-up reloads) already run. Modules are placed side by side from row 0 of
// page 1 and driven through whole calculation cycles; clicks are made by setting the
// editor's magenta-edit state as the editor does before it calls a handler.

#include "modules/box_cells.h"
#include "modules/click_protocol.h"
#include "modules/magenta_edit_state.h"
#include "support/module_program_fixture.h"

namespace zun::test {

class OutputModulesTest : public ModuleProgramTest {
protected:
    OutputModulesTest()
        : ModuleProgramTest({.families = {autoprogrammed_handlers(), note_output_handlers()},
                             .passes = Passes::whole_cycles,
                             .layout = {.row = 0, .column = 1, .column_step = 4}}) {
        for (uint16_t bank :
             std::initializer_list<uint16_t>{0x6000, 0xA000})  // the transpose banks of noteo and noteo2
            for (uint16_t cell = 0; cell < 0x1000; ++cell)
                program.ap_settings.set_u8(uint16_t(bank + cell), 0x30);
        cycles(2);
    }

    // Moves to another autoprogrammer page as the bar's arrows do: the next cycle reloads.
    void step_index(uint8_t index) {
        globals.set_u8(globals::ap_index, index);
        globals.set_ap_reload(2);
    }

    // Clicks a magenta field whose first cell is at (row, column 1) of the box: `second`
    // picks the right cell (the down arrow of an arrow pair).
    ClickResult click(const ModuleRecord& rec, int row, uint8_t kind, bool second = false) {
        MagentaEditState& m = program.part<MagentaEditState>();
        m.action_record = rec.address();
        m.action_cell = uint16_t(rec.glyph_offset() + 160 * row);
        m.cursor_cell = uint16_t(m.action_cell + (second ? 2 : 0));
        m.magenta_kind = kind;
        globals.set_u16(globals::edited_record, rec.address());
        const int slot = *slot_number(TypeDescriptor(program.ds, rec.descriptor()).click_slot());
        return program.part<ClickHandlers>().handler[size_t(slot)](program, rec);
    }
    // A value drag of the low byte of word k to v, ended by the next click.
    void drag(const ModuleRecord& rec, int row, uint16_t k, uint8_t v) {
        const ClickResult r = click(rec, row, kMagentaValue);
        ASSERT_TRUE(r.drag_started);
        low_byte(rec, k).set(v);
        program.part<ClickHandlers>().continuation_of(r.continuation)(program, rec);
    }
};

}  // namespace zun::test
