#pragma once
// How a module reads and writes its cells of ApValues and ApSettings: one row per instance
// in its type's bank, the column being the autoprogrammer index; a record word keeps the
// value copy (low byte) and the dirty byte (high byte, bit 0 = write the copy back).

#include <cstdint>

#include "pc/memory.h"
#include "shared/module_record.h"

namespace zun {

inline constexpr uint8_t kApDirty = 0x01;

// bank + instance x 100h + index; the index is added to the low byte only.
inline constexpr uint16_t ap_cell(uint16_t bank, uint8_t instance, uint8_t index) {
    return uint16_t((bank + 0x100 * (instance & 0x0F)) & 0xFF00) | index;
}
// The module's cell at the current index.
uint16_t ap_cell(pc::Segment ds, uint16_t bank, const ModuleRecord& rec);

// A pass in which the modules reload their copies: ap_reload bit 0 set.
bool is_reload_pass(pc::Segment ds);

// The value copy and dirty byte of one autoprogrammed cell, as data-segment addresses.
struct ApCopy {
    uint16_t copy;
    uint16_t dirty;
};
ApCopy ap_word(const ModuleRecord& rec, uint16_t k);
ApCopy ap_spare_word(const ModuleRecord& rec);

// Writes the copy into the table byte under the mask; bits outside it belong to other
// modules and are kept. Returns copy AND mask.
uint8_t ap_write_back(pc::Segment table, uint16_t cell, uint8_t copy, uint8_t mask);

struct ApAccess {
    uint8_t value;  // the byte that drives the module this pass
    bool shown;     // a reload or a write-back happened: the module redraws its copy
};

// The access of every pass: a reload pass takes the table byte into the copy; otherwise a
// dirty copy is written back under the mask and drives the pass as copy AND mask.
ApAccess ap_access(pc::Segment ds, pc::Segment table, uint16_t cell, const ApCopy& word, uint8_t mask);

}  // namespace zun
