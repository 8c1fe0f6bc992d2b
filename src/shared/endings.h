#pragma once
// What every calculation handler shares: the display endings, the first-run step, the
// nz-after-zero edge, the TickBits test and the hold rule.

#include <cstdint>

#include "pc/memory.h"
#include "shared/handler_slot.h"
#include "shared/module_record.h"
#include "shared/scheduler_state.h"
#include "shared/screen_text.h"

namespace zun {

// Box cells relative to the glyph cell (row 0, column 1).
inline constexpr int kLampCellFromGlyph = -2;                       // row 0, column 0
inline constexpr int kOutputCellFromGlyph = 2 * pc::kTextRowBytes;  // row 2, column 1

// Whether a record's page segment names one of the eight text pages.
bool is_text_page(uint16_t segment);
// The page offset of a cell at `delta` bytes from the module's glyph cell, if it lies on its page.
bool box_cell(const ModuleRecord& rec, int delta, uint16_t& cell);

// Applies a handler's ending: updates `output` and `aux` as the ending says and writes the
// output digits and the header lamp into the module's box on its own page, shown or not.
// Cells outside that page (a deleted record, a damaged offset) are never written.
void apply_ending(pc::Memory& memory, const ModuleRecord& rec, Ending ending);

// Writes the output digits (characters only) and the header lamp (attribute bit 3 of the
// frame cell) of a module's box; the endings use them, and so can handlers.
void show_output_digits(pc::Memory& memory, const ModuleRecord& rec, uint8_t value);
void show_header_lamp(pc::Memory& memory, const ModuleRecord& rec, bool on);

// First-run step: true once, in the first pass after placing, reviving or a cleared flag;
// it sets flags bit 0.
bool first_run(const ModuleRecord& rec);
// An input default: word k points at the constant cell of v, as if the user had set it.
void set_input_default(const ModuleRecord& rec, uint16_t k, uint8_t v);

// The nz-after-zero edge of an input with one flag bit (mask) of a state byte.
bool strobe_edge(uint8_t input, uint8_t& state, uint8_t mask);
// The same with the state byte at an offset of the data segment.
bool strobe_edge(pc::Segment ds, uint16_t state_byte, uint8_t mask, uint8_t input);

// 1 when bit `period` of TickBits is set in this cycle (bit 0: once in 256 cycles), else 0.
uint8_t tick_test(const SchedulerState& scheduler, uint8_t period);

// A module with a Hold input is held when that input or the hold byte is non-zero.
bool is_held(uint8_t hold_input, uint8_t hold_byte);
// The hold rule for the record's Hold input word k and the work space's hold byte.
bool is_held(const ModuleRecord& rec, uint16_t hold_word);

}  // namespace zun
