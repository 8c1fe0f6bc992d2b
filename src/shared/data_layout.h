#pragma once
// Where the main program's structures lie: offsets in its 64 KB data segment, and the
// segments of the emulated PC that hold the other tables. Files store these offsets.

#include <cstdint>

#include "pc/pc_constants.h"

namespace zun {

// Offsets in the data segment.
inline constexpr uint16_t kConfigBlock = 0x0000;       // 256 bytes
inline constexpr uint16_t kWorkspaceGlobals = 0x0300;  // 388 bytes
inline constexpr uint16_t kWorkspaceGlobalsSize = 388;
inline constexpr uint16_t kCalcList = 0x0484;  // 1024 entries of 4 bytes
inline constexpr uint16_t kCalcListEntries = 1024;
inline constexpr uint16_t kRecordArea = 0x148A;  // up to, not including, kRecordAreaEnd
inline constexpr uint16_t kRecordAreaEnd = 0x948A;
inline constexpr uint16_t kGlobalsDefaults = 0x948A;  // 268 bytes covering 0300h-040Bh
inline constexpr uint16_t kGlobalsDefaultsSize = 268;
inline constexpr uint16_t kTypeDescriptors = 0x9596;  // 190 entries of 44 bytes
inline constexpr uint16_t kTypeDescriptorSize = 0x2C;
inline constexpr uint16_t kTypeDescriptorCount = 190;
inline constexpr uint16_t kTypeTable = 0xB63E;        // 256 words
inline constexpr uint16_t kConstantCells = 0xB83E;    // 256 words, word v holds v
inline constexpr uint16_t kModuleTemplates = 0xBA3E;  // the templates follow the constants
inline constexpr uint16_t kCarryTemplate = 0xFF00;    // ModuleTemplate form, room for 25 rows
inline constexpr uint16_t kEditorStrings = 0xFFA0;    // file names and console texts, to the end

inline constexpr uint16_t constant_cell(uint8_t v) { return uint16_t(kConstantCells + 2 * v); }
inline constexpr uint16_t type_descriptor(uint16_t entry) {
    return uint16_t(kTypeDescriptors + kTypeDescriptorSize * entry);
}

// Segments of the emulated PC's memory.
inline constexpr uint16_t kBiosDataSegment = 0x0040;
inline constexpr uint16_t kDataSegment = 0x1000;
inline constexpr uint16_t kApValuesSegment = 0x2000;
inline constexpr uint16_t kApSettingsSegment = 0x3000;
inline constexpr uint16_t kMemoryASegment = 0x4000;
inline constexpr uint16_t kMemoryBSegment = 0x5000;
inline constexpr uint16_t kMemoryRSegment = 0x6000;
inline constexpr uint16_t kSmallMemoriesSegment = 0x7000;  // delay, sticky notes, undo ring, carry
inline constexpr uint16_t kHelpSegment = 0x8000;
inline constexpr uint16_t kQueueSegment = 0x9000;            // output queues and transfer buffer
inline constexpr uint16_t kCarryBackingSegment = 0xA000;     // cells under the carried image, as a page
inline constexpr uint16_t kVideoSegment = pc::kTextSegment;  // text page p at B800h + 100h * p
inline constexpr uint16_t kDeletedPageSegment = 0xB000;

// Offsets in the small memories segment.
inline constexpr uint16_t kDelayMemory = 0x0000;  // euseq rings at 256 x instance, delay rings from 1000h
inline constexpr uint16_t kDelayMemorySize = 0x2000;
inline constexpr uint16_t kStickyNoteMemory = 0x2000;
inline constexpr uint16_t kStickyNoteMemorySize = 0x4AD4;
// The autoprogrammer's work area: eight undo pages, the index snapshot and a scratch page,
// 512 bytes each. It lives for the whole run and is neither saved nor cleared.
inline constexpr uint16_t kApWorkArea = 0x8000;
inline constexpr uint16_t kApWorkAreaSize = 0x1400;
inline constexpr uint16_t kWorkspaceHeader = 0xF000;     // header of the last work-space file, 256 bytes
inline constexpr uint16_t kWorkspaceFileNames = 0xF100;  // names the file routines pass to DOS

// In the queue segment: the transfer buffer of file work, over the output queues, so
// midi_flush comes before it is used.
inline constexpr uint16_t kTransferBuffer = 0x0000;
inline constexpr uint16_t kTransferBufferSize = 0x4AD6;

inline constexpr uint16_t page_segment(uint8_t page) {
    return uint16_t(kVideoSegment + pc::kTextPageParagraphs * page);
}

}  // namespace zun
