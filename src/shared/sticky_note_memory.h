#pragma once
// StickyNoteMemory: positions, texts and saved screen cells of the three sticky-note sizes,
// 16 notes each, and the StickyNoteTable that locates them.

#include <array>
#include <cstdint>

#include "pc/memory.h"

namespace zun {

struct StickyNoteSize {
    uint16_t positions;  // 16 words: column low, row high
    uint16_t texts;
    uint16_t text_bytes;  // per note: rows x 33 characters
    uint16_t saved_cells;
    uint16_t saved_bytes;  // per note: rows x 33 cells of character and attribute
    uint16_t rows;
};

// stikya, stikyb, stikyc; offsets within the memory.
inline constexpr std::array<StickyNoteSize, 3> kStickyNoteSizes = {{
    {0x0000, 0x0060, 66, 0x1920, 132, 2},
    {0x0020, 0x0480, 132, 0x2160, 264, 4},
    {0x0040, 0x0CC0, 198, 0x31E0, 396, 6},
}};
inline constexpr uint16_t kStickyNoteTable = 0x4AA0;  // the sizes as six words each
inline constexpr uint16_t kStickyTextsStart = 0x0060;
inline constexpr uint16_t kStickyTextsEnd = 0x1920;
inline constexpr uint16_t kStickyDefaultPosition = 0x0004;  // row 0, column 4

// The memory in the small memories segment.
pc::Segment sticky_note_memory(pc::Memory& memory);

// Writes the constant table into the memory; a loaded file's table is never used.
void write_sticky_note_table(pc::Memory& memory);
// Every position 0004h and every text blank.
void reset_sticky_notes(pc::Memory& memory);

}  // namespace zun
