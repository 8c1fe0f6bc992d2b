/*
 * Puts a screen on page 0 and reads the palette layout back from its cells, so a screen from disk
 * can arrange the modules in its own way. scan_palette_positions sees what page 0 holds at that
 * moment and so has to run after the page is filled.
 */
#include "editor/palette_page.h"

#include "editor/palette_screen.h"
#include "screen/cell_attributes.h"
#include "screen/text_pages.h"
#include "shared/config_block.h"
#include "shared/dos_file_calls.h"
#include "shared/dos_texts.h"
#include "shared/module_record.h"
#include "shared/program.h"

namespace zun {

void copy_palette_screen(Program& p) {
    const ScreenImage& image = palette_screen();
    pc::Segment(p.machine.memory(), page_segment(0)).write_bytes(0, image.data(), uint32_t(image.size()));
}

void load_palette_page(Program& p) {
    if ((ConfigBlock(p.ds).tutor_screen() & 1) == 0) return copy_palette_screen(p);
    put_text(p, kTutorFileName, "tutor.scr", 0);
    const std::optional<uint16_t> handle = file_open_read(p, kTutorFileName);
    if (!handle) return copy_palette_screen(p);
    const std::optional<uint16_t> read = file_read(p, *handle, page_segment(0), 0, pc::kTextCellBytes);
    file_close(p, *handle);
    // A failed read may have left part of a screen: start again from the built-in one.
    if (!read) copy_palette_screen(p);
}

void scan_palette_positions(Program& p) {
    const TextPage page = page_view(p, 0);
    for (uint16_t cell = 0; cell < pc::kTextCellBytes; cell = uint16_t(cell + 2)) {
        const uint8_t ch = page.ch(cell);
        if (page.attr(cell) != kAttrGlyph || ch == '0' || ch == '$') continue;
        const TypeDescriptor type(p.ds, type_table_entry(p.ds, ch));
        // The first code of the built-in screen, in row 2, column 5, is at offset 330, so 328 is
        // stored. If a character occurs twice, the later cell wins.
        p.ds.set_u16(uint16_t(type.template_offset() + 2), uint16_t(cell - 2));
    }
}

}  // namespace zun
