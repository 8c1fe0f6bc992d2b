#pragma once
// The 256-byte header of a work-space file: magic ABCDh, two version bytes, 29 block
// descriptors and the end descriptor. The program keeps the header of the last file it read
// or wrote, so that version bytes read from a file are written back unchanged.

#include <array>
#include <cstddef>
#include <cstdint>

#include "workspace/workspace_blocks.h"

namespace zun {

struct Program;

inline constexpr uint16_t kWorkspaceMagic = 0xABCD;
inline constexpr uint8_t kVersionFirst = 0x01;
inline constexpr uint8_t kVersionSecond = 0x20;
inline constexpr int kEndDescriptor = kBlockCount + 1;

struct BlockDescriptor {
    uint16_t stored_length = 0;
    uint32_t offset = 0;  // 24 bits
    uint8_t packed = 0;   // 1 packed, 0 raw
};

class WorkspaceHeader {
public:
    using Bytes = std::array<uint8_t, kFileHeaderSize>;

    // Magic, 01h 20h and zeros.
    WorkspaceHeader();
    explicit WorkspaceHeader(const Bytes& bytes) : bytes_(bytes) {}

    const Bytes& bytes() const { return bytes_; }
    uint16_t magic() const { return u16(0); }
    uint8_t version(int i) const { return bytes_[size_t(2 + i)]; }
    void set_version(uint8_t first, uint8_t second);

    // Descriptors 1-29, and 30 for the end descriptor.
    BlockDescriptor descriptor(int k) const;
    void set_descriptor(int k, const BlockDescriptor& d);

private:
    static size_t at(int k) { return 6 + 6 * size_t(k - 1); }
    uint16_t u16(size_t off) const { return uint16_t(bytes_[off] | (bytes_[off + 1] << 8)); }
    void set_u16(size_t off, uint16_t v);

    Bytes bytes_{};
};

// The in-memory header; a program that has read or written no file yet has the default.
WorkspaceHeader workspace_header(Program& p);
void set_workspace_header(Program& p, const WorkspaceHeader& h);

}  // namespace zun
