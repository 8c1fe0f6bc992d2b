/*
 * Pins the 256-byte settings block byte by byte, first as a constant image and then as a view over
 * emulated memory. The shipped image is compared with a hand-written copy, so a wrong default
 * cannot hide behind the code that produced it. The view tests load that image into a data
 * segment, change fields through setters or raw bytes, and read back through getters or the whole
 * image. The name tests cover the fixed-width text fields: how they end, how they are switched off
 * and which names are refused.
 */
#include "shared/config_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace zun {
namespace {

// clang-format off
// The delivered block, written out by hand: 45h bytes of settings and names, zeros after.
constexpr uint8_t kShippedHead[0x45] = {
    0x0A, 0xFB, 0x30, 0x03, 0x00, 0xFF, 0x00, 0x00,  // 05h: build byte, patched per build
    0x00, 0x00, 0x07, 0x00, 0x01, 0x00, 0x10, 0x02,
    'p', 'r', 'e', 'v', 'i', 'o', 'u', 's', '.', 'z', 'p', 'f', 0,          // 10h
    '_', 'l', 'a', 's', 't', '_', '.', 'z', 'p', 'f', 0, 0, 0,              // 1Dh
    't', 'e', 'm', 'p', '.', 'z', 'p', 'f', 0, 0, 0, 0, 0,                  // 2Ah
    '*', '.', 'z', 'p', 'f', 0,                                             // 37h
    'z', 'u', 'n', '.', 'i', 'n', 'f', 0,                                   // 3Dh
};
// clang-format on

ConfigImage expected_shipped(uint8_t family) {
    // Value initialisation zeroes the whole image, so the bytes from 45h on are already right
    // after the 69-byte copy.
    ConfigImage img{};
    std::memcpy(img.data(), kShippedHead, sizeof kShippedHead);
    // Overwrites the placeholder at 05h, the one byte in which the two builds differ.
    img[0x05] = family;
    return img;
}

TEST(ShippedConfigBlock, MatchesTheDeliveredBytesOfBothBuilds) {
    // Declaring both images constexpr makes the compiler evaluate shipped_config_block, so the
    // test stops compiling if that function can no longer run at compile time.
    constexpr ConfigImage mpu = shipped_config_block(Build::mpu);
    constexpr ConfigImage key = shipped_config_block(Build::key);
    EXPECT_EQ(mpu, expected_shipped(0x00));
    EXPECT_EQ(key, expected_shipped(0x01));
    for (size_t i = 0; i < kConfigBlockSize; ++i) {
        if (i != 0x05) {
            EXPECT_EQ(mpu[i], key[i]) << "offset " << i;
        }
    }
}

// Members are built in declaration order, and each one needs the one above it: the segment takes
// the memory, and the view takes the segment. Reordering them would use an object before it
// exists. Each test makes its own Fixture, so no bytes carry over.
struct Fixture {
    pc::Memory memory;
    pc::Segment ds{memory, kDataSegment};
    ConfigBlock cfg{ds};
};

TEST(ConfigBlockView, ReadsTheShippedFieldsByName) {
    Fixture f;
    f.cfg.set_image(shipped_config_block(Build::key));
    EXPECT_EQ(f.cfg.irq_vector(), 0x0A);
    EXPECT_EQ(f.cfg.pic_mask(), 0xFB);
    // Stored as 30h, 03h, low byte first.
    EXPECT_EQ(f.cfg.data_port(), 0x0330);
    EXPECT_EQ(f.cfg.interface_family(), 1);
    EXPECT_EQ(f.cfg.output_ports(), 0);
    EXPECT_EQ(f.cfg.last_page(), 7);
    EXPECT_EQ(f.cfg.modulation_cc(), 1);
    EXPECT_EQ(f.cfg.cpu_speed(), 0x10);
    EXPECT_EQ(f.cfg.com_port(), 2);
    EXPECT_EQ(f.cfg.backup_name(), "previous.zpf");
    EXPECT_EQ(f.cfg.safety_name(), "_last_.zpf");
    EXPECT_EQ(f.cfg.picked_name(), "temp.zpf");
    EXPECT_EQ(f.cfg.list_pattern(), "*.zpf");
    EXPECT_EQ(f.cfg.info_name(), "zun.inf");
    // The block lies at 0000h of the data segment, not of memory.
    EXPECT_EQ(f.memory.read8(pc::linear(kDataSegment, 0)), 0x0A);
    // Address 0 keeps its zero, so loading the image did not write to the start of memory.
    EXPECT_EQ(f.memory.read8(0), 0x00);
}

// Each setter lands on its own offset, little-endian, touches no neighbour, and its getter
// reads that offset. A5h and C3h occur nowhere in the shipped settings.
TEST(ConfigBlockView, EachFieldHasItsOwnBytes) {
    using C = ConfigBlock;
    // The setters are const members because they write to the memory behind the view and not to
    // the view itself; the pointer types have to say so to match.
    struct ByteField {
        const char* name;
        void (C::*set)(uint8_t) const;
        uint8_t (C::*get)() const;
        uint16_t offset;
    };
    const ByteField byte_fields[] = {
        {"irq_vector", &C::set_irq_vector, &C::irq_vector, 0x00},
        {"pic_mask", &C::set_pic_mask, &C::pic_mask, 0x01},
        {"interface_family", &C::set_interface_family, &C::interface_family, 0x05},
        {"output_ports", &C::set_output_ports, &C::output_ports, 0x06},
        {"active_sensing", &C::set_active_sensing, &C::active_sensing, 0x07},
        {"tutor_screen", &C::set_tutor_screen, &C::tutor_screen, 0x08},
        {"channel_offset", &C::set_channel_offset, &C::channel_offset, 0x09},
        {"modulation_cc", &C::set_modulation_cc, &C::modulation_cc, 0x0C},
        {"midiator_model", &C::set_midiator_model, &C::midiator_model, 0x0D},
        {"cpu_speed", &C::set_cpu_speed, &C::cpu_speed, 0x0E},
        {"com_port", &C::set_com_port, &C::com_port, 0x0F},
    };
    // Comparing the whole image catches a setter that also touches a neighbour. The getter is
    // checked separately, because a setter and getter sharing the same wrong offset would still
    // agree with each other.
    for (const ByteField& field : byte_fields) {
        Fixture f;
        f.cfg.set_image(shipped_config_block(Build::mpu));
        (f.cfg.*field.set)(0xA5);
        ConfigImage want = shipped_config_block(Build::mpu);
        want[field.offset] = 0xA5;
        EXPECT_EQ(f.cfg.image(), want) << field.name;
        EXPECT_EQ((f.cfg.*field.get)(), 0xA5) << field.name;
    }

    struct WordField {
        const char* name;
        void (C::*set)(uint16_t) const;
        uint16_t (C::*get)() const;
        uint16_t offset;
    };
    const WordField word_fields[] = {
        {"data_port", &C::set_data_port, &C::data_port, 0x02},
        {"last_page", &C::set_last_page, &C::last_page, 0x0A},
    };
    for (const WordField& field : word_fields) {
        Fixture f;
        f.cfg.set_image(shipped_config_block(Build::mpu));
        (f.cfg.*field.set)(0xA5C3);
        // The two halves of A5C3h differ, so a swapped byte order shows: C3h belongs at the offset
        // and A5h right after it.
        ConfigImage want = shipped_config_block(Build::mpu);
        want[field.offset] = 0xC3;
        want[field.offset + 1] = 0xA5;
        EXPECT_EQ(f.cfg.image(), want) << field.name;
        EXPECT_EQ((f.cfg.*field.get)(), 0xA5C3) << field.name;
    }
}

// Only the first character is cleared; the rest of the name stays in the block, which is why
// putting back one byte is enough to restore it.
TEST(ConfigBlockNames, FirstByteZeroSwitchesANameOff) {
    Fixture f;
    f.cfg.set_image(shipped_config_block(Build::mpu));
    f.cfg.set_u8(cfg_backup_name, 0);
    f.cfg.set_u8(cfg_safety_name, 0);
    EXPECT_EQ(f.cfg.backup_name(), "");
    EXPECT_EQ(f.cfg.safety_name(), "");
    // Restoring the first character brings the whole name back.
    f.cfg.set_u8(cfg_safety_name, '_');
    EXPECT_EQ(f.cfg.safety_name(), "_last_.zpf");
}

// The field is 13 bytes wide, so 12 characters plus the NUL are the limit. The names go from long
// to short on purpose, to leave old characters for the padding to clear.
TEST(ConfigBlockNames, PickedNameIsNulPaddedAndMustFit) {
    Fixture f;
    f.cfg.set_image(shipped_config_block(Build::mpu));
    ASSERT_TRUE(f.cfg.set_picked_name("SONG.ZPF"));
    EXPECT_EQ(f.cfg.picked_name(), "SONG.ZPF");
    ASSERT_TRUE(f.cfg.set_picked_name("ABCDEFGH.ZPF"));  // 12 characters and the NUL
    EXPECT_EQ(f.cfg.picked_name(), "ABCDEFGH.ZPF");
    ASSERT_TRUE(f.cfg.set_picked_name("A.ZPF"));
    EXPECT_EQ(f.cfg.picked_name(), "A.ZPF");
    // "A.ZPF" takes bytes 0 to 4. Bytes 5 to 12 held the tail of "ABCDEFGH.ZPF" and must now be
    // zero.
    for (uint16_t i = 5; i < 13; ++i) EXPECT_EQ(f.cfg.u8(uint16_t(cfg_picked_name + i)), 0);

    EXPECT_FALSE(f.cfg.set_picked_name("ABCDEFGHI.ZPF"));  // no room for the NUL
    // The explicit length 3 keeps the inner NUL in the view; built from the bare literal, it would
    // end after the A and be a valid name.
    EXPECT_FALSE(f.cfg.set_picked_name(std::string_view("A\0B", 3)));
    // A refused name leaves the earlier one in place.
    EXPECT_EQ(f.cfg.picked_name(), "A.ZPF");
    EXPECT_EQ(f.cfg.u8(cfg_list_pattern), '*');  // the next field is untouched
}

TEST(ConfigBlockNames, AFieldWithoutNulEndsAtItsLastByte) {
    Fixture f;
    // Fills all eight bytes of the field, its final NUL included, so only the field width can end
    // the name.
    f.ds.fill(cfg_info_name, 8, 'x');
    // This y would turn up in the result if the getter read on past the field.
    f.cfg.set_u8(cfg_unused, 'y');
    EXPECT_EQ(f.cfg.info_name(), "xxxxxxxx");
}

}  // namespace
}  // namespace zun
