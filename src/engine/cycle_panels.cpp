/*
 * Moves mute sets between the workspace's mute words and the autoprogrammer column of the current
 * index, and lights the lamps for both. The cycle runs the exchange before the lamps, so they show
 * words loaded in the same cycle. The bar is drawn only while the shown page is not 0.
 */
#include "engine/cycle_panels.h"

#include "engine/ap_settings_cell.h"
#include "shared/ap_settings_rows.h"
#include "shared/panel_cells.h"
#include "shared/program.h"
#include "shared/screen_text.h"
#include "shared/workspace_globals.h"

namespace zun {

void exchange_mute_sets(Program& p) {
    WorkspaceGlobals g(p.ds);
    const uint8_t flags = g.mute_flags();
    if (flags & kMuteNoExchange) return;
    const bool solo_off = flags & kMuteSoloOff;
    // With kMuteSoloOff set, a load fills words 0 and 1; otherwise it fills 2 and 3, and nothing
    // is stored back.
    const int target = solo_off ? 0 : 2;
    const pc::Segment& aps = p.ap_settings;
    if ((p.state.drag_editor_active & 1) || g.ap_reload() != 0) {
        const auto stored = [&](int row) {
            return uint16_t(aps.u8(ap_cell(g, row)) | aps.u8(ap_cell(g, row + 1)) << 8);
        };
        // The cells hold the complement: bytes 0x01 and 0x00 make 0x0001, which loads as 0xFFFE.
        g.set_mute_word(target, uint16_t(~stored(ap_rows::mute_words)));
        g.set_mute_word(target + 1, uint16_t(~stored(ap_rows::mute_words + 2)));
    }
    // The load must come first, or this store would overwrite a newly selected column with the old
    // words.
    if (!solo_off) return;
    const uint16_t a = uint16_t(~g.mute_word(0));
    const uint16_t b = uint16_t(~g.mute_word(1));
    aps.set_u8(ap_cell(g, ap_rows::mute_words), uint8_t(a));
    aps.set_u8(ap_cell(g, ap_rows::mute_words + 1), uint8_t(a >> 8));
    aps.set_u8(ap_cell(g, ap_rows::mute_words + 2), uint8_t(b));
    aps.set_u8(ap_cell(g, ap_rows::mute_words + 3), uint8_t(b >> 8));
}

void show_mute_lamps(Program& p) {
    WorkspaceGlobals g(p.ds);
    const uint16_t word = g.mute_word((g.mute_set() & kMuteSetB) ? 1 : 0);
    const TextPage page(p.machine.memory(), page_segment(p.state.current_page));
    for (int k = 0; k < 8; ++k) {
        // A clear bit lights its lamp: k = 3 shows bits 6 and 7.
        page.set_highlight(cell_offset(kFirstMuteRow + k, 0), !(word & (1u << (2 * k))));
        page.set_highlight(cell_offset(kFirstMuteRow + k, 2), !(word & (1u << (2 * k + 1))));
    }
}

void show_ap_bar_lamps(Program& p) {
    WorkspaceGlobals g(p.ds);
    const TextPage page(p.machine.memory(), page_segment(p.state.current_page));
    const uint8_t mode = p.state.ap_bar_mode;
    page.set_highlight(cell_offset(0, kBarEnableColumn), mode & kApEnable);
    // kApNoMode lights none.
    page.set_highlight(cell_offset(0, kBarFetchColumn), (mode & kApModeMask) == kApFetch);
    page.set_highlight(cell_offset(0, kBarMarkColumn), (mode & kApModeMask) == kApMark);
    page.set_highlight(cell_offset(0, kBarJumpColumn), (mode & kApModeMask) == kApJump);
    const uint8_t index = g.ap_index();
    page.put_hex(cell_offset(0, kBarIndexColumn), index);
    // Bookmarks sharing the current index all light.
    for (int i = 0; i < kBookmarkCount; ++i)
        page.set_highlight(cell_offset(0, kBarFirstBookmarkColumn + i), uint8_t(g.bookmark(i)) == index);
}

}  // namespace zun
