#pragma once
// DOS drive and directory services: 0Eh select drive, 19h current drive, 3Bh change
// directory, 47h current directory, 36h free disk space. Only C: exists.

#include <cstdint>

#include "pc/dos_disk.h"
#include "pc/machine.h"

namespace pc {

// The free-space answer of 36h: AX sectors per cluster, BX free clusters, CX bytes per
// sector, DX clusters. Each figure fits 16 bits and cluster bytes stay at most 32 KB, so
// AX x BX x CX never wraps; figures too big for 16 bits are capped at FFFFh.
struct DiskSpace {
    uint16_t sectors_per_cluster = 0, free_clusters = 0, bytes_per_sector = 0, clusters = 0;
};
DiskSpace disk_space_of(uint64_t total_bytes, uint64_t free_bytes);

// Answers for as long as the registration is held; `memory` and `disk` must outlive it.
[[nodiscard]] Registration install_directory_services(Dos& dos, Memory& memory, DosDisk& disk);

}  // namespace pc
