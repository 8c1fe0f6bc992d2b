#pragma once
// The installer's reports of DOS errors: "*** ERROR ***  ", the error's text, newline.

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/bios_console.h"

namespace zun {

// The installer's newline: LF, then CR.
inline constexpr std::string_view kInstallNewline = "\n\r";
inline constexpr std::string_view kErrorPrefix = "*** ERROR ***  ";

// The text of a DOS error code; for a code without one, its number.
std::string dos_error_text(uint16_t code);
void print_dos_error(BiosConsole& console, uint16_t code);
// The same report of any failure: "*** ERROR ***  ", `what`, newline.
void print_error(BiosConsole& console, std::string_view what);

}  // namespace zun
