/*
 * Builds the text of a golden file from a running program. The constructor walks the calculation
 * list up to its end slot and so fixes the modules and their order; each later call of take()
 * reads their outputs again in that order, so a column means the same module in every row. Modules
 * placed after construction get no column.
 */
#include "golden/cycle_log.h"

#include <cstdio>

#include "golden/workspace_builder.h"
#include "modules/module_types.h"
#include "shared/data_layout.h"
#include "shared/screen_text.h"
#include "shared/workspace_records.h"

namespace zun::test {

namespace {

constexpr int kPageBytes = 4000;
constexpr size_t kGroup = 8;  // outputs in a group, so that a column is found by counting

const char* type_name(const ModuleRecord& rec) {
    const int entry = (rec.descriptor() - type_descriptor(0)) / kTypeDescriptorSize;
    const ModuleType* type = module_type(entry);
    return type ? type->name : "inert";
}

int page_number(const ModuleRecord& rec) {
    for (uint8_t n = 0; n < 8; ++n)
        if (page_segment(n) == rec.page_segment()) return n;
    return -1;
}

// FNV-1a over the characters and attributes of the page, with page 0's host facts blanked.
uint32_t page_digest(Program& p, uint8_t page) {
    const pc::Segment cells(p.machine.memory(), page_segment(page));
    std::vector<uint8_t> bytes(kPageBytes);
    for (uint16_t i = 0; i < kPageBytes; ++i) bytes[i] = cells.u8(i);
    // Only the copy is blanked, so the page on show stays as it is.
    if (page == 0)
        for (const uint16_t cell : host_fact_cells(p)) bytes[cell] = ' ';
    uint32_t h = 0x811C9DC5u;
    for (const uint8_t b : bytes) {
        h ^= b;
        h *= 0x01000193u;
    }
    return h;
}

}  // namespace

std::string module_label(int number, const ModuleRecord& rec) {
    const uint16_t cell = rec.glyph_offset();
    char label[96];
    // Two bytes a cell and 160 a row: offset 836 gives row 836 / 160 = 5 and column 836 % 160 / 2
    // = 18.
    std::snprintf(label, sizeof label, "m%02d %s page %d column %d row %d", number, type_name(rec),
                  page_number(rec), cell % 160 / 2, cell / 160);
    return label;
}

CycleLog::CycleLog(Program& p) {
    const CalcList list(p.ds);
    for (uint16_t i = 0; list.slot(i) != kEndSlotAddress; ++i) {
        // Added before the label is made, so the size is already the module's number and counting
        // starts at m01.
        modules_.emplace_back(p.ds, list.record(i));
        list_ += module_label(int(modules_.size()), modules_.back()) + "\n";
    }
}

void CycleLog::take(Program& p, int cycle) {
    const uint8_t page = p.state.current_page;
    char head[48];
    std::snprintf(head, sizeof head, "%04d p%d %08X", cycle, page, page_digest(p, page));
    rows_ += head;
    for (size_t i = 0; i < modules_.size(); ++i) {
        char byte[8];
        std::snprintf(byte, sizeof byte, " %02X", modules_[i].output());
        // A second space before m01, m09, m17 and so on; fields_of in the comparison skips runs of
        // spaces.
        if (i % kGroup == 0) rows_ += ' ';
        rows_ += byte;
    }
    rows_ += '\n';
}

std::string CycleLog::text() const {
    return "modules: number, type and the cell of the glyph, in calculation order\n" + list_ +
           "cycles: cycle, page on show and a digest of it, then the output of every module from m01 on, "
           "eight to a group\n" +
           rows_;
}

}  // namespace zun::test
