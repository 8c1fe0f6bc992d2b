/*
 * Converts between the blocks in emulated memory and one contiguous file image. Building walks the
 * blocks in order, appends each one packed or raw, and notes its length, offset and flag in a
 * header that goes over the front of the image last. Taking apart follows the descriptors into a
 * buffer of its own and leaves the program's memory alone.
 */
#include "workspace/workspace_image.h"

#include <algorithm>

#include "shared/program.h"
#include "workspace/rle_packing.h"
#include "workspace/type_state.h"

namespace zun {

std::vector<uint8_t> block_contents(Program& p, int k) {
    if (k == kTypeStateBlock) return pack_type_state(p.ds);
    const BlockSpec& b = workspace_blocks()[size_t(k - 1)];
    std::vector<uint8_t> bytes(b.length);
    pc::Segment(p.machine.memory(), b.segment).read_bytes(b.offset, bytes.data(), b.length);
    return bytes;
}

SavedImage build_workspace_image(Program& p) {
    // The image starts with 256 zero bytes that keep the header's place, which is why the first
    // block's offset is kFileHeaderSize.
    SavedImage out{workspace_header(p), std::vector<uint8_t>(kFileHeaderSize)};
    out.file.reserve(kLargestFileSize);
    BlockDescriptor d{0, kFileHeaderSize, 0};
    for (int k = 1; k <= kBlockCount; ++k) {
        const std::vector<uint8_t> raw = block_contents(p, k);
        const std::optional<std::vector<uint8_t>> packed = rle_pack(raw);
        const std::vector<uint8_t>& stored = packed ? *packed : raw;
        d.packed = packed ? 1 : 0;
        d.stored_length = uint16_t(stored.size());
        out.header.set_descriptor(k, d);
        out.file.insert(out.file.end(), stored.begin(), stored.end());
        // The next descriptor starts with this one's flag; only the end descriptor keeps it.
        d = {0, d.offset + d.stored_length, d.packed};
    }
    // The offset has moved past the last block, so the end descriptor holds the file's total size
    // and a length of 0.
    out.header.set_descriptor(kEndDescriptor, d);
    std::copy(out.header.bytes().begin(), out.header.bytes().end(), out.file.begin());
    return out;
}

std::optional<std::vector<uint8_t>> unpack_workspace_file(std::span<const uint8_t> file) {
    if (file.size() < kFileHeaderSize) return std::nullopt;
    WorkspaceHeader::Bytes bytes;
    std::copy(file.begin(), file.begin() + kFileHeaderSize, bytes.begin());
    const WorkspaceHeader header(bytes);
    if (header.magic() != kWorkspaceMagic) return std::nullopt;

    std::vector<uint8_t> blocks(kBlocksTotalSize);
    for (int k = 1; k <= kBlockCount; ++k) {
        const BlockDescriptor d = header.descriptor(k);
        const uint16_t length = workspace_blocks()[size_t(k - 1)].length;
        // This must come before subspan, whose behaviour is undefined for a range outside the
        // file.
        if (d.offset < kFileHeaderSize || d.offset + uint64_t(d.stored_length) > file.size())
            return std::nullopt;
        const std::span<const uint8_t> stored = file.subspan(d.offset, d.stored_length);
        const std::span<uint8_t> block(blocks.data() + block_position(k), length);
        // For a block of 100 bytes, a raw copy must be stored as exactly 100 bytes and a packed
        // one as 99 at most.
        if (d.packed == 0) {
            if (d.stored_length != length) return std::nullopt;
            std::copy(stored.begin(), stored.end(), block.begin());
        } else if (d.packed != 1 || d.stored_length >= length || !rle_unpack(stored, block)) {
            return std::nullopt;
        }
    }
    return blocks;
}

}  // namespace zun
