#pragma once
// Placing, reviving and deleting modules on the shown page: the records through the shared
// record operations, the box, the order number and the palette count character.

#include <cstdint>
#include <optional>

#include "shared/module_record.h"

namespace zun {

struct Program;

// The character that follows a placement: "0"-"9", "A"-"F", then "*"; "$" becomes "*".
uint8_t next_count_character(uint8_t ch);

// A new module of `type` with its glyph at the cursor; refused at the work space's limits.
void place_on_page(Program& p, const TypeDescriptor& type);
// The deleted instance of `type` with the lowest number, with its glyph at the cursor.
void revive_on_page(Program& p, const TypeDescriptor& type);
// An editor click with DEL armed; `record` is the module clicked, or none.
void delete_at_click(Program& p, std::optional<uint16_t> record);

}  // namespace zun
