#pragma once
// Installing a build of the main program: every normal file that the source names (a file,
// a pattern, or a directory) is copied to "zun.exe" in the current directory, or into a
// directory of that name, with the source's date and time.
//
// A copy is written to a temporary file in the target's directory, put on the disk, and
// takes the target's place only when all of it was read and written and its date, time and
// close succeeded; else the temporary file goes, the old target stays, and an error says
// what failed.

#include <string>
#include <string_view>
#include <vector>

#include "install/installer_calls.h"
#include "shared/bios_console.h"

namespace zun {

inline constexpr std::string_view kInstallTarget = "zun.exe";
// The temporary copy: a program name, so that it can be started once it is in place.
inline constexpr std::string_view kInstallTemporary = "ZUNCOPY$.EXE";
// The copy buffer: 16 bytes short of 64 KB, or the largest block DOS has.
inline constexpr uint16_t kCopyBufferParagraphs = 0xFFF;

// What an install reported, each the text behind "*** ERROR ***  ", in the order printed.
using InstallErrors = std::vector<std::string>;

// Prints each failure as it happens and returns them all.
InstallErrors install(const InstallerCalls& dos, BiosConsole& console, std::string_view source);

}  // namespace zun
