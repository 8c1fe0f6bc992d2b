#pragma once
// The started program with the mouse: clicks and motion go through the mouse driver and a
// main-loop pass each, as a musician's would. The fake clock never moves, so no calculation
// cycle runs unless a test asks for one.

#include <string>

#include "main/main_loop.h"
#include "main/program_start.h"
#include "screen/cell_attributes.h"
#include "screen/module_box_cells.h"
#include "shared/workspace_globals.h"
#include "support/editor_fixture.h"
#include "support/work_page_mouse.h"
#include "ui/ui_install.h"

namespace zun::test {

class WorkPageTest : public EditorTest, public WorkPageMouse {
protected:
    WorkPageTest() : WorkPageMouse(program, *mouse) {
        install_ui(program);
        start_program(program, "");
    }

    uint8_t palette_char(uint8_t code) { return palette_count(program, type(code)); }
    uint8_t ch(int n, int column, int row) { return page(uint8_t(n)).ch(cell_offset(row, column)); }
    uint8_t attr(int n, int column, int row) { return page(uint8_t(n)).attr(cell_offset(row, column)); }

    WorkspaceGlobals g{program.ds};
};

}  // namespace zun::test
