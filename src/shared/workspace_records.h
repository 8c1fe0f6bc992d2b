#pragma once
// Allocating, deleting, reviving and clearing ModuleRecords and their CalcList entries.

#include <cstdint>
#include <optional>

#include "pc/memory.h"
#include "shared/module_record.h"

namespace zun {

// The CalcList holds at most this many modules; the end entry always follows them.
inline constexpr uint16_t kMaxModules = 1023;

// A new, empty work space's records: ConstantCells, an empty CalcList, a zeroed record area
// and the allocation pointer at its start. Descriptor instance lists are the type table's.
void init_constant_cells(pc::Segment ds);
void clear_records(pc::Segment ds);

// Why a placement cannot be made; the structures are left untouched.
enum class PlaceRefusal { calc_list_full, record_area_full, no_free_instance };

struct PlaceResult {
    std::optional<uint16_t> record;  // the new record's address when placed
    std::optional<PlaceRefusal> refusal;
};

// Whether a module of the type at descriptor address could be placed now.
std::optional<PlaceRefusal> placement_refusal(pc::Segment ds, uint16_t descriptor);

// Places a new module of the type at `descriptor` on the page at `page_segment`, its glyph
// cell at `glyph_offset`. The screen and palette work is the editor's.
PlaceResult place_module(pc::Segment ds, uint16_t descriptor, uint16_t page_segment, uint16_t glyph_offset);

// Marks the record deleted; its CalcList entry stays with the no-op slot.
void delete_module(pc::Segment ds, uint16_t record);

// Revives the deleted instance of the type with the lowest number at a new screen place;
// returns its record, or nothing when the type has no deleted instance.
std::optional<uint16_t> revive_module(pc::Segment ds, uint16_t descriptor, uint16_t page_segment,
                                      uint16_t glyph_offset);

}  // namespace zun
