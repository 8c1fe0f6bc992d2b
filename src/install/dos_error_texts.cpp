/*
 * Looks up the text of a DOS error code and prints it in the installer's report form; DOS errors
 * and other failures both go out through `print_error`, so they look alike.
 */
#include "install/dos_error_texts.h"

#include <array>

namespace zun {

namespace {

// Index = DOS error code; code 14 has no text.
constexpr std::array<std::string_view, 18> kTexts = {
    "",
    "Invalid function number",
    "File not found",
    "Path not found",
    "Too many open files",
    "Access denied",
    "Invalid handle",
    "Memory control blocks destroyed",
    "Insufficient memory",
    "Invalid memory block address",
    "Invalid environment",
    "Invalid format",
    "Invalid access code",
    "Invalid data",
    "",
    "Invalid drive specified",
    "Attempted to remove the current directory",
    "Not same device",
};

}  // namespace

std::string dos_error_text(uint16_t code) {
    // Codes 0 and 14 have empty entries and codes from 18 on lie past the table, so 14 gives "DOS
    // error 14".
    if (code < kTexts.size() && !kTexts[code].empty()) return std::string(kTexts[code]);
    return "DOS error " + std::to_string(code);
}

void print_dos_error(BiosConsole& console, uint16_t code) { print_error(console, dos_error_text(code)); }

void print_error(BiosConsole& console, std::string_view what) {
    console.print_text(std::string(kErrorPrefix) + std::string(what) + std::string(kInstallNewline));
}

}  // namespace zun
