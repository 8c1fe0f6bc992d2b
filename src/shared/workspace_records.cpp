/*
 * Keeps module records in a record area that is handed out from bottom to top, each tied to a
 * CalcList entry and to an instance word of its type. Placing checks the limits first, then
 * appends. Deleting frees no space: the record, its list entry and its instance word stay, and a
 * mask bit marks them for revive_module to reuse.
 */
#include "shared/workspace_records.h"

#include "shared/handler_slot.h"
#include "shared/workspace_globals.h"

namespace zun {

namespace {

// A module's words hold addresses, not values. This cell contains 0 once init_constant_cells has
// run, so a reset word points at a zero.
constexpr uint16_t kConstantZero = constant_cell(0);

// The lowest instance number whose InstanceList word is 0; a single-instance type has only 0.
std::optional<int> free_instance(const TypeDescriptor& type) {
    const int last = type.single_instance() ? 1 : TypeDescriptor::kInstances;
    // A deleted instance keeps its record address here, so it does not count as free; it comes
    // back through revive_module.
    for (int i = 0; i < last; ++i)
        if (type.instance(i) == 0) return i;
    return std::nullopt;
}

void reset_words(const ModuleRecord& rec) {
    for (uint16_t k = 1; k <= rec.word_count(); ++k) rec.set_word(k, kConstantZero);
}

}  // namespace

void init_constant_cells(pc::Segment ds) {
    for (int v = 0; v < 256; ++v) ds.set_u16(constant_cell(uint8_t(v)), uint16_t(v));
}

void clear_records(pc::Segment ds) {
    WorkspaceGlobals g(ds);
    ds.fill(kRecordArea, kRecordAreaEnd - kRecordArea, 0);
    ds.fill(kCalcList, 4u * kCalcListEntries, 0);
    // Must follow the fill, which would wipe the end slot that makes the list empty.
    CalcList(ds).set_slot(0, kEndSlotAddress);
    g.set_calc_count(0);
    g.set_alloc_pointer(kRecordArea);
}

std::optional<PlaceRefusal> placement_refusal(pc::Segment ds, uint16_t descriptor) {
    WorkspaceGlobals g(ds);
    TypeDescriptor type(ds, descriptor);
    if (g.calc_count() >= kMaxModules) return PlaceRefusal::calc_list_full;
    // Two bytes per word plus one extra word: 3 words take 8 bytes after the header. The sum is
    // 32-bit so that it cannot wrap past FFFFh and pass the test; an exact fit is allowed.
    const uint32_t size = ModuleRecord::kHeaderSize + 2u * type.word_count() + 2u;
    if (g.alloc_pointer() < kRecordArea || uint32_t(g.alloc_pointer()) + size > kRecordAreaEnd)
        return PlaceRefusal::record_area_full;
    if (!free_instance(type)) return PlaceRefusal::no_free_instance;
    return std::nullopt;
}

PlaceResult place_module(pc::Segment ds, uint16_t descriptor, uint16_t page_segment, uint16_t glyph_offset) {
    if (auto refusal = placement_refusal(ds, descriptor)) return {std::nullopt, refusal};
    WorkspaceGlobals g(ds);
    TypeDescriptor type(ds, descriptor);
    CalcList list(ds);
    const uint16_t address = g.alloc_pointer();
    const uint16_t index = g.calc_count();
    const uint16_t n = type.word_count();

    list.set_slot(index, type.calc_slot());
    list.set_record(index, address);
    list.set_slot(uint16_t(index + 1), kEndSlotAddress);

    ModuleRecord rec(ds, address);
    rec.set_descriptor(descriptor);
    rec.set_calc_index(index);
    g.set_calc_count(uint16_t((index + 1) % kCalcListEntries));
    rec.set_page_segment(page_segment);
    rec.set_glyph_offset(glyph_offset);
    rec.set_output(0);
    rec.set_aux(0);
    rec.set_word_count(n);
    // Needs the word count stored just before, since it loops up to the record's own count.
    reset_words(rec);
    if (n == 0) rec.set_spare_word(kConstantZero);
    g.set_alloc_pointer(uint16_t(address + rec.size()));

    const int i = *free_instance(type);
    type.set_instance(i, address);
    rec.set_instance(uint8_t(i));
    g.set_last_instance(uint8_t(i));
    return {address, std::nullopt};
}

void delete_module(pc::Segment ds, uint16_t record) {
    ModuleRecord rec(ds, record);
    TypeDescriptor type(ds, rec.descriptor());
    // Instance 3 sets bit 3, 0008h. The instance word itself stays, as revive_module reads the
    // record address from it.
    type.set_free_instance_mask(uint16_t(type.free_instance_mask() | (1u << (rec.instance() & 15))));
    rec.set_flags(uint8_t(rec.flags() & ~1u));
    CalcList(ds).set_slot(rec.calc_index() % kCalcListEntries, kNextModuleSlotAddress);
    rec.set_page_segment(kDeletedPageSegment);
    rec.set_glyph_offset(0xFFFF);
}

std::optional<uint16_t> revive_module(pc::Segment ds, uint16_t descriptor, uint16_t page_segment,
                                      uint16_t glyph_offset) {
    TypeDescriptor type(ds, descriptor);
    const uint16_t mask = type.free_instance_mask();
    if (mask == 0) return std::nullopt;
    // The mask is nonzero here, so the search ends: 000Ch gives instance 2 and leaves 0008h.
    int i = 0;
    while (!(mask & (1u << i))) ++i;
    type.set_free_instance_mask(uint16_t(mask & ~(1u << i)));

    ModuleRecord rec(ds, type.instance(i));
    // The old list entry is reused, so the module returns to its former place in the list.
    CalcList(ds).set_slot(rec.calc_index() % kCalcListEntries, type.calc_slot());
    rec.set_page_segment(page_segment);
    rec.set_glyph_offset(glyph_offset);
    reset_words(rec);
    rec.set_output(0);
    rec.set_aux(0);
    return rec.address();
}

}  // namespace zun
