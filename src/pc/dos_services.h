#pragma once
// The DOS services of the emulated PC over the host: files, directories, find, console,
// date and time, memory blocks, the environment, program start, terminate. The program
// installs them once at start and keeps the object; each group of functions goes out of
// INT 21h with its part when the object goes, which must be before the machine.

#include <memory>

#include "pc/dos_console.h"
#include "pc/dos_disk.h"
#include "pc/dos_exec.h"
#include "pc/dos_exit.h"
#include "pc/dos_files.h"
#include "pc/dos_find.h"
#include "pc/dos_handles.h"
#include "pc/dos_host.h"
#include "pc/dos_memory_blocks.h"
#include "pc/machine.h"

namespace pc {

class DosServices {
public:
    DosServices(Machine& machine, DosHost host);
    DosServices(const DosServices&) = delete;
    DosServices& operator=(const DosServices&) = delete;

    DosDisk& disk() { return disk_; }
    DosConsole& console() { return console_; }
    DosHandles& handles() { return handles_; }
    DosFind& find() { return find_; }
    DosMemoryBlocks& memory_blocks() { return blocks_; }

    // Room of the environment block, which lies just below the program's prefix.
    static constexpr uint16_t kEnvironmentParagraphs = 0x80;

private:
    void install_clock_and_exit();
    void write_prefix_and_environment();

    Machine& machine_;
    DosHost host_;
    DosDisk disk_;
    DosHandles handles_;
    DosConsole console_;
    DosFiles files_;
    DosFind find_;
    DosMemoryBlocks blocks_;
    DosExec exec_;
    Registration directories_;
    Registration clock_and_exit_;
};

std::unique_ptr<DosServices> install_dos_services(Machine& machine, DosHost host);

}  // namespace pc
