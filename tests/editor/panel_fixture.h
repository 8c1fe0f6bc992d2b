#pragma once
// A started program showing a work page, clicked through the mouse driver and main-loop
// passes as the host would.

#include <vector>

#include "editor/panel_template.h"
#include "main/main_loop.h"
#include "main/program_start.h"
#include "screen/text_pages.h"
#include "shared/workspace_globals.h"
#include "support/editor_fixture.h"
#include "ui/ui_install.h"

namespace zun::test {

class PanelTest : public EditorTest {
protected:
    void SetUp() override {
        install_ui(program);
        start_program(program, "");
        show(1);
        midi().queued.clear();
    }
    void pass() {
        program.machine.poll();
        main_loop_pass(program);
    }
    void show(uint8_t n) {
        mouse_at(1, n, 1);
        pass();
        mouse_at(1, n, 0);
        pass();
    }
    void click(uint8_t column, uint8_t row, uint8_t button = 1) {
        mouse_at(column, row, button);
        pass();
        mouse_at(column, row, 0);
        pass();
    }
    RecordingMidi& midi() { return static_cast<RecordingMidi&>(program.midi()); }
    // The cell's own attribute, also under the soft cursor.
    uint8_t attr_at(uint8_t n, int row, int column) {
        const uint16_t cell = cell_offset(row, column);
        const bool under_cursor = n == s.current_page && cell == ps.cursor_cell && ps.soft_cursor_attr != 0;
        return under_cursor ? uint8_t(ps.saved_cursor_cell >> 8) : page(n).attr(cell);
    }
    bool lit(uint8_t n, int row, int column) { return attr_at(n, row, column) & 0x08; }
    // Characters and attributes of all eight pages.
    std::vector<uint8_t> all_pages() {
        std::vector<uint8_t> bytes;
        for (uint8_t n = 0; n < pc::kTextPages; ++n)
            for (uint16_t at = 0; at < pc::kTextCellBytes; at = uint16_t(at + 2)) {
                bytes.push_back(page(n).ch(at));
                bytes.push_back(page(n).attr(at));
            }
        return bytes;
    }

    WorkspaceGlobals g{program.ds};
};

}  // namespace zun::test
