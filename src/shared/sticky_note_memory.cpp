/*
 * Locates the sticky-note memory and writes its starting contents: the size table, default
 * positions and blank texts.
 */
#include "shared/sticky_note_memory.h"

#include "shared/data_layout.h"

namespace zun {

pc::Segment sticky_note_memory(pc::Memory& memory) {
    // A segment whose offset 0 is the memory's first byte.
    return pc::Segment(memory, uint16_t(kSmallMemoriesSegment + kStickyNoteMemory / 16));
}

void write_sticky_note_table(pc::Memory& memory) {
    const pc::Segment m = sticky_note_memory(memory);
    uint16_t at = kStickyNoteTable;
    for (const StickyNoteSize& s : kStickyNoteSizes) {
        for (uint16_t v : std::initializer_list<uint16_t>{s.positions, s.texts, s.text_bytes, s.saved_cells,
                                                          s.saved_bytes, s.rows}) {
            m.set_u16(at, v);
            at = uint16_t(at + 2);
        }
    }
}

void reset_sticky_notes(pc::Memory& memory) {
    const pc::Segment m = sticky_note_memory(memory);
    // The three position arrays are adjacent: 3 sizes x 16 notes = 48 words, ending at 0060h where
    // the texts start.
    for (uint16_t i = 0; i < 48; ++i) m.set_u16(uint16_t(2 * i), kStickyDefaultPosition);
    m.fill(kStickyTextsStart, kStickyTextsEnd - kStickyTextsStart, ' ');
}

}  // namespace zun
