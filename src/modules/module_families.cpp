/*
 * Expands the family list into one constant table of box and handler functions. Box lookups and
 * handler binding both walk that table in list order, calling each family's functions as they
 * reach it.
 */
#include "modules/module_families.h"

#include <stdexcept>
#include <string>

namespace zun {
namespace {

constexpr ModuleFamily kFamilies[] = {
#define ZUN_FAMILY_ENTRY(name) {#name, name##_boxes, name##_handlers},
    ZUN_MODULE_FAMILIES(ZUN_FAMILY_ENTRY)
#undef ZUN_FAMILY_ENTRY
};

}  // namespace

std::span<const ModuleFamily> module_families() { return kFamilies; }

const ModuleBox* find_box(uint8_t code) {
    // A linear search in which the first match wins, so a second box with the same code would
    // never be found.
    for (const ModuleFamily& family : kFamilies)
        for (const ModuleBox& box : family.boxes())
            if (box.code == code) return &box;
    return nullptr;
}

const ModuleBox& box_of(uint8_t code) {
    if (const ModuleBox* box = find_box(code)) return *box;
    throw std::logic_error("no box for type code " + std::to_string(code));
}

void bind_handler_family(Program& p, const HandlerFamily& family) {
    // Slots the family does not name keep what they held, and a slot named twice keeps the later
    // handler.
    for (const CalcBinding& b : family.calc) p.calc_handlers[size_t(b.slot)] = b.handler;
    ClickHandlers& clicks = p.part<ClickHandlers>();
    for (const ClickBinding& b : family.click) {
        clicks.handler[size_t(b.slot)] = b.handler;
        clicks.continuation[size_t(b.slot)] = b.continuation;
    }
}

void bind_module_handlers(Program& p) {
    for (const ModuleFamily& family : kFamilies) bind_handler_family(p, family.handlers());
}

}  // namespace zun
