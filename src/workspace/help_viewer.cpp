#include "workspace/help_viewer.h"

#include <optional>

#include "screen/pending_command.h"
#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "screen/screen_helpers.h"
#include "shared/button_look.h"
#include "shared/dos_file_calls.h"
#include "shared/program.h"
#include "workspace/command_row.h"
#include "workspace/page0_variables.h"

namespace zun {

namespace {

static_assert(pc::kTextPageBytes <= kTransferBufferSize);

// Page 0 to the transfer buffer and back.
void keep_page0(Program& p, bool back) {
    const pc::Segment page0(p.machine.memory(), page_segment(0)), buffer(p.machine.memory(), kQueueSegment);
    for (uint16_t i = 0; i < pc::kTextPageBytes; ++i) {
        if (back)
            page0.set_u8(i, buffer.u8(uint16_t(kTransferBuffer + i)));
        else
            buffer.set_u8(uint16_t(kTransferBuffer + i), page0.u8(i));
    }
}

// The screen at the help offset straight into page 0; false when the file has no whole
// screen there.
bool show_screen(Program& p, uint16_t handle) {
    if (!file_seek_start(p, handle, help_offset(p))) return false;
    const std::optional<uint16_t> n = file_read(p, handle, page_segment(0), 0, kHelpScreenSize);
    return n && *n == kHelpScreenSize;
}

// Only the interrupts run meanwhile: the mouse driver's handler notes the press.
void wait_for_left_press(Program& p) {
    p.state.button_state = kButtonNewPress;  // a press made before the screen showed is dropped
    while (look_at_buttons(p) != (kButtonNewPress | kButtonLeft)) p.machine.wait_for_event();
    p.state.button_state &= uint8_t(~kButtonNewPress);
}

// Shows screens until a press outside the menu or a screen the file does not hold.
void view_screens(Program& p, uint16_t handle) {
    while (show_screen(p, handle)) {
        p.part<PointerState>().reread_cell = 1;
        pointer_show(p);
        wait_for_left_press(p);
        pointer_hide(p);
        const uint8_t row = p.state.cell_row;
        if (p.state.cell_column < kHelpMenuColumn || row >= kHelpMenuRows) return;
        set_help_offset(p, uint32_t(row) * kHelpScreenSize);
    }
    set_help_offset(p, 0);
}

}  // namespace

void execute_help(Program& p) {
    arm_pending_command(p, kUiIdle, CancelRoutine::null_command);
    pointer_hide(p);
    if (p.midi_layer) p.midi().midi_flush();  // the transfer buffer lies over the output queues
    keep_page0(p, false);
    const uint16_t handle = help_handle(p);
    view_screens(p, handle);
    file_close(p, handle);
    set_help_handle(p, 0);
    keep_page0(p, true);
    p.state.button_state = kButtonNewPress;
    p.part<PointerState>().reread_cell = 1;  // the cell under the pointer is page 0's again
    pointer_show(p);
    unhighlight_command_word(p, kHelpWord);
    clear_command_hold(p);
    pointer_hide(p);  // end_command re-reads the cell under the pointer
    end_command(p);
}

}  // namespace zun
