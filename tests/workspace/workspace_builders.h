#pragma once
// Work spaces to save, load and damage: placed, wired and deleted modules, filled memories.

#include <cstdint>
#include <vector>

#include "modules/module_templates.h"
#include "modules/module_types.h"
#include "shared/data_layout.h"
#include "shared/program.h"
#include "shared/screen_text.h"
#include "shared/workspace_globals.h"
#include "shared/workspace_records.h"
#include "workspace/type_state.h"

namespace zun::test {

// The first type entry that is (or is not) single-instance and has record words.
inline int type_entry_where(bool single) {
    for (int e = 1; e <= kModuleTypeCount; ++e)
        if (module_type(e)->single == single && module_type(e)->word_count > 0) return e;
    return 0;
}

inline uint16_t place(Program& p, int entry, uint8_t page, int row, int column) {
    const PlaceResult r =
        place_module(p.ds, type_descriptor(uint16_t(entry)), page_segment(page), cell_offset(row, column));
    return r.record.value_or(0);
}

// Three modules of one type, the second wired to the first and then deleted, a
// single-instance module, and some memory contents.
struct SmallWorkspace {
    uint16_t first = 0, second = 0, third = 0, single = 0;
};

inline SmallWorkspace build_small_workspace(Program& p) {
    SmallWorkspace w;
    const int normal = type_entry_where(false);
    w.first = place(p, normal, 1, 3, 10);
    w.second = place(p, normal, 1, 3, 20);
    w.third = place(p, normal, 2, 5, 30);
    w.single = place(p, type_entry_where(true), 3, 2, 40);
    ModuleRecord(p.ds, w.second).set_word(1, ModuleRecord(p.ds, w.first).output_address());
    delete_module(p.ds, w.second);
    p.memory_a.set_u8(0x1234, 0x56);
    p.memory_r.set_u16(0xFFFE, 0x8001);
    p.ap_settings.set_u8(0x6102, 0x33);
    WorkspaceGlobals(p.ds).set_hold(kHoldHalt);
    return w;
}

// Every memory filled so that no two neighbouring words are equal, and so are the parts of
// the globals, the CalcList and the record area that no check reads; only the type state
// still packs.
inline void fill_incompressible(Program& p) {
    uint32_t n = 0;
    auto fill = [&](pc::Segment s, uint16_t offset, uint32_t length) {
        for (uint32_t i = 0; i < length; i += 2) s.set_u16(uint16_t(offset + i), uint16_t(++n * 40503u));
    };
    const WorkspaceGlobals g(p.ds);
    fill(p.ds, 0x0344, 100);
    fill(p.ds, 0x03C0, 76);
    fill(p.ds, globals::chord_pages, 64 + 56);
    const uint16_t end_entry = CalcList::entry_offset(g.calc_count());
    fill(p.ds, uint16_t(end_entry + 4), uint32_t(CalcList::entry_offset(kCalcListEntries) - end_entry - 4));
    fill(p.ds, g.alloc_pointer(), uint32_t(kRecordAreaEnd - g.alloc_pointer()));
    for (pc::Segment s : {p.ap_values, p.ap_settings, p.memory_a, p.memory_b, p.memory_r})
        fill(s, 0, 0x10000);
    for (uint8_t page = 0; page < 8; ++page)
        fill(pc::Segment(p.machine.memory(), page_segment(page)), 0, 0x1000);
    fill(pc::Segment(p.machine.memory(), kSmallMemoriesSegment), kDelayMemory,
         kDelayMemorySize + kStickyNoteMemorySize);
}

}  // namespace zun::test
