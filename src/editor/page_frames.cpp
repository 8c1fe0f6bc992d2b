/*
 * Paints the fixed parts of the pages by copying template characters and attributes cell by cell.
 * All drawn pages get the left column; the rhythm panel, the bar and the help bar go on every page
 * but 0.
 */
#include "editor/page_frames.h"

#include "editor/panel_template.h"
#include "screen/cell_attributes.h"
#include "screen/text_pages.h"
#include "shared/program.h"

namespace zun {

namespace {

void draw_left_column(const TextPage& page) {
    const LeftColumnTemplate& t = left_column_template();
    for (int row = 0; row < kLeftColumnRows; ++row)
        for (int c = 0; c < kLeftColumnWidth; ++c)
            page.set_cell(cell_offset(row, c), t[row][c].ch, t[row][c].attr);
}

void draw_work_panels(const TextPage& page) {
    const RhythmPanelTemplate& rhythm = rhythm_panel_template();
    for (int row = 0; row < kRhythmPanelRows; ++row)
        for (int c = 0; c < kRhythmPanelWidth; ++c)
            page.set_cell(cell_offset(row, kRhythmPanelColumn + c), rhythm[row][c].ch, rhythm[row][c].attr);
    const BarTemplate& bar = ap_bar_template();
    for (int c = 0; c < kBarCells; ++c) page.set_cell(cell_offset(0, kBarColumn + c), bar[c].ch, bar[c].attr);
    // Only the first cell gets a character; the rest of the help bar gets its attribute and keeps
    // its text.
    page.set_ch(cell_offset(kHelpBarRow, kHelpBarFirst), kHelpBarMark);
    for (int c = kHelpBarFirst; c <= kHelpBarLast; ++c)
        page.set_attr(cell_offset(kHelpBarRow, c), kHelpBarAttr);
}

}  // namespace

void draw_page_frames(Program& p) {
    // The mask doubles as the highest page number: 3 draws pages 0 to 3.
    const uint8_t last = page_mask(p);
    for (uint8_t n = 0; n <= last; ++n) {
        const TextPage page = page_view(p, n);
        draw_left_column(page);
        if (n != 0) draw_work_panels(page);
        // Set after the column is drawn, which would overwrite the highlight.
        page.set_highlight(cell_offset(n, 2), true);
    }
}

}  // namespace zun
