/*
 * Carries out the left column's buttons: arming a delete, halting and resuming, silencing notes,
 * and choosing and flipping mutes. The hold and mute state lives in the workspace globals, and the
 * highlights on screen only mirror it, so code that changes the solo flag or the mute set must
 * call refresh_sab_lamps afterwards. Mute switch clicks go to the set that sab_button last
 * selected.
 */
#include "editor/left_column.h"

#include "editor/panel_template.h"
#include "screen/pending_command.h"
#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "screen/screen_helpers.h"
#include "screen/text_pages.h"
#include "shared/program.h"
#include "shared/workspace_globals.h"

namespace zun {

namespace {

constexpr uint8_t kMidiStart = 0xFA;
constexpr uint8_t kMidiStop = 0xFC;

uint16_t button_cell(uint8_t row) { return cell_offset(row, 0); }

// The word of the live set that the switches show: set A (0) or set B (1).
int selected_mute_word(const WorkspaceGlobals& g) { return (g.mute_set() & kMuteSetB) ? 1 : 0; }

}  // namespace

// The highlight stays on until cancel_delete, registered here as the cancel routine, removes it.
void arm_delete(Program& p) {
    highlight_button(p, button_cell(kRowDel));
    arm_pending_command(p, kUiDeleteArmed, CancelRoutine::cancel_delete);
}

void cancel_delete(Program& p) { unhighlight_button(p, button_cell(kRowDel)); }

// The hold bit decides which way the button goes; the other bits of the hold byte are kept in both
// directions.
void hlt_button(Program& p) {
    const WorkspaceGlobals g(p.ds);
    MidiLayer& midi = p.midi();
    if (g.hold() & kHoldHalt) {
        unhighlight_button(p, button_cell(kRowHlt));
        midi.midi_queue_all(kMidiStart);
        p.state.measure_countdown = 1;
        g.set_hold(uint8_t(g.hold() & ~kHoldHalt));
    } else {
        highlight_button(p, button_cell(kRowHlt));
        g.set_hold(uint8_t(g.hold() | kHoldHalt));
        // The flush comes before Stop is queued, so it does not act on the Stop byte itself.
        midi.midi_flush();
        midi.midi_queue_all(kMidiStop);
    }
}

void ano_button(Program& p) { p.midi().midi_all_notes_off(); }

void sab_button(Program& p) {
    const WorkspaceGlobals g(p.ds);
    if (p.state.cell_column == 0) {
        // Swaps both live words with their counterparts, 0 with 2 and 1 with 3, so a second click
        // brings the former mutes back.
        for (int i = 0; i < 2; ++i) {
            const uint16_t live = g.mute_word(i);
            g.set_mute_word(i, g.mute_word(i + 2));
            g.set_mute_word(i + 2, live);
        }
        g.set_u8(globals::mute_flags, uint8_t(g.mute_flags() ^ kMuteSoloOff));
    } else {
        // Columns 1 and 2 act alike: either one flips between set A and set B.
        g.set_u16(globals::mute_set, (g.mute_set() & kMuteSetB) ? 0 : kMuteSetB);
    }
    refresh_sab_lamps(p);
}

void refresh_sab_lamps(Program& p) {
    const WorkspaceGlobals g(p.ds);
    const bool solo = !(g.mute_flags() & kMuteSoloOff);
    const bool set_b = g.mute_set() & kMuteSetB;
    // The soft cursor recolours the cell it covers and keeps the real attribute aside, so it is
    // taken off before lamp attributes are changed.
    pointer_hide(p);
    for (uint8_t n = 0; n < pc::kTextPages; ++n) {
        const TextPage page = page_view(p, n);
        page.set_highlight(cell_offset(kRowSab, 0), solo);
        page.set_highlight(cell_offset(kRowSab, 1), !set_b);
        page.set_highlight(cell_offset(kRowSab, 2), set_b);
    }
    p.part<PointerState>().reread_cell = 1;
    pointer_show(p);
}

void mute_switch_click(Program& p) {
    const WorkspaceGlobals g(p.ds);
    const int k = p.state.cell_row - kFirstMuteRow;
    if (k < 0 || k > 7) return;
    // Each row owns two neighbouring bits, so eight rows fill the 16-bit word. For k = 2 the bits
    // are 10h and 20h, and the middle column toggles 30h.
    const uint16_t low = uint16_t(1u << (2 * k));
    const uint16_t high = uint16_t(low << 1);
    uint16_t toggle = 0;
    switch (p.state.cell_column) {
    case 0: toggle = low; break;
    case 1: toggle = uint16_t(low | high); break;
    case 2: toggle = high; break;
    default: return;
    }
    const int word = selected_mute_word(g);
    // The middle column inverts each bit separately: a pair at 10h becomes 20h, not both on or
    // both off.
    g.set_mute_word(word, uint16_t(g.mute_word(word) ^ toggle));
}

}  // namespace zun
