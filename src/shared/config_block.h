#pragma once
// ConfigBlock: the 256 bytes of settings and file names that the main program carries in its
// own program file and copies to 0000h of its data segment at start. The setup utility edits
// them in the file; the program only rewrites a few of them in memory.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/memory.h"
#include "shared/data_layout.h"

namespace zun {

inline constexpr uint16_t kConfigBlockSize = 256;
using ConfigImage = std::array<uint8_t, kConfigBlockSize>;

// Offsets in the block, which are also offsets in the data segment.
inline constexpr uint16_t cfg_irq_vector = 0x00;  // 10h or more: second interrupt controller
inline constexpr uint16_t cfg_pic_mask = 0x01;
inline constexpr uint16_t cfg_data_port = 0x02;         // 16 bits; status/command port is the next
inline constexpr uint16_t cfg_interface_family = 0x05;  // non-zero: MIDIATOR build
inline constexpr uint16_t cfg_output_ports = 0x06;      // bit q = port q; 0 = no interface
inline constexpr uint16_t cfg_active_sensing = 0x07;
inline constexpr uint16_t cfg_tutor_screen = 0x08;  // bit 0: page 0 from "tutor.scr"
inline constexpr uint16_t cfg_channel_offset = 0x09;
inline constexpr uint16_t cfg_last_page = 0x0A;  // 16 bits: 7 (EGA, VGA) or 3 (CGA)
inline constexpr uint16_t cfg_modulation_cc = 0x0C;
inline constexpr uint16_t cfg_midiator_model = 0x0D;
inline constexpr uint16_t cfg_cpu_speed = 0x0E;
inline constexpr uint16_t cfg_com_port = 0x0F;
// File names; the backup and safety names are switched off by a first byte 0.
inline constexpr uint16_t cfg_backup_name = 0x10;
inline constexpr uint16_t cfg_safety_name = 0x1D;
inline constexpr uint16_t cfg_picked_name = 0x2A;  // work buffer of the file list
inline constexpr uint16_t cfg_list_pattern = 0x37;
inline constexpr uint16_t cfg_info_name = 0x3D;
inline constexpr uint16_t cfg_unused = 0x45;  // 187 bytes nothing reads

struct NameField {
    uint16_t offset;
    uint8_t size;  // bytes in the block, terminating NUL included
};
inline constexpr NameField kBackupName{cfg_backup_name, 13};
inline constexpr NameField kSafetyName{cfg_safety_name, 13};
inline constexpr NameField kPickedName{cfg_picked_name, 13};
inline constexpr NameField kListPattern{cfg_list_pattern, 6};
inline constexpr NameField kInfoName{cfg_info_name, 8};

// The two builds of the main program.
enum class Build { mpu, key };

// The block as the program files of a build are delivered.
constexpr ConfigImage shipped_config_block(Build b) {
    ConfigImage img{};
    auto put_name = [&img](NameField f, std::string_view text) {
        for (size_t i = 0; i < text.size() && i + 1 < f.size; ++i) img[f.offset + i] = uint8_t(text[i]);
    };
    img[cfg_irq_vector] = 0x0A;
    img[cfg_pic_mask] = 0xFB;
    img[cfg_data_port] = 0x30;
    img[cfg_data_port + 1] = 0x03;
    img[cfg_interface_family] = b == Build::key ? 0x01 : 0x00;
    img[cfg_last_page] = 0x07;
    img[cfg_modulation_cc] = 0x01;
    img[cfg_cpu_speed] = 0x10;
    img[cfg_com_port] = 0x02;
    put_name(kBackupName, "previous.zpf");
    put_name(kSafetyName, "_last_.zpf");
    put_name(kPickedName, "temp.zpf");
    put_name(kListPattern, "*.zpf");
    put_name(kInfoName, "zun.inf");
    return img;
}

// A view of the block in the data segment, read and written byte by byte, little-endian.
class ConfigBlock {
public:
    explicit ConfigBlock(pc::Segment ds) : ds_(ds) {}

    uint8_t u8(uint16_t off) const { return ds_.u8(uint16_t(kConfigBlock + off)); }
    void set_u8(uint16_t off, uint8_t v) const { ds_.set_u8(uint16_t(kConfigBlock + off), v); }
    uint16_t u16(uint16_t off) const { return ds_.u16(uint16_t(kConfigBlock + off)); }
    void set_u16(uint16_t off, uint16_t v) const { ds_.set_u16(uint16_t(kConfigBlock + off), v); }

    uint8_t irq_vector() const { return u8(cfg_irq_vector); }
    void set_irq_vector(uint8_t v) const { set_u8(cfg_irq_vector, v); }
    uint8_t pic_mask() const { return u8(cfg_pic_mask); }
    void set_pic_mask(uint8_t v) const { set_u8(cfg_pic_mask, v); }
    uint16_t data_port() const { return u16(cfg_data_port); }
    void set_data_port(uint16_t v) const { set_u16(cfg_data_port, v); }
    uint8_t interface_family() const { return u8(cfg_interface_family); }
    void set_interface_family(uint8_t v) const { set_u8(cfg_interface_family, v); }
    uint8_t output_ports() const { return u8(cfg_output_ports); }
    void set_output_ports(uint8_t v) const { set_u8(cfg_output_ports, v); }
    uint8_t active_sensing() const { return u8(cfg_active_sensing); }
    void set_active_sensing(uint8_t v) const { set_u8(cfg_active_sensing, v); }
    uint8_t tutor_screen() const { return u8(cfg_tutor_screen); }
    void set_tutor_screen(uint8_t v) const { set_u8(cfg_tutor_screen, v); }
    uint8_t channel_offset() const { return u8(cfg_channel_offset); }
    void set_channel_offset(uint8_t v) const { set_u8(cfg_channel_offset, v); }
    uint16_t last_page() const { return u16(cfg_last_page); }
    void set_last_page(uint16_t v) const { set_u16(cfg_last_page, v); }
    uint8_t modulation_cc() const { return u8(cfg_modulation_cc); }
    void set_modulation_cc(uint8_t v) const { set_u8(cfg_modulation_cc, v); }
    uint8_t midiator_model() const { return u8(cfg_midiator_model); }
    void set_midiator_model(uint8_t v) const { set_u8(cfg_midiator_model, v); }
    uint8_t cpu_speed() const { return u8(cfg_cpu_speed); }
    void set_cpu_speed(uint8_t v) const { set_u8(cfg_cpu_speed, v); }
    uint8_t com_port() const { return u8(cfg_com_port); }
    void set_com_port(uint8_t v) const { set_u8(cfg_com_port, v); }

    // The text up to the first NUL; empty when switched off. A field without a NUL ends at
    // its last byte.
    std::string name(NameField f) const;
    // Writes the text and fills the rest of the field with NULs. Refused (false, nothing
    // written) when the text and its NUL do not fit or the text holds a NUL.
    bool set_name(NameField f, std::string_view text) const;

    std::string backup_name() const { return name(kBackupName); }
    std::string safety_name() const { return name(kSafetyName); }
    std::string picked_name() const { return name(kPickedName); }
    bool set_picked_name(std::string_view text) const { return set_name(kPickedName, text); }
    std::string list_pattern() const { return name(kListPattern); }
    std::string info_name() const { return name(kInfoName); }

    // The whole block, as the program file and the setup utility exchange it.
    ConfigImage image() const;
    void set_image(const ConfigImage& img) const;

private:
    pc::Segment ds_;
};

}  // namespace zun
