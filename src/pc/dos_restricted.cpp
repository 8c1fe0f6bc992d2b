#include "pc/dos_restricted.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "pc/dos.h"
#include "pc/dos_memory.h"

namespace pc {

namespace {

// Functions refused whatever their sub-function.
constexpr std::array<uint8_t, 25> kAlwaysRefused = {
    0x00,  // terminate
    0x07,  // character input: waits for a key, which would stop the program
    0x08,  // character input with break check: likewise
    0x0A,  // buffered input: waits for Enter
    0x13,  // FCB delete
    0x15,  // FCB sequential write
    0x16,  // FCB create
    0x17,  // FCB rename
    0x22,  // FCB random write
    0x28,  // FCB random block write
    0x31,  // terminate and stay resident
    0x39,  // make directory
    0x3A,  // remove directory
    0x3B,  // change directory: the program's own names would then lead elsewhere
    0x3C,  // create
    0x40,  // write
    0x41,  // delete
    0x46,  // force duplicate: closes the target handle
    0x4B,  // load and execute
    0x4C,  // terminate with return code
    0x56,  // rename
    0x5A,  // create temporary file
    0x5B,  // create new file
    0x6C,  // extended open or create
    kDosLinkFunction,
};

// A name at DS:DX that stays in the current directory: no drive, no separator, no "..".
bool names_current_directory(const Regs& regs, const Memory& memory) {
    const std::optional<std::string> name = read_asciiz(memory, regs.ds, regs.dx);
    return name && name->find_first_of(":\\/") == std::string::npos && name->find("..") == std::string::npos;
}

}  // namespace

bool refused_when_restricted(const Regs& regs, const Memory& memory) {
    const uint8_t ah = regs.ah();
    for (uint8_t f : kAlwaysRefused)
        if (f == ah) return true;
    switch (ah) {
    case 0x3D: return (regs.al() & 0x07) != 0 || !names_current_directory(regs, memory);  // open
    case 0x43: return regs.al() != 0 || !names_current_directory(regs, memory);           // attributes
    case 0x4E: return !names_current_directory(regs, memory);                             // find first
    case 0x57: return regs.al() != 0;                                                     // set date and time
    default: return false;
    }
}

}  // namespace pc
