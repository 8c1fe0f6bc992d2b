// The boxes of the memory sequencers, the rhythm outputs, the Rhythm Clock address modules
// oseq and pseq, and the echo modules euseq and delay.

#include "modules/box_row_builders.h"
#include "modules/handler_slots.h"
#include "modules/memory_sequencer_words.h"
#include "modules/module_families.h"

namespace zun {
namespace {

using namespace box_rows;

constexpr const char* kReadOutput = "Output: value read at Index + Page Address inputs";
constexpr const char* kIndexAddress = "Index Address: sets low part of 64k memory address";
constexpr const char* kPageAddress = "Page Address: sets high part of 64k memory address";
constexpr const char* kEchoOutput = "Output: copy of value input after specified delay";
constexpr const char* kRhythmOutput = "Output: copy of input when bit is on, zero when bit is off";
constexpr const char* kRhythmValue = "Value to be sent (bits settable/visible in upper left of screen)";
constexpr const char* kRhythmBit = "Bit Address of Rhythm Sequencer, defaults to module number";

// sseq, tseq and puseq differ only in the memory they address.
constexpr BoxRow kReadWriteRows[] = {
    output(0x1B, kReadOutput),  // ←
    input('@', ReadWriteSeqWord::index, kIndexAddress),
    input(0x14, ReadWriteSeqWord::page, kPageAddress),  // ¶
    input(0xEA, ReadWriteSeqWord::write_enable,
          "Write Enable: when non zero, allows writing to sequencer memory"),  // Ω
    input(0x1A, ReadWriteSeqWord::write_value,
          "Write Input: value to write when Write Enable is non zero"),  // →
    input('&', ReadWriteSeqWord::write_mask,
          "Write Mask: only bits set are written, set to FF for full write"),
};

// clang-format off
constexpr BoxRow kQseqRows[] = {
    output(0x1B, kReadOutput),                                   // ←
    input('@', QseqWord::index, kIndexAddress),
    input(0x14, QseqWord::page, kPageAddress),  // ¶
    input(0x14, QseqWord::page_offset, kPageAddress),                                // ¶
};
// clang-format on

// clang-format off
constexpr BoxRow kRseqRows[] = {
    output(0x1B, kReadOutput),                                                    // ←
    input('@', RseqWord::index, kIndexAddress),
    input(0x14, RseqWord::page, kPageAddress),  // ¶
    input(0x12, RseqWord::offset,
          "Wrap-around offset to Index Adr: use to read +/- of index"),  // ↕
};
// clang-format on

// clang-format off
// The first run sets the value to 3Fh and writes the instance number over the bit address.
constexpr BoxRow kRythmRows[] = {
    output(0x1B, kRhythmOutput),         // ←
    input(0x1A, RythmWord::value, kRhythmValue, 0x3F),  // →
    input('#', RythmWord::bit, kRhythmBit),
};
// clang-format on

// The spare word keeps the index last written.
constexpr BoxRow kOseqRows[] = {
    output(0x1B, "Output: Current Index Address of Rhythm Clock Sequencer"),  // ←
    input('@', OseqWord::index, "Set Index Address of Rhythm Seq when Rhythm Clock is off"),
    input(0xFB, OseqWord::hold,
          "Hold (if R. Clock is on, stops clock & sets to Address input)"),  // √
};

// clang-format off
// The spare word keeps the page address last written.
constexpr BoxRow kPseqRows[] = {
    output(0x1B, "Output: Current autoprogrammed Page Address of Rhythm Clock Seq"),   // ←
    input(0x14, PseqWord::page,
          "Set Page Address of Rhythm Sequencer; updates autoprog address"),  // ¶
};
// clang-format on

// clang-format off
// The spare word keeps the ring position and the clock edge flag.
constexpr BoxRow kEuseqRows[] = {
    output(0x1B, kEchoOutput),                                                   // ←
    input(0x03, EuseqWord::clock, "Clock input: nz-after-0 generates a new output"),            // ♥
    input(0x1A, EuseqWord::value, "Value input: any value"),                                    // →
    input(0xAF, EuseqWord::delay, "Delay input (number of clock ticks to delay before echo)"),  // »
    input('+', EuseqWord::offset, "Offset input: added to the current output"),
};
// clang-format on

// clang-format off
// The spare word keeps the ring position.
constexpr BoxRow kDelayRows[] = {
    output(0x1B, kEchoOutput),                                            // ←
    input(0x1A, DelayWord::value, "Value input: any value"),                             // →
    input(0x9B, DelayWord::delay, "Delay input (number of MIDI clocks to be delayed)"),  // ¢
};
// clang-format on

// The help record ends with a line that no row shows.
constexpr const char* kDelayExtraHelp[] = {"Offset input: added to the current output"};

// clang-format off
constexpr ModuleBox kBoxes[] = {
    {"sseq", 0x73, Slot::sseq, 5, kFrameColon,
     "sseq: Read/Write Sequencer for 64k memory area \"A\"",
     kReadWriteRows},
    {"tseq", 0x74, Slot::tseq, 5, kFrameColon,
     "tseq: Read/Write Sequencer for 64k memory area \"B\"",
     kReadWriteRows},
    {"puseq", 0x50, Slot::puseq, 5, kFrameColon,
     "puseq: Read/Write Sequencer for 64k \"R\" (Rhythm) memory area", kReadWriteRows},
    {"qseq", 0x71, Slot::qseq, 3, kFrameColon,
     "qseq: Read Only Sequencer for 64k memory area \"A\"",
     kQseqRows},
    {"rseq", 0x72, Slot::rseq, 3, kFrameColon,
     "rseq: Read Only Sequencer for 64k memory area \"A\"",
     kRseqRows},
    {"rythm0", 0x51, Slot::rythm0, 2, kFrameDiamond,
     "rythm0: Rhythm Sequencer Output (specific to screen page)", kRythmRows},
    {"rythm1", 0x52, Slot::rythm1, 2, kFrameDiamond,
     "rythm1: Rhythm Sequencer Output (specific to screen page)", kRythmRows},
    {"rythm2", 0x53, Slot::rythm2, 2, kFrameDiamond,
     "rythm2: Rhythm Sequencer Output (specific to screen page)", kRythmRows},
    {"rythm3", 0x54, Slot::rythm3, 2, kFrameDiamond,
     "rythm3: Rhythm Sequencer Output (specific to screen page)", kRythmRows},
    {"oseq", 0x6F, Slot::oseq, 2, kFrameColon,
     "oseq: Rhythm Clock Seq Index Address (specific to screen page)", kOseqRows},
    {"pseq", 0x70, Slot::pseq, 1, kFrameColon,
     "pseq: Rhythm Clock Seq Page Address (specific to screen page)", kPseqRows},
    {"euseq", 0x90, Slot::euseq, 4, kFrameColon,
     "euseq: Echo input to output after a given number of clock ticks", kEuseqRows},
    {"delay", 0xD0, Slot::delay, 2, kFrameColon,
     "delay: Echo input to output after a given number of MIDI clocks", kDelayRows,
     kDelayExtraHelp},
};
// clang-format on

}  // namespace

std::span<const ModuleBox> memory_sequencer_boxes() { return kBoxes; }

}  // namespace zun
