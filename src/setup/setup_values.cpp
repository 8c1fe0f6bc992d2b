// The value texts of the menu rows; each has a fixed width or ends in a blank, so a shorter
// value drawn over a longer one leaves nothing behind.

#include <cstdio>

#include "setup/setup_menus.h"

namespace zun {

namespace {

constexpr uint8_t kIrq10Vector = 0x72;
constexpr uint16_t kVideoEgaVga = 7;

struct ModelName {
    uint8_t model;
    const char* text;
};
constexpr ModelName kModelNames[] = {
    {0, "none   "}, {101, "101    "}, {102, "102    "}, {103, "103/124"}, {114, "114    "},
};

}  // namespace

std::string number_text(uint8_t value) { return std::to_string(value) + " "; }

std::string yes_no_text(uint8_t value) { return value != 0 ? "YES" : "NO "; }

std::string video_text(const ConfigImage& img) {
    return img[cfg_last_page] == kVideoEgaVga ? " EGA or VGA" : " CGA        ";
}

std::string irq_text(const ConfigImage& img) {
    const uint8_t vector = img[cfg_irq_vector];
    return number_text(vector == kIrq10Vector ? 10 : uint8_t(vector - 8));
}

std::string data_port_text(const ConfigImage& img) {
    char text[8];
    std::snprintf(text, sizeof text, "%XH ", unsigned(img[cfg_data_port] | img[cfg_data_port + 1] << 8));
    return text;
}

std::string interface_text(const ConfigImage& img) {
    const uint8_t ports = img[cfg_output_ports];
    if (ports >= 2) return " MQX-32            ";
    if (ports == 0) return " None              ";
    if (img[cfg_channel_offset] == 1) return " LAPC-1            ";
    return " MPU-401 compatible";
}

std::string model_text(const ConfigImage& img) {
    for (const ModelName& m : kModelNames)
        if (m.model == img[cfg_midiator_model]) return m.text;
    return {};
}

}  // namespace zun
