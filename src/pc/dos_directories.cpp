#include "pc/dos_directories.h"

#include <sys/statvfs.h>

#include <algorithm>

#include "pc/dos_errors.h"
#include "pc/dos_memory.h"

namespace pc {

namespace {

constexpr uint16_t kBytesPerSector = 512;
constexpr uint16_t kMaxSectorsPerCluster = 64;
constexpr uint8_t kLastDrive = 3;  // what selecting a drive reports: A: to C:

// DL: 0 the current drive, 1 A:, 2 B:, 3 C:.
bool names_drive_c(uint8_t dl) { return dl == 0 || dl == kDriveC + 1; }

uint16_t cap16(uint64_t v) { return uint16_t(std::min<uint64_t>(v, 0xFFFF)); }

void current_directory(Regs& regs, Memory& memory, const DosDisk& disk) {
    if (!names_drive_c(regs.dl())) return dos_fail(regs, kDosErrorInvalidDrive);
    write_asciiz(memory, regs.ds, regs.si, disk.current_directory());
    regs.ax = 0x0100;  // what DOS leaves in AX
    dos_ok(regs);
}

void change_directory(Regs& regs, Memory& memory, DosDisk& disk) {
    const std::optional<std::string> path = read_asciiz(memory, regs.ds, regs.dx);
    if (!path) return dos_fail(regs, kDosErrorPathNotFound);
    if (const uint16_t error = disk.change_directory(*path)) return dos_fail(regs, error);
    dos_ok(regs);
}

// An invalid drive gives AX = FFFFh, as DOS answers it. A directory the host cannot
// measure (removed meanwhile) has no room.
void free_space(Regs& regs, const DosDisk& disk) {
    if (!names_drive_c(regs.dl())) {
        regs.ax = 0xFFFF;
        return;
    }
    struct statvfs fs {};
    const bool measured = ::statvfs(disk.current_host_directory().c_str(), &fs) == 0;
    const DiskSpace s =
        measured ? disk_space_of(uint64_t(fs.f_blocks) * fs.f_frsize, uint64_t(fs.f_bavail) * fs.f_frsize)
                 : disk_space_of(0, 0);
    regs.ax = s.sectors_per_cluster;
    regs.bx = s.free_clusters;
    regs.cx = s.bytes_per_sector;
    regs.dx = s.clusters;
}

}  // namespace

DiskSpace disk_space_of(uint64_t total_bytes, uint64_t free_bytes) {
    uint16_t spc = 1;
    while (spc < kMaxSectorsPerCluster && total_bytes / (uint64_t(spc) * kBytesPerSector) > 0xFFFF) spc *= 2;
    const uint64_t cluster = uint64_t(spc) * kBytesPerSector;
    return DiskSpace{spc, cap16(free_bytes / cluster), kBytesPerSector, cap16(total_bytes / cluster)};
}

Registration install_directory_services(Dos& dos, Memory& memory, DosDisk& disk) {
    return dos.add_functions({
        {0x0E, [](Regs& r) { r.set_al(kLastDrive); }},  // only C: can be chosen
        {0x19, [&disk](Regs& r) { r.set_al(disk.current_drive()); }},
        {0x3B, [&memory, &disk](Regs& r) { change_directory(r, memory, disk); }},
        {0x47, [&memory, &disk](Regs& r) { current_directory(r, memory, disk); }},
        {0x36, [&disk](Regs& r) { free_space(r, disk); }},
    });
}

}  // namespace pc
