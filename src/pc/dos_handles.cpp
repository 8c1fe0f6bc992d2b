/*
 * Keeps the handle table and owns the host descriptors in it: one passed to add is closed by close
 * or, at the latest, by the destructor. close indexes the table unchecked, so its handle must be
 * below kCount.
 */
#include "pc/dos_handles.h"

#include <unistd.h>

#include <cerrno>

namespace pc {

DosHandles::DosHandles() {
    table_[0].kind = HandleKind::console_in;
    table_[1].kind = HandleKind::console_out;
    table_[2].kind = HandleKind::console_out;
    table_[3].kind = HandleKind::aux;
    table_[4].kind = HandleKind::printer;
}

DosHandles::~DosHandles() {
    for (DosHandle& h : table_)
        if (h.kind == HandleKind::file) ::close(h.fd);
}

DosHandle* DosHandles::get(uint16_t handle) {
    if (handle >= kCount || table_[handle].kind == HandleKind::closed) return nullptr;
    return &table_[handle];
}

bool DosHandles::has_room(bool workspace) const {
    int free = 0, owned = 0;
    // Starting at 5 leaves the standard handles out of the count, as add never gives them to a
    // file, even when closed.
    for (uint16_t h = kFirstFile; h < kCount; ++h) {
        if (table_[h].kind == HandleKind::closed)
            ++free;
        else if (table_[h].workspace_owned)
            ++owned;
    }
    return free > 0 && (!workspace || owned < kMaxWorkspaceFiles);
}

uint16_t DosHandles::add(int fd, uint8_t access, bool workspace) {
    for (uint16_t h = kFirstFile; h < kCount; ++h) {
        if (table_[h].kind != HandleKind::closed) continue;
        table_[h] = DosHandle{HandleKind::file, fd, access, workspace};
        return h;
    }
    return 0;  // not reached: has_room comes first
}

int DosHandles::close(uint16_t handle) {
    DosHandle& h = table_[handle];
    int result = 0;
    if (h.kind == HandleKind::file && ::close(h.fd) != 0) result = errno;
    // The entry is freed even when the host's close failed, so the destructor does not close the
    // descriptor again.
    h = DosHandle{};
    return result;
}

}  // namespace pc
