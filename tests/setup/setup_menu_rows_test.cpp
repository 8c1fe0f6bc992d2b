// The rows the two menus show and their value texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/setup_menus.h"

namespace zun {
namespace {

TEST(SetupMenuRows, ShippedMpuMenu) {
    const std::vector<std::string> expected{
        "1. MIDI Interface:  None              ",
        "2. INTERRUPT line:  2 ",
        "3. DATA port used:  330H ",
        "4. Video Adaptor:   EGA or VGA",
        "",
        "5. Make backup file:     YES",
        "6. Save on QUIT and ZAP: YES",
        "7. Send Active Sensing?  NO ",
        "8. MIDI Channel Offset:   0 ",
        "9. Modulation Controller: 1 ",
        "",
        "0.   Update changes and EXIT to DOS.",
        "ESC: Abandon changes and EXIT to DOS.",
    };
    EXPECT_EQ(menu_rows(SetupFamily::mpu, shipped_config_block(Build::mpu)), expected);
}

// The same settings pass through the other menu family, so numbering, spacing and the lower-case
// "none" differ. CPU speed 10h is shown in decimal as 16.
TEST(SetupMenuRows, ShippedMidiatorMenu) {
    const std::vector<std::string> expected{
        "1. MIDI Interface: none   ",           "2. COM Port used:  2 ",
        "3. Video Adaptor:  EGA or VGA",        "",
        "4. Make backup file:      YES",        "5. Save on QUIT and ZAP:  YES",
        "6. Send Active Sensing?   NO ",        "7. MIDI Channel Offset:   0 ",
        "8. Modulation Controller: 1 ",         "",
        "+/-  CPU Speed Compensation: 16 ",     "",
        "0.   Update changes and EXIT to DOS.", "ESC: Abandon changes and EXIT to DOS.",
    };
    EXPECT_EQ(menu_rows(SetupFamily::midiator, shipped_config_block(Build::key)), expected);
}

// One byte to put into a shipped block, and the function that turns the block into a value text.
struct TextCase {
    uint16_t offset;
    uint8_t value;
    std::string (*text)(const ConfigImage&);
    const char* expected;
};

TEST(SetupMenuRows, ValueTexts) {
    const TextCase cases[] = {
        {cfg_irq_vector, 0x0D, irq_text, "5 "},
        {cfg_irq_vector, 0x0F, irq_text, "7 "},
        {cfg_irq_vector, 0x72, irq_text, "10 "},
        {cfg_irq_vector, 0x71, irq_text, "105 "},  // outside the cycle: vector - 8
        {cfg_data_port, 0x00, data_port_text, "300H "},
        {cfg_data_port, 0x36, data_port_text, "336H "},
        {cfg_last_page, 3, video_text, " CGA        "},
        {cfg_last_page, 5, video_text, " CGA        "},
        {cfg_output_ports, 1, interface_text, " MPU-401 compatible"},
        {cfg_output_ports, 2, interface_text, " MQX-32            "},
        {cfg_output_ports, 0xFF, interface_text, " MQX-32            "},
        {cfg_midiator_model, 101, model_text, "101    "},
        {cfg_midiator_model, 102, model_text, "102    "},
        {cfg_midiator_model, 103, model_text, "103/124"},
        {cfg_midiator_model, 114, model_text, "114    "},
        {cfg_midiator_model, 104, model_text, ""},
    };
    for (const TextCase& c : cases) {
        // A fresh block for each case keeps one case's byte from reaching the next. interface_text
        // also depends on the channel offset, which has to be the shipped 0 here.
        ConfigImage img = shipped_config_block(Build::mpu);
        img[c.offset] = c.value;
        EXPECT_EQ(c.text(img), c.expected) << "offset " << c.offset << " value " << int(c.value);
    }
    EXPECT_EQ(number_text(255), "255 ");
    // Any nonzero byte counts as yes, not only 1.
    EXPECT_EQ(yes_no_text(0x80), "YES");
    EXPECT_EQ(yes_no_text(0), "NO ");
}

// With one output port the channel offset decides between the two single-port cards, so
// raising the offset to 1 with key 8 makes the interface read LAPC-1, and past 1 no longer.
TEST(SetupMenuRows, ChannelOffsetOneReadsAsLapc1) {
    // The shipped block has no output port and offset 0, so key 1 is needed first to reach the
    // single-port state.
    ConfigImage img = shipped_config_block(Build::mpu);
    apply_menu_key(SetupFamily::mpu, img, '1');
    EXPECT_EQ(interface_text(img), " MPU-401 compatible");
    apply_menu_key(SetupFamily::mpu, img, '8');
    EXPECT_EQ(interface_text(img), " LAPC-1            ");
    apply_menu_key(SetupFamily::mpu, img, '8');
    EXPECT_EQ(interface_text(img), " MPU-401 compatible");
}

}  // namespace
}  // namespace zun
