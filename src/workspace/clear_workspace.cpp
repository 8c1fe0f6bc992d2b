/*
 * Resets the work space in layers: module types, records and globals, then the large memories, and
 * last the text pages, since their displays show the data just reset. init_workspace_memories
 * shares clear_memories but leaves types, globals and pages alone. draw_page0_displays is separate
 * so that start-up can draw the same displays after loading a file.
 */
#include "workspace/clear_workspace.h"

#include "editor/page_frames.h"
#include "editor/page_select.h"
#include "editor/palette_page.h"
#include "modules/module_types.h"
#include "modules/note_output_words.h"
#include "screen/pointer.h"
#include "screen/text_pages.h"
#include "shared/ap_settings_rows.h"
#include "shared/config_block.h"
#include "shared/handler_slot.h"
#include "shared/program.h"
#include "shared/sticky_note_memory.h"
#include "shared/workspace_globals.h"
#include "workspace/copy_and_help.h"
#include "workspace/directory_list.h"
#include "workspace/path_field.h"
#include "workspace/type_state.h"
#include "workspace/workspace_header.h"
#include "workspace/workspace_names.h"

namespace zun {

namespace {

struct SettingsRows {
    uint8_t first;
    uint8_t value;
};

// Rows of 16, in the order written.
constexpr SettingsRows kApSettingsDefaults[] = {
    {ap_rows::rhythm_tempo, 0x06},
    {ap_rows::rhythm_upper, 0x0F},
    {ap_rows::noteo_transpose, kDefaultTranspose},
    {ap_rows::chanz, 0x00},
    {ap_rows::noteo2_transpose, kDefaultTranspose},
};

// The length is the full 64 KB; held in 16 bits it would wrap to 0.
void zero_segment(pc::Segment s) { s.fill(0, 0x10000, 0); }

void set_ap_settings_row(pc::Segment settings, uint8_t row, uint8_t value) {
    // A row is 256 bytes, so row 3 starts at offset 0x0300.
    settings.fill(uint16_t(row << 8), 0x100, value);
}

// Empty instance lists, the single-instance marker kept, and the palette count characters.
void reset_types(pc::Segment ds) {
    for (int e = 0; e < kDescriptorEntries; ++e) {
        const TypeDescriptor d = TypeDescriptor::entry(ds, uint16_t(e));
        // Read before the loop, because the marker lies in the last instance slot, which the loop
        // zeroes.
        const bool single = d.single_instance();
        for (int i = 0; i < TypeDescriptor::kInstances; ++i) d.set_instance(i, 0);
        d.set_free_instance_mask(0);
        if (single) d.set_instance(TypeDescriptor::kInstances - 1, TypeDescriptor::kSingleMarker);
        ds.set_u8(uint16_t(d.template_offset() + kTemplateCountCell), uint8_t(single ? '$' : '0'));
    }
}

}  // namespace

void draw_page0_displays(Program& p) {
    show_workspace_name(p);
    list_directory(p);
    show_path(p);
    show_copy_selectors(p);
    draw_page_frames(p);
}

namespace {

void clear_pages(Program& p) {
    pointer_hide(p);
    const uint16_t last = ConfigBlock(p.ds).last_page();
    // Two limits apply: the configured last page and the number of text pages that exist. The
    // second still ends the loop if the configured value is too large.
    for (uint16_t page = 0; page <= last && page < pc::kTextPages; ++page) {
        // clear_page takes no page number, so each page is made current before it is cleared.
        select_page(p, uint8_t(page));
        clear_page(p);
    }
    select_page(p, uint8_t(0));
    load_palette_page(p);
    draw_page0_displays(p);
    // select_page makes the page shown before it the previous one.
    p.state.current_page = 1;
    select_page(p, uint8_t(0));
}

}  // namespace

void clear_memories(Program& p) {
    for (pc::Segment s : {p.memory_a, p.memory_b, p.memory_r, p.ap_values, p.ap_settings}) zero_segment(s);
    pc::Segment(p.machine.memory(), kSmallMemoriesSegment).fill(kDelayMemory, kDelayMemorySize, 0);
    reset_sticky_notes(p.machine.memory());
    // The table is constant; writing it again keeps it there from the first clear on.
    write_sticky_note_table(p.machine.memory());
    // Must follow the zeroing of ap_settings, which would wipe these rows. Rows outside the listed
    // blocks stay 0.
    for (const SettingsRows& rows : kApSettingsDefaults)
        for (int r = 0; r < 16; ++r) set_ap_settings_row(p.ap_settings, uint8_t(rows.first + r), rows.value);
}

void init_workspace_memories(Program& p) {
    clear_memories(p);
    set_workspace_header(p, WorkspaceHeader());
}

void clear_workspace(Program& p) {
    p.state.changed = 0;
    reset_types(p.ds);
    p.ds.fill(kRecordArea, kRecordAreaEnd - kRecordArea, 0);
    restore_globals_defaults(p.ds);
    clear_memories(p);
    // With the end address in slot 0 the list ends before any module.
    CalcList(p.ds).set_slot(0, kEndSlotAddress);
    CalcList(p.ds).set_record(0, 0);
    clear_pages(p);
}

}  // namespace zun
