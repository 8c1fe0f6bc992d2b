/*
 * Checks the boxes that receive MIDI data, along with those for system exclusive and real time
 * messages. The table test covers the family; the others make sure that rows follow the order in
 * which their values are sent and that help texts stay as they are. Boxes are found by type code
 * and rows by number, starting at 2. The two system exclusive boxes are first compared with the
 * same expectations and then separately where their lines differ.
 */
#include <gtest/gtest.h>

#include <string>

#include "modules/family_box_checks.h"
#include "modules/module_families.h"

namespace {

using namespace zun;
using namespace zun::box_checks;

constexpr TypeFigures kTypes[] = {
    {"progin", 0x98, 113, 1, 4, 0, ':'}, {"ctrlin", 0x1A, 23, 2, 5, 0, ':'},
    {"sxget", 0x10, 156, 4, 7, 0, ':'},  {"sxput", 0x11, 157, 5, 7, 0, ':'},
    {"sysxo", 0x14, 159, 9, 11, 0, ':'}, {"stopo", 0x9D, 154, 8, 9, 0, 0x04},
};

TEST(MidiInputBoxes, MatchTheTypeTableAndTheRowRules) { check_family(midi_input_boxes(), kTypes); }

// sysxo sends its data inputs in row order, so data byte k must be row k + 2 on word k + 1.
TEST(MidiInputBoxes, ShortSendListsItsDataInOrder) {
    const ModuleBox& sysxo = box_of(midi_input_boxes(), 0x14);
    expect_cells(row(sysxo, 2), {'!', 0x06, '0', '0', 0x01});
    EXPECT_STREQ(row(sysxo, 2).help, "Strobe: Non zero after zero initiates send");
    for (size_t k = 1; k <= 8; ++k) {
        SCOPED_TRACE("data byte " + std::to_string(k));
        // Row 2 is the strobe, on word 1, so the data starts one further on: byte 1 is row 3 with
        // word 2 and byte 8 is row 10 with word 9. A row inserted between them would shift the
        // bytes that follow.
        const BoxRow& r = row(sysxo, k + 2);
        EXPECT_EQ(r.cells[0].ch, '0' + k);
        EXPECT_EQ(r.word, k + 1);
        // The first and the last byte have lines of their own, which name the bytes sent around
        // the data; bytes 2 to 7 share one text.
        const char* help = k == 1   ? "First data to send after F0 (sent automatically)"
                           : k == 8 ? "Last data to send before 7F (sent automatically); FF if end"
                                    : "Next data to send, or set to FF if end of data";
        EXPECT_STREQ(r.help, help);
    }
}

TEST(MidiInputBoxes, RealTimeInputsInMessageOrder) {
    struct Input {
        uint8_t label;
        const char* help;
    };
    // clang-format off
    const Input inputs[] = {
        {'S', "nz sends MIDI Stop message"},    {'G', "nz sends MIDI Start (\"Go\") message"},
        {'C', "nz sends MIDI Continue message"}, {'R', "nz sends MIDI Reset message"},
        {'T', "nz sends MIDI Tune Request message"}, {'!', "nz clears output"},
    };
    // clang-format on
    const ModuleBox& stopo = box_of(midi_input_boxes(), 0x9D);
    // Row 2 is the output, so input k is in row 3 + k and the six inputs fill rows 3 to 8.
    expect_cells(row(stopo, 2), {'=', 0x06, '0', '0', 0x03});
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(row(stopo, 3 + k).cells[0].ch, inputs[k].label);
        EXPECT_STREQ(row(stopo, 3 + k).help, inputs[k].help);
    }
}

TEST(MidiInputBoxes, SystemExclusiveRowsKeepTheirLines) {
    const ModuleBox& get = box_of(midi_input_boxes(), 0x10);
    const ModuleBox& put = box_of(midi_input_boxes(), 0x11);
    // The list holds pointers because references cannot be elements of an initializer list and
    // plain values would copy the boxes.
    for (const ModuleBox* b : {&get, &put}) {
        SCOPED_TRACE(b->name);
        EXPECT_STREQ(row(*b, 2).help, "Addres of end-of-data - use shift input to get page");
        EXPECT_EQ(row(*b, 3).cells[0].ch, '@');
        EXPECT_EQ(row(*b, 4).cells[0].ch, 0x14);
        EXPECT_EQ(row(*b, 5).cells[0].ch, '!');
        // The shift input decides what row 2 gives: with 0 it is the address of the end of the
        // data, with another value the page. The help text of row 2 refers to this input.
        EXPECT_EQ(row(*b, 6).cells[0].ch, 0xAF);
        EXPECT_STREQ(row(*b, 6).help, "0 = address, NZ gives page of end of data");
    }
    // The remaining lines differ because the direction does: sxget writes received data into the
    // sequencer, and its strobe at zero protects that memory, while sxput reads from it and takes
    // the number of sets from the strobe value.
    EXPECT_STREQ(row(get, 3).help, "Starting address where data will be put in the 64K sequencer \"B\"");
    EXPECT_STREQ(row(get, 5).help, "nz to enable receive and set address; zero to protect seq \"B\"");
    EXPECT_STREQ(row(put, 4).help, "Starting page of data to send, in the 64K sequencer \"B\"");
    EXPECT_STREQ(row(put, 5).help, "0 = off; 1-7F = send one set; 80-FF = send multiple sets");
    EXPECT_STREQ(box_of(midi_input_boxes(), 0x9D).title,
                 "stopo: Send/Receive MIDI Real Time Messages (Start, Stop, etc.)");
    EXPECT_STREQ(row(box_of(midi_input_boxes(), 0x1A), 4).help, "Control change number to receive");
}

}  // namespace
