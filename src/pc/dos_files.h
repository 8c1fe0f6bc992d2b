#pragma once
// DOS file services over host files: 3Ch create, 3Dh open, 3Eh close, 3Fh read, 40h write,
// 41h delete, 42h seek, 43h attributes, 56h rename, 57h date and time, 5Bh create new,
// 68h commit, and this DOS's own link (kDosLinkFunction).
// Create new makes a file only where the name is free, so that nothing is ever written
// through a symbolic link standing at the name. Delete removes a link, not what it leads to.
// On behalf of the work space an open never follows a symbolic link, and only the handles
// it opened itself are handles at all: the program's files and the standard devices are
// an invalid handle to it, and closing them is access denied. Every function that takes a
// handle gets it through handle_for, which keeps that rule.
// Only regular files are opened; rename replaces an existing file atomically and is on the
// disk when it returns, so that a file written under a temporary name and committed can
// take the place of the old one in one step that no crash undoes.
// A file created with the extension COM or EXE can be started, as on DOS, where a program
// file is one by its name: it is made executable (as far as the umask lets it).

#include <sys/types.h>

#include <cstdint>

#include "pc/dos_console.h"
#include "pc/dos_disk.h"
#include "pc/dos_handles.h"
#include "pc/machine.h"
#include "pc/registration.h"

namespace pc {

class DosFiles {
public:
    DosFiles(Machine& machine, DosDisk& disk, DosHandles& handles, DosConsole& console);
    DosFiles(const DosFiles&) = delete;
    DosFiles& operator=(const DosFiles&) = delete;

    // Answers its functions in `dos` for as long as it lives; throws std::invalid_argument
    // when one of them is answered already.
    void install(Dos& dos);

private:
    // 3Ch create and 5Bh create new (only_new: fails with file exists when the name is
    // taken): DS:DX name, CX attributes.
    void make_file(Regs& regs, bool only_new);
    void open(Regs& regs);        // 3Dh: DS:DX name, AL access mode
    void close(Regs& regs);       // 3Eh: BX handle
    void read(Regs& regs);        // 3Fh: BX handle, CX count, DS:DX buffer
    void write(Regs& regs);       // 40h: BX handle, CX count (0 truncates), DS:DX buffer
    void remove(Regs& regs);      // 41h: DS:DX name
    void seek(Regs& regs);        // 42h: BX handle, AL origin, CX:DX distance
    void attributes(Regs& regs);  // 43h: AL 0 get, 1 set; DS:DX name, CX attributes
    void rename(Regs& regs);      // 56h: DS:DX old name, ES:DI new name
    void file_time(Regs& regs);   // 57h: AL 0 get, 1 set; BX handle, CX time, DX date
    void commit(Regs& regs);      // 68h: BX handle; its data reach the disk
    void link(Regs& regs);        // kDosLinkFunction: DS:DX file, ES:DI new name

    // The host path of the name at segment:offset, or an error in the result.
    HostPath file_at(uint16_t segment, uint16_t offset) const;
    void open_host(Regs& regs, const HostPath& path, int flags, uint8_t access, mode_t mode = 0666);
    // The handle in BX, with its restriction checked; nothing after a failure was set.
    DosHandle* handle_for(Regs& regs, bool closing);

    Machine& machine_;
    DosDisk& disk_;
    DosHandles& handles_;
    DosConsole& console_;
    Registration functions_;  // last: goes before what its functions use
};

// The DOS error for a host errno of a file operation.
uint16_t dos_error_of_errno(int error);

}  // namespace pc
