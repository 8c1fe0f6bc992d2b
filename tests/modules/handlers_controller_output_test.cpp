// The controller and program outputs through whole cycles with a recording MIDI layer: what
// a new strip sends, the resets by channel change and hold, the inhibit rule, the switch and
// pan mappings, the controller map and its editor, and the program copy's clicks.

#include <span>
#include <tuple>
#include <vector>

#include "modules/output_modules_fixture.h"
#include "shared/config_block.h"

namespace zun {
namespace {

constexpr uint8_t kChanl = 0x9A, kChanz = 0x75, kChans = 0x55, kCtrlo = 0x1B, kPatcho = 0x9E, kMapo = 0x81;

using Bytes = std::vector<int>;

// One input set to a value, and the bytes the next cycle sends.
struct InputStep {
    uint16_t word;
    uint8_t value;
    Bytes bytes;
};

class ControllerOutputs : public test::OutputModulesTest {
protected:
    ControllerOutputs() { bind_handler_family(program, controller_output_handlers()); }

    // A strip past its first passes, with what they sent thrown away.
    ModuleRecord started(uint8_t code) {
        const ModuleRecord rec = place(code);
        cycles(3);
        sent();
        return rec;
    }
    uint16_t controller_map(int k) { return uint16_t(globals::controller_map + k); }
    void expect_steps(const ModuleRecord& rec, std::span<const InputStep> steps) {
        for (const InputStep& s : steps) {
            set_input(rec, s.word, s.value);
            cycle();
            EXPECT_EQ(sent(), s.bytes) << "word " << s.word << " = " << int(s.value);
        }
    }
};

// Channel 0 (instance 0): program, pressure, bend centre, then the controllers in map order.
const Bytes kChanlFirstSend = {0xC0, 0x00, 0xD0, 0x00, 0xE0, 0x00, 0x40, 0xB0, 0x07, 0x63, 0xB0,
                               0x0A, 0x3F, 0xB0, 0x01, 0x00, 0xB0, 0x02, 0x00, 0xB0, 0x04, 0x00,
                               0xB0, 0x05, 0x00, 0xB0, 0x41, 0x00, 0xB0, 0x42, 0x00};
const Bytes kChansFirstSend = {0xC0, 0x00, 0xD0, 0x00, 0xE0, 0x00, 0x40, 0xB0,
                               0x07, 0x63, 0xB0, 0x01, 0x00, 0xB0, 0x0A, 0x3F};

TEST_F(ControllerOutputs, NewStripsSendTheirWholeStateOnce) {
    struct Case {
        uint8_t code;
        const Bytes& first;
    };
    for (const Case& c :
         {Case{kChanl, kChanlFirstSend}, Case{kChanz, kChansFirstSend}, Case{kChans, kChansFirstSend}}) {
        const ModuleRecord rec = place(c.code);
        cycle();
        EXPECT_TRUE(sent().empty()) << "first run of " << int(c.code);
        cycle();
        EXPECT_EQ(sent(), c.first) << int(c.code);
        EXPECT_TRUE(lit(rec, 0, 0));
        cycles(2);
        EXPECT_TRUE(sent().empty());
        EXPECT_EQ(rec.word(4), constant_cell(0x80));
    }
}

// Instance 1 defaults to channel 1, shown at once; its second pass resets for the new
// channel and the third sends.
TEST_F(ControllerOutputs, ChannelDefaultsToTheInstance) {
    place(kChanl);
    const ModuleRecord second = place(kChanl);
    cycles(2);
    sent();
    EXPECT_EQ(second.instance(), 1);
    EXPECT_EQ(hex_at(second, 2), "01");
    EXPECT_EQ(second.output(), 1);
    cycle();
    const Bytes bytes = sent();
    ASSERT_EQ(bytes.size(), kChanlFirstSend.size());
    EXPECT_EQ(bytes[0], 0xC1);
}

TEST_F(ControllerOutputs, ChannelChangeResetsAndResendsOnTheNewPort) {
    const ModuleRecord rec = started(kChanl);
    ConfigBlock(program.ds).set_channel_offset(0x02);
    set_input(rec, 1, 0x13);
    cycle();
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(rec.output(), 0x05);
    cycle();
    const std::vector<test::QueuedByte> bytes = sent_with_ports();
    ASSERT_EQ(bytes.size(), kChanlFirstSend.size());
    EXPECT_EQ(bytes[0], (test::QueuedByte{0x13, 0xC5}));
    EXPECT_EQ(bytes[7], (test::QueuedByte{0x13, 0xB5}));
}

// While an input is dragged the messages follow the channel but nothing resets; the end of
// the drag resets and the next pass sends everything on the last channel.
TEST_F(ControllerOutputs, ChannelDraggedSendsChangesOnTheWay) {
    const ModuleRecord rec = started(kChanl);
    program.state.value_drag_active = 1;
    set_input(rec, 1, 0x02);
    set_input(rec, 5, 0x50);
    cycle();
    EXPECT_EQ(sent(), (Bytes{0xB2, 0x07, 0x50}));
    set_input(rec, 1, 0x06);
    cycle();
    EXPECT_TRUE(sent().empty());
    program.state.value_drag_active = 0;
    cycle();
    EXPECT_TRUE(sent().empty());
    cycle();
    const Bytes bytes = sent();
    ASSERT_EQ(bytes.size(), kChanlFirstSend.size());
    EXPECT_EQ(bytes[0], 0xC6);
}

TEST_F(ControllerOutputs, EveryHoldResetsAndItsEndResends) {
    enum Source { input, hold_byte, reset_countdown, command_countdown };
    const ModuleRecord rec = started(kChans);
    for (Source s : {input, hold_byte, reset_countdown, command_countdown}) {
        auto set = [&](uint8_t v) {
            switch (s) {
            case input: set_input(rec, 2, v); break;
            case hold_byte: globals.set_hold(v ? kHoldHalt : 0); break;
            case reset_countdown: program.state.reset_countdown = uint8_t(2 * v); break;  // counts down
            case command_countdown: program.state.command_countdown = uint8_t(2 * v); break;
            }
        };
        set(1);
        set_input(rec, 7, uint8_t(0x30 + s));
        cycle();
        EXPECT_TRUE(sent().empty()) << s;
        EXPECT_FALSE(lit(rec, 0, 0)) << s;
        if (s == input || s == hold_byte) set(0);
        cycle();
        EXPECT_EQ(sent().size(), kChansFirstSend.size()) << s;
        EXPECT_TRUE(lit(rec, 0, 0)) << s;
    }
}

TEST_F(ControllerOutputs, PitchBendSendsEveryValueButFFhAfterAReset) {
    const ModuleRecord rec = started(kChanl);
    for (auto [v, lsb, msb] : {std::tuple{0x81, 0x40, 0x40}, {0x00, 0x00, 0x00}, {0xFF, 0x40, 0x7F}}) {
        set_input(rec, 4, uint8_t(v));
        cycle();
        EXPECT_EQ(sent(), (Bytes{0xE0, lsb, msb})) << v;
    }
    set_input(rec, 2, 1);
    cycle();
    set_input(rec, 2, 0);
    cycle();
    const Bytes resend = sent();
    EXPECT_EQ(resend.size(), kChanlFirstSend.size() - 3);
    for (size_t i = 0; i < resend.size(); i += 1) EXPECT_NE(resend[i] & 0xF0, 0xE0);
}

// Inhibited values still become the last value, so a return to the old value sends it.
TEST_F(ControllerOutputs, ChanlSendsChangesBelow80h) {
    const ModuleRecord rec = started(kChanl);
    const InputStep steps[] = {
        {3, 0x22, {0xD0, 0x22}},
        {3, 0x80, {}},
        {3, 0x22, {0xD0, 0x22}},
        {6, 0x40, {0xB0, 0x0A, 0x40}},
        {10, 0x7F, {0xB0, 0x05, 0x7F}},
        {11, 0x05, {0xB0, 0x41, 0x7F}},  // a switch: any 01h-7Fh is 7Fh
        {11, 0x06, {}},
        {11, 0x80, {}},
        {11, 0x93, {}},
        {11, 0x00, {0xB0, 0x41, 0x00}},
        {12, 0x01, {0xB0, 0x42, 0x7F}},
        {13, 0x10, {0xC0, 0x10}},  // program offset + copy 0
    };
    expect_steps(rec, steps);
}

TEST_F(ControllerOutputs, ChanlSendsTheControllerMapAsStored) {
    const ModuleRecord rec = started(kChanl);
    program.ds.set_u8(controller_map(2), 0x8B);
    program.ds.set_u8(controller_map(7), 0x40);
    cycle();
    EXPECT_TRUE(sent().empty());  // a new number is used from the next change on
    set_input(rec, 7, 0x11);
    set_input(rec, 12, 0x01);
    cycle();
    EXPECT_EQ(sent(), (Bytes{0xB0, 0x8B, 0x11, 0xB0, 0x40, 0x7F}));
}

TEST_F(ControllerOutputs, FixedStripsUseVolumeModulationAndPan) {
    ConfigBlock(program.ds).set_modulation_cc(0x21);
    const ModuleRecord rec = started(kChanz);
    // clang-format off
    const InputStep steps[] = {
        {5, 0x11, {0xB0, 0x21, 0x11}},
        {6, 0x12, {0xB0, 0x07, 0x12}},
        {7, 0x10, {0xB0, 0x0A, 0x10}},
        {8, 0x01, {0xB0, 0x0A, 0x6F}},  // reversed
        {7, 0x90, {}},                   // 90h reverses to EFh: inhibited
        {7, 0x00, {0xB0, 0x0A, 0x7F}},
        {8, 0x00, {0xB0, 0x0A, 0x00}},
    };
    // clang-format on
    expect_steps(rec, steps);
}

TEST_F(ControllerOutputs, ProgramCopyArrowsAndDrag) {
    const ModuleRecord rec = started(kChanl);
    EXPECT_TRUE(click(rec, 16, kMagentaArrows).finished);
    cycle();
    EXPECT_EQ(sent(), (Bytes{0xC0, 0x01}));
    EXPECT_EQ(program.ap_settings.u8(0xD000), 0x01);
    EXPECT_EQ(hex_at(rec, 15), "01");
    click(rec, 16, kMagentaArrows, true);
    click(rec, 16, kMagentaArrows, true);
    cycle();
    EXPECT_TRUE(sent().empty());  // FFh is inhibited
    EXPECT_EQ(hex_at(rec, 15), "FF");
    drag(rec, 15, 14, 0x22);
    set_input(rec, 13, 0x10);
    cycle();
    EXPECT_EQ(sent(), (Bytes{0xC0, 0x32}));
    EXPECT_EQ(program.ap_settings.u8(0xD000), 0x22);

    program.ap_settings.set_u8(0xD005, 0x07);
    step_index(0x05);
    cycles(2);
    EXPECT_EQ(sent(), (Bytes{0xC0, 0x17}));
    EXPECT_EQ(hex_at(rec, 15), "07");
}

TEST_F(ControllerOutputs, StripProgramCopyClicks) {
    for (uint8_t code : std::initializer_list<uint8_t>{kChanz, kChans}) {
        const ModuleRecord rec = started(code);
        click(rec, 11, kMagentaArrows);
        cycle();
        EXPECT_EQ(sent(), (Bytes{0xC0 | rec.instance(), 0x01})) << int(code);
        drag(rec, 10, 9, 0x05);
        cycle();
        EXPECT_EQ(sent(), (Bytes{0xC0 | rec.instance(), 0x05}));
        EXPECT_EQ(hex_at(rec, 10), "05");
        const uint16_t bank = code == kChanz ? 0x8000 : 0xC000;
        EXPECT_EQ(program.ap_settings.u8(uint16_t(bank + 0x100 * rec.instance())), 0x05);
    }
}

TEST_F(ControllerOutputs, CtrloSendsItsValueWhenItChanges) {
    const ModuleRecord rec = place(kCtrlo);
    set_input(rec, 1, 0x23);
    set_input(rec, 2, 0x85);
    cycle();
    EXPECT_TRUE(sent().empty());  // value 0 is the last value of a new ctrlo
    const InputStep steps[] = {
        {3, 0x40, {0xB3, 0x05, 0x40}},  // controller AND 7Fh
        {3, 0x80, {}},
        {3, 0x40, {0xB3, 0x05, 0x40}},
        {1, 0x04, {}},  // channel or controller alone: nothing
        {2, 0x06, {}},
        {3, 0x41, {0xB4, 0x06, 0x41}},
    };
    expect_steps(rec, steps);
}

TEST_F(ControllerOutputs, PatchoIgnoresProgramsFrom80h) {
    const ModuleRecord rec = place(kPatcho);
    set_input(rec, 1, 0x02);
    cycle();
    EXPECT_TRUE(sent().empty());
    for (uint8_t v : std::initializer_list<uint8_t>{0x05, 0x90, 0x05}) {
        set_input(rec, 2, v);
        cycle();
    }
    EXPECT_EQ(sent(), (Bytes{0xC2, 0x05}));
    EXPECT_EQ(rec.output(), 0x05);
    EXPECT_EQ(hex_at(rec, 2), "05");
}

TEST_F(ControllerOutputs, MapoShowsAndEditsTheControllerMap) {
    const ModuleRecord map = place(kMapo);
    const ModuleRecord strip = started(kChanl);
    const char* shown[] = {"07", "0A", "01", "02", "04", "05", "41", "42"};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(hex_at(map, 2 + k), shown[k]);

    program.state.magenta_edit_active = 1;
    program.ds.set_u8(controller_map(0), 0x27);
    cycle();
    EXPECT_EQ(hex_at(map, 2), "07");
    program.state.magenta_edit_active = 0;
    cycle();
    EXPECT_EQ(hex_at(map, 2), "27");

    drag(map, 4, 3, 0x0B);
    EXPECT_EQ(program.ds.u8(controller_map(2)), 0x0B);
    cycle();
    EXPECT_TRUE(sent().empty());
    set_input(strip, 7, 0x33);
    cycle();
    EXPECT_EQ(sent(), (Bytes{0xB0, 0x0B, 0x33}));
}

}  // namespace
}  // namespace zun
