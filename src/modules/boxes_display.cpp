// Boxes of the display modules: bit lamps, bar meters, decimal and note readouts.

#include "modules/box_row_builders.h"
#include "modules/display_words.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"

namespace zun {
namespace {

using namespace box_rows;

constexpr const char* kValue = "Value input: any value";

// The labels of rows 3 to 10 are the bit lamps.
constexpr BoxRow kGoutRows[] = {
    output(0x1B, "Output (0 to 255 based on the synthesis of the Value inputs)"),  // ←
    input('0', GoutWord::bit0, "Value input: sets bit 0 (=1); right-most bit"),
    input('1', GoutWord::bit1, "Value input: sets bit 1 (=2)"),
    input('2', GoutWord::bit2, "Value input: sets bit 2 (=4)"),
    input('3', GoutWord::bit3, "Value input: sets bit 3 (=8)"),
    input('4', GoutWord::bit4, "Value input: sets bit 4 (=16, 10 hex)"),
    input('5', GoutWord::bit5, "Value input: sets bit 5 (=32, 20 hex)"),
    input('6', GoutWord::bit6, "Value input: sets bit 6 (=64, 40 hex)"),
    input('7', GoutWord::bit7, "Value input: sets bit 7 (=128, 80 hex); left-most bit"),
};

// clang-format off
// No output row; one lamp (♦) per bit of the value, bit 0 at the top.
constexpr BoxRow kGatelRows[] = {
    input(0x1A, GatelWord::value, kValue),  // →
    readout(0x04, '-', '0', nullptr),
    readout(0x04, '-', '1', nullptr),
    readout(0x04, '-', '2', nullptr),
    readout(0x04, '-', '3', nullptr),
    readout(0x04, '-', '4', nullptr),
    readout(0x04, '-', '5', nullptr),
    readout(0x04, '-', '6', nullptr),
    readout(0x04, '-', '7', nullptr),
};
// clang-format on

// Meter steps (label ∙) from level 8 at the top down to 1; the left bar is column 1, the
// right bar column 2. The top step is red (04h), the others take the label attribute.
constexpr BoxRow meter_step(uint8_t level) {
    const uint8_t digit = static_cast<uint8_t>('0' + level);
    const uint8_t attr = level == 8 ? 0x04 : kLabelAttr;
    return {{{{0xF9, kLabelAttr}, {digit, attr}, {digit, attr}}}, 0, nullptr};
}

// clang-format off
constexpr BoxRow kImeterRows[] = {
    input('l', ImeterWord::left, "Left display input: any value"),
    input('r', ImeterWord::right, "Right display input: any value"),
    input('%', ImeterWord::scale,
          "If nz, divide value inputs by this value before being displayed"),
    meter_step(8),
    meter_step(7),
    meter_step(6),
    meter_step(5),
    meter_step(4),
    meter_step(3),
    meter_step(2),
    meter_step(1),
};
// clang-format on

// clang-format off
constexpr BoxRow kEmeterRows[] = {
    input('l', EmeterWord::left, "Left display input: any value"),
    input('r', EmeterWord::right, "Right display input: any value"),
    input('*', EmeterWord::scale,
          "If nz, multiply value inputs by this value before being displayed"),
    meter_step(8),
    meter_step(7),
    meter_step(6),
    meter_step(5),
    meter_step(4),
    meter_step(3),
    meter_step(2),
    meter_step(1),
};
// clang-format on

// clang-format off
// The decimal and note readouts fill all three cells of their row.
constexpr BoxRow kDecinRows[] = {
    output(0x1B, "Output (echo of the input)"),  // ←
    readout('0', '0', '0', "Decimal Readout"),
    input(0x1A, DecinWord::value, "Value input"),  // →
};
// clang-format on

// clang-format off
constexpr BoxRow kDecimRows[] = {
    readout('0', '0', '0', nullptr),  // the blank line
    input(0x1A, DecimWord::value, kValue),      // →
};
// clang-format on

// clang-format off
constexpr BoxRow kNoterRows[] = {
    readout('0', '0', '0', kValue),
    input(0x1A, NoterWord::value, kValue),  // →
};
// clang-format on

// clang-format off
constexpr ModuleBox kBoxes[] = {
    {"gout", 0xFE, Slot::gout, 9, kFrameColon,  // ■
     "gout: converts 8 zero/non-zero inputs to 8-bit output value", kGoutRows},
    {"gatel", ';', Slot::gatel, 1, kFrameColon,
     "gatel: Display on/off status of the bits in a value", kGatelRows},
    {"imeter", 0x97, Slot::imeter, 3, kFrameColon,  // ù
     "imeter: Dual Level Meter with linear response", kImeterRows},
    {"emeter", 0x96, Slot::emeter, 3, kFrameColon,  // û
     "emeter: Dual Level Meter with exponential response", kEmeterRows},
    {"decin", 0x01, Slot::decin, 1, kFrameColon,  // ☺
     "decin: identity w/ decimal readout", kDecinRows},
    {"decim", '.', Slot::decim, 1, kFrameColon,
     "decim: Translate hexidecimal input value to decimal display", kDecimRows},
    {"noter", 0xD5, Slot::noter, 1, kFrameColon,  // ╒
     "noter: Translate hexidecimal input value to note value display", kNoterRows},
};
// clang-format on

}  // namespace

std::span<const ModuleBox> display_boxes() { return kBoxes; }

}  // namespace zun
