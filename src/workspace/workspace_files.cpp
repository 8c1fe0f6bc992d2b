#include "workspace/workspace_files.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "modules/note_ports.h"
#include "pc/dos_names.h"
#include "shared/dos_directory_calls.h"
#include "shared/dos_file_calls.h"
#include "shared/dos_texts.h"
#include "shared/program.h"
#include "workspace/clear_workspace.h"
#include "workspace/workspace_check.h"
#include "workspace/workspace_image.h"

namespace zun {

namespace {

constexpr uint16_t kChunk = 0x4000;
static_assert(kChunk <= kTransferBufferSize);
// Work-space names too, since the commands make no other files; so they are never a
// target of a save, and the file list leaves them out.
constexpr std::string_view kTemporaryName = "ZUNSAVE$.ZPF";
constexpr std::string_view kTemporaryBackupName = "ZUNBACK$.ZPF";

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
    p.state.changed_shown = kSaveMarkerAfterLoad;
}

// Where the last name of a DOS path begins.
size_t last_name_at(std::string_view path) {
    const size_t cut = path.find_last_of("\\:");
    return cut == std::string_view::npos ? 0 : cut + 1;
}

// A temporary name in the directory of `target`.
std::string temporary_in(std::string_view target, std::string_view base) {
    return std::string(target.substr(0, last_name_at(target))) + std::string(base);
}

// The new file, whole and on the disk, under the temporary name; nothing left on failure.
bool write_temporary(Program& p, const SavedImage& image) {
    const std::optional<uint16_t> handle = create_temporary(p, kSecondNameSlot);
    if (!handle) return false;
    const bool written = write_file(p, *handle, image) && file_commit(p, *handle);
    if (file_close(p, *handle) && written) return true;
    file_delete(p, kSecondNameSlot);
    return false;
}

bool put_names(Program& p, std::string_view first, std::string_view second) {
    return put_file_name(p, kFirstNameSlot, first) && put_file_name(p, kSecondNameSlot, second);
}

enum class Backup { none, made, by_rename };

// A second name for the old file under a temporary backup name, renamed over the backup,
// so the old file never leaves its name. Where the disk has no links the old file is
// renamed to the backup just before the new one takes its place.
Backup make_backup_copy(Program& p, std::string_view name, std::string_view backup) {
    if (backup.empty() || !put_names(p, name, temporary_in(backup, kTemporaryBackupName)))
        return Backup::none;
    if (!find_first(p, kFirstNameSlot)) return Backup::none;
    file_delete(p, kSecondNameSlot);
    if (!file_link(p, kFirstNameSlot, kSecondNameSlot)) return Backup::by_rename;
    if (put_file_name(p, kFirstNameSlot, backup) && file_rename(p, kSecondNameSlot, kFirstNameSlot))
        return Backup::made;
    file_delete(p, kSecondNameSlot);
    return Backup::none;
}

}  // namespace

std::string temporary_name(std::string_view target) { return temporary_in(target, kTemporaryName); }

bool is_temporary_name(std::string_view path) {
    const std::string name = pc::dos_upper(path.substr(last_name_at(path)));
    return name == kTemporaryName || name == kTemporaryBackupName;
}

// A target under a temporary name would be written over, or moved away, by its own save.
bool save_workspace(Program& p, std::string_view name, std::string_view backup) {
    if (is_temporary_name(name) || (!backup.empty() && is_temporary_name(backup))) return false;
    flush_midi(p);
    const std::string temporary = temporary_name(name);
    if (!put_names(p, name, temporary)) return false;
    const SavedImage image = build_workspace_image(p);
    if (!write_temporary(p, image)) return false;
    const Backup made = make_backup_copy(p, name, backup);
    if (made == Backup::by_rename && put_names(p, name, backup))
        file_rename(p, kFirstNameSlot, kSecondNameSlot);
    if (!put_names(p, temporary, name) || !file_rename(p, kFirstNameSlot, kSecondNameSlot)) {
        put_file_name(p, kFirstNameSlot, temporary);
        file_delete(p, kFirstNameSlot);
        return false;
    }
    set_workspace_header(p, image.header);
    return true;
}

LoadResult load_workspace(Program& p, std::string_view name) {
    flush_midi(p);
    if (!put_file_name(p, kFirstNameSlot, name)) return LoadResult::not_opened;
    const std::optional<uint16_t> handle = file_open_read(p, kFirstNameSlot);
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
    take_current_note_ports(p);
    WorkspaceHeader::Bytes header;
    std::copy(file->begin(), file->begin() + kFileHeaderSize, header.begin());
    set_workspace_header(p, WorkspaceHeader(header));
    mark_loaded(p);
    return LoadResult::loaded;
}

}  // namespace zun
