/*
 * Builds the module library's tables in emulated memory. The help segment and the templates come
 * first, because their offsets, collected in ModuleLibrary, are stored in the descriptors. The
 * descriptors follow, then the instance lists inside them, and last the table that leads from a
 * type code to its descriptor.
 */
#include "modules/module_library.h"

#include <stdexcept>

#include "modules/module_families.h"
#include "modules/module_templates.h"
#include "shared/handler_slot.h"
#include "shared/module_record.h"
#include "shared/workspace_records.h"

namespace zun {
namespace {

void write_templates(pc::Segment ds, ModuleLibrary& lib) {
    // Held in 32 bits so that a template ending exactly at 10000h is accepted and a longer one is
    // caught instead of wrapping to a low offset.
    uint32_t at = kModuleTemplates;
    auto put = [&](int entry, const std::vector<TemplateCell>& cells) {
        // Four header bytes plus two per cell: a box of 4 rows has 12 cells and takes 28 bytes.
        const uint32_t end = at + 4 + 2 * uint32_t(cells.size());
        if (end > 0x10000) throw std::length_error("module templates do not fit the data segment");
        lib.template_offset[size_t(entry)] = uint16_t(at);
        at = write_template(ds, uint16_t(at), cells);
    };
    put(kInertEntry, inert_template_cells());
    for (int entry = 1; entry <= kModuleTypeCount; ++entry) {
        put(entry, template_cells(box_of(module_type(entry)->code)));
    }
    lib.templates_end = at;
}

void write_inert_descriptor(pc::Segment ds, int entry, const ModuleLibrary& lib) {
    const TypeDescriptor d = TypeDescriptor::entry(ds, uint16_t(entry));
    // Clearing first leaves the word count and click slot of an inert entry at 0.
    ds.fill(d.address(), kTypeDescriptorSize, 0);
    d.set_calc_slot(kNextModuleSlotAddress);
    d.set_template_offset(lib.template_offset[kInertEntry]);
    d.set_help_record(lib.help.type_record[kInertEntry]);
}

void write_type_descriptor(pc::Segment ds, int entry, const ModuleLibrary& lib) {
    const ModuleType& type = *module_type(entry);
    const TypeDescriptor d = TypeDescriptor::entry(ds, uint16_t(entry));
    ds.fill(d.address(), kTypeDescriptorSize, 0);
    d.set_calc_slot(slot_address(type.calc_slot));
    d.set_template_offset(lib.template_offset[size_t(entry)]);
    d.set_word_count(type.word_count);
    // Index 0 means no click handler and is stored as a plain 0, not as the address of slot 0.
    d.set_click_slot(type.click_slot ? slot_address(type.click_slot) : 0);
    d.set_help_record(lib.help.type_record[size_t(entry)]);
}

void write_type_table(pc::Segment ds) {
    // A code without a type yields entry 0, so its word points to the inert descriptor.
    for (int code = 0; code < 256; ++code)
        ds.set_u16(uint16_t(kTypeTable + 2 * code), type_descriptor(uint16_t(entry_of_code(uint8_t(code)))));
}

}  // namespace

void reset_instance_lists(pc::Segment ds) {
    for (int entry = 0; entry < kDescriptorEntries; ++entry) {
        const TypeDescriptor d = TypeDescriptor::entry(ds, uint16_t(entry));
        for (int i = 0; i < TypeDescriptor::kInstances; ++i) d.set_instance(i, 0);
        d.set_free_instance_mask(0);
        const ModuleType* type = module_type(entry);
        if (type && type->single)
            d.set_instance(TypeDescriptor::kInstances - 1, TypeDescriptor::kSingleMarker);
    }
}

ModuleLibrary install_module_library(pc::Segment ds, pc::Segment help) {
    ModuleLibrary lib;
    lib.help = build_help_segment(help);
    write_templates(ds, lib);
    for (int entry = 0; entry < kDescriptorEntries; ++entry) {
        if (module_type(entry))
            write_type_descriptor(ds, entry, lib);
        else
            write_inert_descriptor(ds, entry, lib);
    }
    // Has to follow the descriptor writes, whose clearing would wipe the single-instance markers.
    reset_instance_lists(ds);
    write_type_table(ds);
    init_constant_cells(ds);
    return lib;
}

}  // namespace zun
