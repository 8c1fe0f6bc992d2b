#pragma once
// ModuleTemplates: a type's box as the editor draws it when placing a module. They live in
// the data segment from kModuleTemplates on, because the count character and the palette
// position change at run time and are saved with the work space.

#include <cstdint>
#include <vector>

#include "modules/module_box.h"
#include "modules/module_types.h"
#include "pc/memory.h"

namespace zun {

inline constexpr uint8_t kFrameAttr = 0x06;
inline constexpr uint8_t kMidiFrameAttr = 0x04;  // the 07h frame of the MIDI output types
inline constexpr uint8_t kGlyphAttr = 0x07;
inline constexpr uint8_t kOrderAttr = 0x08;
inline constexpr uint8_t kOrderRowLabel = 0xF9;
inline constexpr uint8_t kInertFrame = 0x04;

// Three cells per row, row by row: row 0 (frame, glyph, count character), row 1 (the order
// number), then the box rows.
std::vector<TemplateCell> template_cells(const ModuleBox& box);
// The template that the nine inert descriptor entries share.
std::vector<TemplateCell> inert_template_cells();

// Writes a template at `at`: row count, palette position 0, then the cells as words
// (character low, attribute high). Returns the offset after it.
uint32_t write_template(pc::Segment ds, uint16_t at, const std::vector<TemplateCell>& cells);

// Reading a template back.
uint16_t template_rows(pc::Segment ds, uint16_t at);
TemplateCell template_cell(pc::Segment ds, uint16_t at, int row, int column);

}  // namespace zun
