#pragma once
// The two menus of the setup utility over the 256-byte configuration image: the rows they
// show and what each key does to the image. Pure functions; the screen and the file are the
// caller's.

#include <cstdint>
#include <string>
#include <vector>

#include "shared/config_block.h"

namespace zun {

enum class SetupFamily { mpu, midiator };

// Chosen by the interface family byte: non-zero is the MIDIATOR build.
SetupFamily setup_family(const ConfigImage& img);

enum class MenuOutcome { stay, save, abandon };

// One key of the menu (a character, or the scan code that follows a 0 of an extended key).
// Keys the menu does not list change nothing and stay.
MenuOutcome apply_menu_key(SetupFamily family, ConfigImage& img, uint8_t key);

// The menu rows from row 4 down to the "ESC:" row, each a label with its value text.
std::vector<std::string> menu_rows(SetupFamily family, const ConfigImage& img);

// Row 1 of the title.
std::string family_title(SetupFamily family);

// Value texts shared by the two menus.
std::string number_text(uint8_t value);
std::string yes_no_text(uint8_t value);
std::string video_text(const ConfigImage& img);
std::string irq_text(const ConfigImage& img);
std::string data_port_text(const ConfigImage& img);
std::string interface_text(const ConfigImage& img);
std::string model_text(const ConfigImage& img);

}  // namespace zun
