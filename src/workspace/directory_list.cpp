/*
 * Fills the list area of page 0 with the names DOS finds and puts the free-space readout behind
 * them. The area is cleared first, then list_names writes into consecutive slots and returns how
 * many it filled; that count is itself the slot of the readout.
 */
#include "workspace/directory_list.h"

#include <algorithm>
#include <optional>
#include <string>

#include "screen/text_pages.h"
#include "shared/dos_directory_calls.h"
#include "shared/dos_texts.h"
#include "shared/program.h"
#include "workspace/config_names.h"
#include "workspace/page0_variables.h"
#include "workspace/workspace_files.h"

namespace zun {

namespace {

constexpr int kListLastColumn = 77;
constexpr uint8_t kReadoutAttr = 0x08;
constexpr uint64_t kShownUnitsMax = 999;
constexpr uint64_t kFreeUnitsMax = 255;

void clear_list(const TextPage& page0) {
    for (int row = kListFirstRow; row < kListFirstRow + 4; ++row)
        for (int column = kListFirstColumn; column <= kListLastColumn; ++column)
            page0.set_cell(cell_offset(row, column), 0, kListAttr);
}

void put_name(const TextPage& page0, int slot, const std::string& found) {
    // Without a dot, find gives npos and the 8 wins, so at most eight characters are shown;
    // "SONG.ZPF" gives "SONG".
    const std::string base = found.substr(0, std::min<size_t>(found.find('.'), 8));
    for (size_t i = 0; i < base.size(); ++i)
        page0.set_ch(uint16_t(slot_cell(slot) + 2 * i), uint8_t(base[i]));
}

// The names DOS returns first, but for the temporary files of the saves; the count of
// slots they fill.
int list_names(Program& p, const TextPage& page0) {
    const std::optional<std::string> pattern = list_pattern(p);
    if (!pattern || !put_file_name(p, kFirstNameSlot, *pattern)) return 0;
    std::optional<std::string> found = find_first(p, kFirstNameSlot);
    int slot = 0;
    // Stops at 31 names, so that slot 31 stays free for the readout.
    while (found && slot < kListedNamesMax) {
        if (!is_temporary_name(*found)) put_name(page0, slot++, *found);
        if (slot < kListedNamesMax) found = find_next(p);
    }
    return slot;
}

void show_free_space(const TextPage& page0, int slot, uint64_t units) {
    const uint16_t cell = slot_cell(slot);
    page0.set_cell(cell, '[', kReadoutAttr);
    page0.show_decimal_word(uint16_t(cell + 2), uint16_t(std::min(units, kShownUnitsMax)));
    page0.set_cell(uint16_t(cell + 8), ']', kReadoutAttr);
}

}  // namespace

uint16_t slot_cell(int slot) {
    // Slots run down four rows, then one slot width to the right: slot 5 is row 19, column 15.
    return cell_offset(kListFirstRow + slot % 4, kListFirstColumn + kSlotWidth * (slot / 4));
}

uint64_t free_units_of(uint64_t free_bytes) { return free_bytes / 0x10000; }

uint64_t read_free_units(Program& p) {
    // A failed query counts as no free space.
    const uint64_t units = free_units_of(free_disk_bytes(p).value_or(0));
    // The variable is one byte: with 300 units free it gets 255, while the caller still gets 300.
    set_free_units(p, uint8_t(std::min(units, kFreeUnitsMax)));
    return units;
}

void list_directory(Program& p) {
    const TextPage page0 = page_view(p, 0);
    clear_list(page0);
    const int slot = list_names(p, page0);
    show_free_space(page0, slot, read_free_units(p));
}

}  // namespace zun
