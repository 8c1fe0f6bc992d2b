#include "workspace/memory_transfer.h"

#include <optional>
#include <string>

#include "modules/help_texts.h"
#include "screen/error_report.h"
#include "screen/pending_command.h"
#include "screen/pointer.h"
#include "screen/pointer_state.h"
#include "shared/dos_file_calls.h"
#include "shared/dos_texts.h"
#include "shared/program.h"
#include "shared/workspace_globals.h"
#include "workspace/command_row.h"
#include "workspace/copy_and_help.h"

namespace zun {

namespace {

constexpr uint32_t kMemorySize = 0x10000;
constexpr uint16_t kHalf = 0x8000;
constexpr uint16_t kPiece = 0x4000;
static_assert(kPiece <= kTransferBufferSize);

// The dump files are "x.bin" with the first letter x, y or z, in the current directory.
constexpr char kDumpNameTail[] = ".bin";
// A new dump is written under this name first, in the same directory, and takes the dump's
// name only once it is whole and on the disk.
constexpr char kTemporaryDumpName[] = "ZUNDUMP$.BIN";

bool is_memory(uint8_t choice) { return choice <= kChoiceMemoryR; }

void put_dump_name(Program& p, FarText slot, uint8_t choice) {
    put_file_name(p, slot, std::string(1, char('x' + (choice - kChoiceFileX))) + kDumpNameTail);
}

// Whole transfers only: a short read of a file is the end of its data, a short write a
// full disk.
bool write_exactly(Program& p, uint16_t handle, uint16_t segment, uint16_t offset, uint16_t count) {
    const std::optional<uint16_t> n = file_write(p, handle, segment, offset, count);
    return n && *n == count;
}

void copy_memory(const pc::Segment& from, const pc::Segment& to) {
    for (uint32_t i = 0; i < kMemorySize; ++i) to.set_u8(uint16_t(i), from.u8(uint16_t(i)));
}

// Fills the memory from the start with as much as the file holds, at most 64 KB.
bool load_into_memory(Program& p, const pc::Segment& memory) {
    const std::optional<uint16_t> in = file_open_read(p, kFirstNameSlot);
    if (!in) return false;
    const bool read =
        file_read(p, *in, memory.selector(), 0, kHalf) && file_read(p, *in, memory.selector(), kHalf, kHalf);
    file_close(p, *in);
    return read;
}

bool transfer_into_memory(Program& p, uint8_t source, uint8_t destination) {
    p.state.changed = 1;
    const pc::Segment to = memory_for_choice(p, destination);
    if (is_memory(source)) {
        copy_memory(memory_for_choice(p, source), to);
        return true;
    }
    if (source == kChoiceErase) {
        to.fill(0, kMemorySize, 0);
        return true;
    }
    put_dump_name(p, kFirstNameSlot, source);
    return load_into_memory(p, to);
}

bool save_memory(Program& p, const pc::Segment& memory, uint16_t out) {
    return write_exactly(p, out, memory.selector(), 0, kHalf) &&
           write_exactly(p, out, memory.selector(), kHalf, kHalf);
}

// Always 64 KB, in pieces through the transfer buffer; past the end of a short source the
// pieces are zeros, as a dump of a memory loaded from it would hold there only by chance.
bool copy_file(Program& p, uint16_t in, uint16_t out) {
    const pc::Segment buffer(p.machine.memory(), kQueueSegment);
    for (uint32_t done = 0; done < kMemorySize; done += kPiece) {
        buffer.fill(kTransferBuffer, kPiece, 0);
        if (!file_read(p, in, kQueueSegment, kTransferBuffer, kPiece)) return false;
        if (!write_exactly(p, out, kQueueSegment, kTransferBuffer, kPiece)) return false;
    }
    return true;
}

// The new dump, whole and on the disk, under the temporary name in the first slot, from
// the open source file `in` or else from the source memory. Nothing is left on failure.
bool write_temporary_dump(Program& p, uint8_t source, std::optional<uint16_t> in) {
    if (!put_file_name(p, kFirstNameSlot, kTemporaryDumpName)) return false;
    const std::optional<uint16_t> out = create_temporary(p, kFirstNameSlot);
    if (!out) return false;
    const bool written =
        (in ? copy_file(p, *in, *out) : save_memory(p, memory_for_choice(p, source), *out)) &&
        file_commit(p, *out);
    if (file_close(p, *out) && written) return true;
    file_delete(p, kFirstNameSlot);
    return false;
}

// The source is opened before anything is written, so a missing source leaves an existing
// destination file as it was; so does a failed write. The new dump replaces the name by a
// rename, which replaces a symbolic link standing there rather than writing through it.
bool transfer_into_file(Program& p, uint8_t source, uint8_t destination) {
    put_dump_name(p, kSecondNameSlot, destination);
    if (source == kChoiceErase) {
        file_delete(p, kSecondNameSlot);  // a file that is not there is erased already
        return true;
    }
    std::optional<uint16_t> in;
    if (!is_memory(source)) {
        if (p.midi_layer) p.midi().midi_flush();  // the transfer buffer lies over the output queues
        put_dump_name(p, kFirstNameSlot, source);
        in = file_open_read(p, kFirstNameSlot);
        if (!in) return false;
    }
    bool done = write_temporary_dump(p, source, in);
    if (in) file_close(p, *in);
    if (done && !file_rename(p, kFirstNameSlot, kSecondNameSlot)) {
        file_delete(p, kFirstNameSlot);
        done = false;
    }
    return done;
}

}  // namespace

pc::Segment memory_for_choice(Program& p, uint8_t choice) {
    switch (choice) {
    case kChoiceMemoryA: return p.memory_a;
    case kChoiceMemoryB: return p.memory_b;
    default: return p.memory_r;
    }
}

void execute_copy(Program& p) {
    arm_pending_command(p, kUiIdle, CancelRoutine::null_command);
    const WorkspaceGlobals g(p.ds);
    const uint8_t source = g.u8(globals::copy_source);
    const uint8_t destination = g.u8(globals::copy_destination);
    pointer_hide(p);
    if (source != destination) {
        // A work space can poke the choices: any but these would name other files.
        const bool known = source <= kChoiceErase && destination <= kChoiceFileZ;
        const bool done = known && (is_memory(destination) ? transfer_into_memory(p, source, destination)
                                                           : transfer_into_file(p, source, destination));
        if (!done) {
            show_error_text_wait_key(p, help_text(HelpText::transfer_error));
            p.part<PointerState>().reread_cell = 1;  // the message may lie under the pointer
            pointer_show(p);
        }
    }
    cancel_copy(p);
    pointer_hide(p);  // end_command re-reads the cell under the pointer
    end_command(p);
}

}  // namespace zun
