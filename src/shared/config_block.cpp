/*
 * Converts between the configuration block in the data segment and C++ strings or whole images.
 */
#include "shared/config_block.h"

namespace zun {

std::string ConfigBlock::name(NameField f) const {
    std::string text;
    for (uint16_t i = 0; i < f.size; ++i) {
        uint8_t c = u8(uint16_t(f.offset + i));
        // A field with no zero byte ends at its size instead.
        if (c == 0) break;
        text.push_back(char(c));
    }
    return text;
}

bool ConfigBlock::set_name(NameField f, std::string_view text) const {
    // One byte must remain for the closing zero, so a field of 8 takes at most 7 characters. A
    // zero inside the text would cut the name short when read back.
    if (text.size() >= f.size || text.find('\0') != std::string_view::npos) return false;
    for (uint16_t i = 0; i < f.size; ++i)
        set_u8(uint16_t(f.offset + i), i < text.size() ? uint8_t(text[i]) : 0);
    return true;
}

ConfigImage ConfigBlock::image() const {
    ConfigImage img{};
    ds_.read_bytes(kConfigBlock, img.data(), kConfigBlockSize);
    return img;
}

void ConfigBlock::set_image(const ConfigImage& img) const {
    ds_.write_bytes(kConfigBlock, img.data(), kConfigBlockSize);
}

}  // namespace zun
