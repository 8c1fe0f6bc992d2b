/*
 * Gets and sets the fields of the 256-byte header array, low byte first, and moves the whole array
 * to and from emulated memory. A caller of workspace_header gets a copy, so a changed descriptor
 * or version reaches memory only through set_workspace_header.
 */
#include "workspace/workspace_header.h"

#include "shared/program.h"

namespace zun {

WorkspaceHeader::WorkspaceHeader() {
    set_u16(0, kWorkspaceMagic);
    set_version(kVersionFirst, kVersionSecond);
}

void WorkspaceHeader::set_version(uint8_t first, uint8_t second) {
    bytes_[2] = first;
    bytes_[3] = second;
}

// Descriptor k starts at byte 6 + 6 * (k - 1): number 1 at byte 6, number 30 at byte 180. The
// offset's low word comes first, so bytes 34h 12h 01h give 011234h.
BlockDescriptor WorkspaceHeader::descriptor(int k) const {
    const size_t a = at(k);
    return {u16(a), uint32_t(u16(a + 2) | (bytes_[a + 4] << 16)), bytes_[a + 5]};
}

void WorkspaceHeader::set_descriptor(int k, const BlockDescriptor& d) {
    const size_t a = at(k);
    set_u16(a, d.stored_length);
    set_u16(a + 2, uint16_t(d.offset));
    bytes_[a + 4] = uint8_t(d.offset >> 16);
    bytes_[a + 5] = d.packed;
}

void WorkspaceHeader::set_u16(size_t off, uint16_t v) {
    bytes_[off] = uint8_t(v);
    bytes_[off + 1] = uint8_t(v >> 8);
}

WorkspaceHeader workspace_header(Program& p) {
    const pc::Segment mem(p.machine.memory(), kSmallMemoriesSegment);
    WorkspaceHeader::Bytes bytes;
    mem.read_bytes(kWorkspaceHeader, bytes.data(), uint32_t(bytes.size()));
    const WorkspaceHeader h(bytes);
    // Memory starts zeroed, and only a header with the magic is ever stored.
    return h.magic() == kWorkspaceMagic ? h : WorkspaceHeader();
}

void set_workspace_header(Program& p, const WorkspaceHeader& h) {
    const pc::Segment mem(p.machine.memory(), kSmallMemoriesSegment);
    mem.write_bytes(kWorkspaceHeader, h.bytes().data(), uint32_t(h.bytes().size()));
}

}  // namespace zun
