/*
 * Puts together the DOS side of the emulated PC. The constructor builds the parts around one
 * shared disk, adds their functions to the machine's DOS dispatcher, and last writes the program's
 * prefix and environment block into emulated memory. Date, time and terminate are answered here.
 */
#include "pc/dos_services.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "pc/dos_directories.h"
#include "pc/dos_environment.h"

namespace pc {

namespace {

// Falls back to the process's own directory, and to the root when getcwd fails.
std::string start_directory(const DosHost& host) {
    if (!host.start_directory.empty()) return host.start_directory;
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string("/");
}

void get_date(Regs& regs, const DosLocalTime& t) {
    regs.set_al(uint8_t(t.weekday));
    regs.cx = uint16_t(t.year);
    regs.set_dh(uint8_t(t.month));
    regs.set_dl(uint8_t(t.day));
}

void get_time(Regs& regs, const DosLocalTime& t) {
    regs.set_ch(uint8_t(t.hour));
    regs.set_cl(uint8_t(t.minute));
    regs.set_dh(uint8_t(t.second));
    regs.set_dl(uint8_t(t.hundredths));
}

}  // namespace

// Members are built in the order the header declares them, so host_, disk_, handles_ and console_
// must stay ahead of the parts that take them.
DosServices::DosServices(Machine& machine, DosHost host)
    : machine_(machine),
      host_(std::move(host)),
      disk_(start_directory(host_)),
      console_(machine, host_.console_out),
      files_(machine, disk_, handles_, console_),
      find_(machine, disk_, FarPtr{0x0080, host_.psp_segment}),
      blocks_(machine.memory(), host_.psp_segment, kEnvironmentParagraphs),
      exec_(machine, disk_, host_.exec_terminal) {
    Dos& dos = machine.dos();
    console_.install(dos);
    files_.install(dos);
    find_.install(dos);
    directories_ = install_directory_services(dos, machine.memory(), disk_);
    blocks_.install(dos);
    exec_.install(dos);
    install_clock_and_exit();
    write_prefix_and_environment();
}

void DosServices::install_clock_and_exit() {
    // Evaluated afresh on each call; a host without a local_time function gets the system clock.
    auto now = [this] { return host_.local_time ? host_.local_time() : host_local_time(); };
    clock_and_exit_ = machine_.dos().add_functions({
        {0x2A, [now](Regs& r) { get_date(r, now()); }},
        {0x2C, [now](Regs& r) { get_time(r, now()); }},
        {0x4C,
         [](Regs& r) {
             // Leaves as an exception carrying AL, the return code; Machine's scope objects
             // restore the interrupt flag as it unwinds through them.
             throw DosTerminated{r.al(), false};
         }},
    });
}

void DosServices::write_prefix_and_environment() {
    const Segment psp(machine_.memory(), host_.psp_segment);
    psp.set_u16(kPspTopOfMemory, kConventionalTop);
    psp.set_u16(kPspEnvironment, blocks_.environment_segment());
    std::vector<std::string> entries;
    const char* host_path = std::getenv("PATH");
    // An unset PATH counts as empty, and an empty DOS list leaves the entry out.
    const std::string path = dos_path_list(host_path ? host_path : "", disk_);
    if (!path.empty()) entries.push_back("PATH=" + path);
    // A paragraph is 16 bytes, so the room is 0x80 * 16 = 2048 bytes.
    write_environment(machine_.memory(), blocks_.environment_segment(), kEnvironmentParagraphs * 16u,
                      std::move(entries));
}

std::unique_ptr<DosServices> install_dos_services(Machine& machine, DosHost host) {
    return std::make_unique<DosServices>(machine, std::move(host));
}

}  // namespace pc
