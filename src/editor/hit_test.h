#pragma once
// The hit test: the screen is the editor's only picture of where modules are, so a click is
// turned into a module by reading attributes and the glyph back from the current page.

#include <cstdint>
#include <optional>

namespace zun {

struct Program;

// Classifies the cell at `cursor_cell`. A module cell sets `cell_kind` to its attribute,
// `clicked_cell` (the left cell of a two-cell field), `header_cell` (the module's glyph) and
// `clicked_type` (its TypeDescriptor); any other cell sets only `cell_kind`, to its
// attribute OR 80h.
void classify_cell(Program& p);
// The ModuleRecord drawn at `header_cell` on the current page, through the CalcList up to
// its end entry; it also becomes `current_record`. Deleted modules never match.
std::optional<uint16_t> find_instance_at_cursor(Program& p);

}  // namespace zun
