#include "workspace/workspace_files.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "shared/program.h"
#include "workspace/clear_workspace.h"
#include "workspace/file_calls.h"
#include "workspace/workspace_check.h"
#include "workspace/workspace_image.h"

namespace zun {

namespace {

constexpr uint16_t kChunk = 0x4000;
static_assert(kChunk <= kTransferBufferSize);
constexpr std::string_view kTemporaryName = "ZUNSAVE.$$$";

void flush_midi(Program& p) {
    if (p.midi_layer) p.midi_layer->midi_flush();
}

pc::Segment transfer_buffer(Program& p) { return pc::Segment(p.machine.memory(), kQueueSegment); }

// Writes the bytes through the transfer buffer; false on an error or a short write.
bool write_all(Program& p, uint16_t handle, std::span<const uint8_t> bytes) {
    for (size_t at = 0; at < bytes.size(); at += kChunk) {
        const uint16_t n = uint16_t(std::min<size_t>(kChunk, bytes.size() - at));
        transfer_buffer(p).write_bytes(kTransferBuffer, bytes.data() + at, n);
        const std::optional<uint16_t> written = file_write(p, handle, kQueueSegment, kTransferBuffer, n);
        if (!written || *written != n) return false;
    }
    return true;
}

bool write_file(Program& p, uint16_t handle, const SavedImage& image) {
    const WorkspaceHeader stale = workspace_header(p);
    const std::span<const uint8_t> file(image.file);
    return write_all(p, handle, stale.bytes()) && write_all(p, handle, file.subspan(kFileHeaderSize)) &&
           file_seek_start(p, handle, 0) && write_all(p, handle, image.header.bytes());
}

// The whole file, at most as long as the largest work space; nothing on a read error.
std::optional<std::vector<uint8_t>> read_file(Program& p, uint16_t handle) {
    std::vector<uint8_t> file;
    while (file.size() < kLargestFileSize) {
        const uint16_t want = uint16_t(std::min<size_t>(kChunk, kLargestFileSize - file.size()));
        const std::optional<uint16_t> got = file_read(p, handle, kQueueSegment, kTransferBuffer, want);
        if (!got || *got > want) return std::nullopt;
        const size_t old = file.size();
        file.resize(old + *got);
        transfer_buffer(p).read_bytes(kTransferBuffer, file.data() + old, *got);
        if (*got < want) break;
    }
    return file;
}

void mark_loaded(Program& p) {
    p.state.changed = 0;
    p.state.changed_shown = 2;
}

}  // namespace

std::string temporary_name(std::string_view target) {
    const size_t cut = target.find_last_of("\\:");
    const std::string_view directory = cut == std::string_view::npos ? std::string_view() : target.substr(0, cut + 1);
    return std::string(directory) + std::string(kTemporaryName);
}

bool save_workspace(Program& p, std::string_view name) {
    flush_midi(p);
    if (!put_file_name(p, NameSlot::first, name) || !put_file_name(p, NameSlot::second, temporary_name(name)))
        return false;
    const SavedImage image = build_workspace_image(p);
    const std::optional<uint16_t> handle = file_create(p, NameSlot::second);
    if (!handle) return false;
    const bool written = write_file(p, *handle, image);
    const bool closed = file_close(p, *handle);
    if (!written || !closed || !file_rename(p, NameSlot::second, NameSlot::first)) {
        file_delete(p, NameSlot::second);
        return false;
    }
    set_workspace_header(p, image.header);
    return true;
}

LoadResult load_workspace(Program& p, std::string_view name) {
    flush_midi(p);
    if (!put_file_name(p, NameSlot::first, name)) return LoadResult::not_opened;
    const std::optional<uint16_t> handle = file_open_read(p, NameSlot::first);
    if (!handle) return LoadResult::not_opened;
    std::optional<std::vector<uint8_t>> file = read_file(p, *handle);
    file_close(p, *handle);

    std::optional<std::vector<uint8_t>> blocks;
    if (file) blocks = unpack_workspace_file(*file);
    if (!blocks || !check_workspace_blocks(p, *blocks, name)) {
        clear_workspace(p);
        mark_loaded(p);
        return LoadResult::read_error;
    }
    apply_workspace_blocks(p, *blocks);
    WorkspaceHeader::Bytes header;
    std::copy(file->begin(), file->begin() + kFileHeaderSize, header.begin());
    set_workspace_header(p, WorkspaceHeader(header));
    mark_loaded(p);
    return LoadResult::loaded;
}

}  // namespace zun
