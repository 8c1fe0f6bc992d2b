// What each menu key does to the configuration image, keys in and bytes out, from the
// images the two builds are shipped with.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "setup/setup_menus.h"

namespace zun {
namespace {

// One scenario for a menu key. The maps go from byte offset to value, so a 16-bit setting takes
// two entries: port 330h is 0x30 at cfg_data_port and 0x03 at the offset after it.
struct KeyCase {
    const char* name;
    std::map<uint16_t, uint8_t> before;  // changes to the shipped image before the keys
    // Pressed in order on one image, so "222" steps the same setting three times. A hex escape
    // takes in all hex digits that follow it, so "\x43" may only be followed by some other
    // character in the same literal.
    std::string keys;
    // Empty means the keys must leave the image as it was, or bring it back there.
    std::map<uint16_t, uint8_t> after;  // every byte that must differ from `before` afterwards
};

void check(SetupFamily family, Build build, const KeyCase& c) {
    ConfigImage img = shipped_config_block(build);
    for (auto [off, v] : c.before) img[off] = v;
    // Copied once `before` is in place, so that `after` is laid over the patched bytes and not the
    // shipped ones.
    ConfigImage expected = img;
    for (auto [off, v] : c.after) expected[off] = v;
    for (char k : c.keys) EXPECT_EQ(apply_menu_key(family, img, uint8_t(k)), MenuOutcome::stay) << c.name;
    // The whole image is compared, so a key with an unlisted side effect fails too. The int casts
    // make a mismatch print as numbers rather than characters.
    for (size_t i = 0; i < img.size(); ++i)
        EXPECT_EQ(int(img[i]), int(expected[i])) << c.name << " at offset " << i;
}

// clang-format off
const KeyCase kMpuCases[] = {
    {"interface: MPU-401 compatible", {}, "1", {{cfg_output_ports, 1}}},
    {"interface: LAPC-1", {}, "11", {{cfg_output_ports, 1}, {cfg_channel_offset, 1}}},
    {"interface: MQX-32", {}, "111", {{cfg_output_ports, 3}}},
    {"interface: back to None", {}, "1111", {}},
    {"interface from MQX-32 with an offset clears it", {{cfg_output_ports, 2}, {cfg_channel_offset, 5}}, "1",
     {{cfg_output_ports, 0}, {cfg_channel_offset, 0}}},
    {"IRQ 5", {}, "2", {{cfg_irq_vector, 0x0D}, {cfg_pic_mask, 0xDF}}},
    {"IRQ 7", {}, "22", {{cfg_irq_vector, 0x0F}, {cfg_pic_mask, 0x7F}}},
    {"IRQ 10", {}, "222", {{cfg_irq_vector, 0x72}}},
    {"IRQ back to 2", {}, "2222", {}},
    {"IRQ 2 resets a foreign mask", {{cfg_irq_vector, 0x72}, {cfg_pic_mask, 0x00}}, "2",
     {{cfg_irq_vector, 0x0A}, {cfg_pic_mask, 0xFB}}},
    {"a vector outside the cycle stays", {{cfg_irq_vector, 0x0B}}, "2", {}},
    {"port 336h", {}, "3", {{cfg_data_port, 0x36}}},
    {"port wraps to 300h", {}, "33", {{cfg_data_port, 0x00}}},
    {"port 300h to 310h", {{cfg_data_port, 0x00}}, "3", {{cfg_data_port, 0x10}}},
    {"a port outside the cycle becomes 330h", {{cfg_data_port, 0x40}, {cfg_data_port + 1, 0x02}}, "3",
     {{cfg_data_port, 0x30}, {cfg_data_port + 1, 0x03}}},
    {"video CGA", {}, "4", {{cfg_last_page, 3}}},
    {"video back to EGA or VGA", {}, "44", {}},
    {"video from another value, high byte kept", {{cfg_last_page, 5}, {cfg_last_page + 1, 1}}, "4",
     {{cfg_last_page, 3}}},
    {"backup off", {}, "5", {{cfg_backup_name, 0}}},
    {"backup on again", {}, "55", {}},
    {"save on QUIT off", {}, "6", {{cfg_safety_name, 0}}},
    {"save on QUIT on again", {}, "66", {}},
    {"active sensing on", {}, "7", {{cfg_active_sensing, 1}}},
    {"active sensing flips bit 0 only", {{cfg_active_sensing, 6}}, "7", {{cfg_active_sensing, 7}}},
    {"channel offset", {}, "88", {{cfg_channel_offset, 2}}},
    {"channel offset wraps", {{cfg_channel_offset, 15}}, "8", {{cfg_channel_offset, 0}}},
    {"modulation controller wraps", {{cfg_modulation_cc, 15}}, "9", {{cfg_modulation_cc, 0}}},
    {"keys of the other menu and others do nothing", {}, "+=-aC\x43 ", {}},
};
// clang-format on

const KeyCase kMidiatorCases[] = {
    {"model 101 enables all ports", {}, "1", {{cfg_midiator_model, 101}, {cfg_output_ports, 0x0F}}},
    {"model 103/124", {}, "111", {{cfg_midiator_model, 103}, {cfg_output_ports, 0x0F}}},
    {"model 114", {}, "1111", {{cfg_midiator_model, 114}, {cfg_output_ports, 0x0F}}},
    {"five presses back to none", {}, "11111", {}},
    {"a model outside the cycle stays", {{cfg_midiator_model, 50}, {cfg_output_ports, 3}}, "1", {}},
    {"COM1", {}, "2", {{cfg_com_port, 1}}},
    {"COM2 again", {}, "22", {}},
    {"another COM value becomes 2", {{cfg_com_port, 7}}, "2", {{cfg_com_port, 2}}},
    {"video", {}, "3", {{cfg_last_page, 3}}},
    {"backup off", {}, "4", {{cfg_backup_name, 0}}},
    {"save on QUIT twice is _last_ again", {}, "55", {}},
    {"save on QUIT off", {}, "5", {{cfg_safety_name, 0}}},
    {"active sensing", {}, "6", {{cfg_active_sensing, 1}}},
    {"channel offset", {}, "7", {{cfg_channel_offset, 1}}},
    {"modulation controller", {}, "8", {{cfg_modulation_cc, 2}}},
    {"CPU speed up by + and =", {}, "+=", {{cfg_cpu_speed, 0x12}}},
    {"F9's scan code counts as +", {}, "\x43", {{cfg_cpu_speed, 0x11}}},
    {"CPU speed down", {}, "--", {{cfg_cpu_speed, 0x0E}}},
    {"CPU speed stops at 255", {{cfg_cpu_speed, 255}}, "+", {}},
    {"CPU speed stops at 0", {{cfg_cpu_speed, 0}}, "-", {}},
    {"MPU-401 keys 9 and others do nothing", {}, "9a ", {}},
};

TEST(SetupMenuKeys, MpuMenu) {
    for (const KeyCase& c : kMpuCases) check(SetupFamily::mpu, Build::mpu, c);
}

// Values outside a cycle fare differently by key: model 50 stays put, while COM value 7 becomes 2.
// The CPU speed starts at 0x10, so "+=" gives 0x12 and "--" gives 0x0E. It stops at 0 and 255,
// whereas the channel offset in the MPU table wraps from 15 to 0.
TEST(SetupMenuKeys, MidiatorMenu) {
    for (const KeyCase& c : kMidiatorCases) check(SetupFamily::midiator, Build::key, c);
}

TEST(SetupMenuKeys, ZeroSavesAndEscAbandonsWithoutChangingTheImage) {
    for (SetupFamily family : {SetupFamily::mpu, SetupFamily::midiator}) {
        // One build's image serves both families, because apply_menu_key is told the family and
        // these two keys change no byte.
        ConfigImage img = shipped_config_block(Build::key);
        const ConfigImage before = img;
        EXPECT_EQ(apply_menu_key(family, img, '0'), MenuOutcome::save);
        EXPECT_EQ(apply_menu_key(family, img, 0x1B), MenuOutcome::abandon);
        EXPECT_EQ(img, before);
    }
}

TEST(SetupMenuKeys, FamilyByteChoosesTheMenu) {
    EXPECT_EQ(setup_family(shipped_config_block(Build::mpu)), SetupFamily::mpu);
    EXPECT_EQ(setup_family(shipped_config_block(Build::key)), SetupFamily::midiator);
    ConfigImage img{};
    // The other bytes are all 0, so this one alone must select the menu.
    img[cfg_interface_family] = 0x80;
    EXPECT_EQ(setup_family(img), SetupFamily::midiator);
}

}  // namespace
}  // namespace zun
