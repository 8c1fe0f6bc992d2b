// Saving and loading through DOS: a round trip to the same bytes, the temporary file and
// its rename, failed saves that keep the old file, failed opens that change nothing, and
// the header's version bytes kept.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/module_families.h"
#include "modules/module_types.h"
#include "shared/sticky_note_memory.h"
#include "workspace/type_state.h"
#include "workspace/workspace_builders.h"
#include "workspace/workspace_files.h"
#include "workspace/workspace_fixture.h"
#include "workspace/workspace_image.h"

namespace zun {
namespace {

using test::WorkspaceProgram;

std::vector<uint8_t> bytes_of(pc::Segment s, uint16_t offset, uint32_t length) {
    std::vector<uint8_t> b(length);
    s.read_bytes(offset, b.data(), length);
    return b;
}

// Everything a work-space file holds, block by block.
std::vector<std::vector<uint8_t>> contents(Program& p) {
    // Blocks are numbered from 1, so element 0 holds block 1. The bytes are copied out, so a
    // result taken before a call can be compared with one taken after it.
    std::vector<std::vector<uint8_t>> all;
    for (int k = 1; k <= kBlockCount; ++k) all.push_back(block_contents(p, k));
    return all;
}

// Where two work spaces differ first, for a readable failure.
std::string first_difference(Program& x, Program& y) {
    // An empty result means equal. Otherwise the block is counted from 1 and the byte from 0. The
    // inner loop runs to the length of x's block and indexes y's with it, so it relies on block k
    // being equally long in both programs.
    for (int k = 1; k <= kBlockCount; ++k) {
        const std::vector<uint8_t> bx = block_contents(x, k), by = block_contents(y, k);
        for (size_t i = 0; i < bx.size(); ++i)
            if (bx[i] != by[i]) return "block " + std::to_string(k) + " byte " + std::to_string(i);
    }
    return "";
}

// Sizes are compared first because the loop indexes both files by the length of x. Files of
// unequal length are reported by size alone, with no byte position.
std::string first_difference(const std::vector<uint8_t>& x, const std::vector<uint8_t>& y) {
    if (x.size() != y.size()) return "sizes " + std::to_string(x.size()) + " and " + std::to_string(y.size());
    for (size_t i = 0; i < x.size(); ++i)
        if (x[i] != y[i]) return "byte " + std::to_string(i);
    return "";
}

// Two separate programs, each with its own DOS. What a saves reaches b only when a test copies the
// file map across, so b can know nothing of a's work space except through the file.
class WorkspaceFiles : public ::testing::Test {
protected:
    WorkspaceProgram a, b;
};

TEST_F(WorkspaceFiles, LoadBringsBackWhatWasSavedAndSavesTheSameBytes) {
    test::build_small_workspace(a.program);
    a.program.state.changed = 1;
    ASSERT_TRUE(save_workspace(a.program, "SONG.ZPF"));
    EXPECT_EQ(a.program.state.changed, 1);  // SAVE's caller clears it

    b.dos.files = a.dos.files;
    // Set beforehand so that the 0 expected after the load shows that the load itself cleared it.
    b.program.state.changed = 1;
    // The lower-case name finds SONG.ZPF because TestDos upper-cases the names it reads from
    // memory.
    ASSERT_EQ(load_workspace(b.program, "song.zpf"), LoadResult::loaded);
    EXPECT_EQ(first_difference(b.program, a.program), "");
    EXPECT_EQ(b.program.state.changed, 0);
    EXPECT_EQ(b.program.state.changed_shown, 2);

    ASSERT_TRUE(save_workspace(b.program, "AGAIN.ZPF"));
    EXPECT_EQ(first_difference(b.dos.file("AGAIN.ZPF"), a.dos.file("SONG.ZPF")), "");
    EXPECT_EQ(b.dos.open_handles(), 0);
}

TEST_F(WorkspaceFiles, TheLargestLoadableWorkSpaceRoundTrips) {
    test::build_small_workspace(a.program);
    // This must follow the placing of the modules: the fill starts at the allocation pointer and
    // behind the last CalcList entry, and reads both from the globals.
    test::fill_incompressible(a.program);
    // The fill runs over the sticky-note memory as well, so the table is written after it. A load
    // puts the standard table there, and the comparison with b below would otherwise stop at it.
    write_sticky_note_table(a.program.machine.memory());
    ASSERT_TRUE(save_workspace(a.program, "BIG.ZPF"));
    const std::vector<uint8_t>& file = a.dos.file("BIG.ZPF");
    // Only the type state packs.
    EXPECT_GT(file.size(), kLargestFileSize - kTypeStateSize);

    b.dos.files = a.dos.files;
    ASSERT_EQ(load_workspace(b.program, "BIG.ZPF"), LoadResult::loaded);
    // What a load makes of the record area past the allocation pointer.
    const uint16_t end = WorkspaceGlobals(a.program.ds).alloc_pointer();
    // BIG.ZPF was saved with filler in this area, while b now has zeros there. Clearing it in a
    // makes the two memories comparable, and is also why a is saved again as BIG1.ZPF instead of
    // comparing b's save with BIG.ZPF.
    a.program.ds.fill(end, uint32_t(kRecordAreaEnd - end), 0);
    EXPECT_EQ(first_difference(b.program, a.program), "");
    ASSERT_TRUE(save_workspace(a.program, "BIG1.ZPF"));
    ASSERT_TRUE(save_workspace(b.program, "BIG2.ZPF"));
    EXPECT_EQ(first_difference(b.dos.file("BIG2.ZPF"), a.dos.file("BIG1.ZPF")), "");
}

TEST_F(WorkspaceFiles, MidiIsFlushedBeforeTheTransferBufferIsUsed) {
    ASSERT_TRUE(save_workspace(a.program, "X.ZPF"));
    // The counter runs on through the test: 1 after the save, 2 after the load, so each of them
    // flushes once.
    EXPECT_EQ(a.midi->flushes, 1);
    EXPECT_EQ(load_workspace(a.program, "X.ZPF"), LoadResult::loaded);
    EXPECT_EQ(a.midi->flushes, 2);
}

TEST_F(WorkspaceFiles, SaveWritesATemporaryFileInTheTargetDirectoryAndRenamesIt) {
    // The temporary name keeps all that stands before the file name: a directory path, a bare
    // drive, or nothing.
    EXPECT_EQ(temporary_name("C:\\WORK\\SONG.ZPF"), "C:\\WORK\\ZUNSAVE$.ZPF");
    EXPECT_EQ(temporary_name("C:SONG.ZPF"), "C:ZUNSAVE$.ZPF");
    EXPECT_EQ(temporary_name("SONG.ZPF"), "ZUNSAVE$.ZPF");

    // Three bytes that no save would write, so the comparison below proves that the old file was
    // replaced. The count of one file proves that the temporary name is gone.
    a.dos.file("WORK\\SONG.ZPF") = {1, 2, 3};
    ASSERT_TRUE(save_workspace(a.program, "WORK\\SONG.ZPF"));
    ASSERT_EQ(a.dos.files.size(), 1u);
    EXPECT_EQ(a.dos.file("WORK\\SONG.ZPF"), build_workspace_image(a.program).file);
}

TEST_F(WorkspaceFiles, AFailedSaveLeavesThePreviousFileAsItWas) {
    ASSERT_TRUE(save_workspace(a.program, "SONG.ZPF"));
    const std::vector<uint8_t> before = a.dos.file("SONG.ZPF");
    // Changed after the copy was taken, so a save that got through in spite of its fault would
    // leave bytes other than those in before.
    test::build_small_workspace(a.program);
    // Header, blocks, then the header again.
    const size_t written = build_workspace_image(a.program).file.size() + kFileHeaderSize;

    struct Fault {
        const char* what;
        std::optional<size_t> free_bytes;
        bool create, rename;
        const char* name;
    };
    // On a full disk TestDos writes what fits and returns that count in AX with carry clear. The
    // save can notice these faults only by comparing the count with what it asked for.
    const Fault faults[] = {
        {"disk full at once", 0, false, false, "SONG.ZPF"},
        {"disk full in the header", 100, false, false, "SONG.ZPF"},
        {"disk full in a block", written / 2, false, false, "SONG.ZPF"},
        {"disk full at the final header", written - 100, false, false, "SONG.ZPF"},
        {"create refused", std::nullopt, true, false, "SONG.ZPF"},
        {"rename refused", std::nullopt, false, true, "SONG.ZPF"},
        {"a name DOS refuses", std::nullopt, false, false, "SO*G.ZPF"},
    };
    for (const Fault& f : faults) {
        // All three settings are assigned in each round, which also lifts the limit that the
        // previous round used up.
        a.dos.free_bytes = f.free_bytes;
        a.dos.fail_create = f.create;
        a.dos.fail_rename = f.rename;
        EXPECT_FALSE(save_workspace(a.program, f.name)) << f.what;
        // file() creates an empty entry for a name that is missing. A lost SONG.ZPF would thus
        // fail here, as an empty vector, while the count below could still be 1.
        EXPECT_TRUE(a.dos.file("SONG.ZPF") == before) << f.what;
        EXPECT_EQ(a.dos.files.size(), 1u) << f.what;
        EXPECT_EQ(a.dos.open_handles(), 0) << f.what;
    }
}

TEST_F(WorkspaceFiles, ALoadThatCannotOpenChangesNothing) {
    test::build_small_workspace(a.program);
    a.program.state.changed = 1;
    // A successful load leaves 0 in changed and 2 in changed_shown, so a 1 in both tells an
    // untouched state from a loaded one.
    a.program.state.changed_shown = 1;
    const auto before = contents(a.program);
    // Longer than the 128 characters that TestDos reads for a name.
    const std::string too_long(200, 'A');
    for (const std::string& name : {std::string("NONE.ZPF"), std::string("BAD?.ZPF"), too_long}) {
        EXPECT_EQ(load_workspace(a.program, name), LoadResult::not_opened) << name;
        EXPECT_TRUE(contents(a.program) == before);
        EXPECT_EQ(a.program.state.changed, 1);
        EXPECT_EQ(a.program.state.changed_shown, 1);
    }
}

TEST_F(WorkspaceFiles, VersionBytesOfALoadedFileAreWrittenBack) {
    const std::vector<uint8_t> fresh = build_workspace_image(a.program).file;
    EXPECT_EQ(fresh[2], 0x01);
    EXPECT_EQ(fresh[3], 0x20);
    std::vector<uint8_t> file = fresh;
    // Both values differ from those of a fresh image, so a save that put in its own version bytes
    // would be caught.
    file[2] = 0x07;
    file[3] = 0x42;
    b.dos.file("OLD.ZPF") = file;
    ASSERT_EQ(load_workspace(b.program, "OLD.ZPF"), LoadResult::loaded);
    ASSERT_TRUE(save_workspace(b.program, "NEW.ZPF"));
    EXPECT_EQ(first_difference(b.dos.file("NEW.ZPF"), file), "");
}

// The stored name must be a NUL-terminated plain 8.3 name with the extension ZPF; else the
// work space takes the name it was loaded under.
TEST_F(WorkspaceFiles, AStoredNameThatIsNoPlainNameBecomesTheLoadedName) {
    // clang-format off
    const std::vector<std::vector<uint8_t>> names = {
        {'.', '.', '\\', 'x', 0},  {'a', '/', 'b', 0},        {0},
        {'C', ':', 'X', 0},        {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M'},
        {'*', '.', 'Z', 'P', 'F', 0},       {'Z', 'U', 'N', '.', 'E', 'X', 'E', 0},
        {'S', 'O', 'N', 'G', 0},           {'C', ':', 'S', 'O', 'N', 'G', '.', 'Z', 'P', 'F', 0},
    };
    // clang-format on
    for (const auto& name : names) {
        WorkspaceProgram src, dst;
        // Thirteen bytes hold eight letters, the dot, three more letters and the NUL. Clearing
        // them first leaves zeros behind the shorter names; the name of thirteen letters fills the
        // field and has no NUL.
        src.program.ds.fill(globals::workspace_name, 13, 0);
        src.program.ds.write_bytes(globals::workspace_name, name.data(), uint32_t(name.size()));
        ASSERT_TRUE(save_workspace(src.program, "SONG.ZPF"));
        dst.dos.files = src.dos.files;
        ASSERT_EQ(load_workspace(dst.program, "C:\\SONG.ZPF"), LoadResult::loaded);
        const std::vector<uint8_t> expected = {'S', 'O', 'N', 'G', '.', 'Z', 'P', 'F', 0, 0, 0, 0, 0};
        EXPECT_EQ(bytes_of(dst.program.ds, globals::workspace_name, 13), expected);
    }
    WorkspaceProgram src, dst;
    // The opposite case: this name is acceptable, so it must survive although the file is loaded
    // as SONG.ZPF.
    const std::vector<uint8_t> kept = {'_', 'M', 'Y', '.', 'Z', 'P', 'F', 0, 0, 0, 0, 0, 0};
    src.program.ds.write_bytes(globals::workspace_name, kept.data(), 13);
    ASSERT_TRUE(save_workspace(src.program, "SONG.ZPF"));
    dst.dos.files = src.dos.files;
    ASSERT_EQ(load_workspace(dst.program, "SONG.ZPF"), LoadResult::loaded);
    EXPECT_EQ(bytes_of(dst.program.ds, globals::workspace_name, 13), kept);
}

TEST_F(WorkspaceFiles, TheStoredStickyNoteTableIsNeverUsed) {
    const pc::Segment notes = sticky_note_memory(a.program.machine.memory());
    // The 36 bytes are three entries of 12. Had the load kept them, the words read below would be
    // 0xEEEE.
    notes.fill(kStickyNoteTable, 36, 0xEE);
    notes.set_u16(0x4AC4, 0x1357);  // the editor's state travels with the file
    ASSERT_TRUE(save_workspace(a.program, "X.ZPF"));
    b.dos.files = a.dos.files;
    ASSERT_EQ(load_workspace(b.program, "X.ZPF"), LoadResult::loaded);
    const pc::Segment loaded = sticky_note_memory(b.program.machine.memory());
    for (size_t s = 0; s < kStickyNoteSizes.size(); ++s) {
        const uint16_t at = uint16_t(kStickyNoteTable + 12 * s);
        EXPECT_EQ(loaded.u16(at), kStickyNoteSizes[s].positions);
        EXPECT_EQ(loaded.u16(uint16_t(at + 10)), kStickyNoteSizes[s].rows);
    }
    EXPECT_EQ(loaded.u16(0x4AC4), 0x1357);
}

// Bytes past the allocation pointer are no record's: a module placed after the load must
// start from zeros there (its flags and spare word), whatever the file held.
TEST_F(WorkspaceFiles, TheRecordAreaPastTheAllocationPointerLoadsAsZeros) {
    test::build_small_workspace(a.program);
    const uint16_t end = WorkspaceGlobals(a.program.ds).alloc_pointer();
    a.program.ds.fill(end, uint32_t(kRecordAreaEnd - end), 0xA5);
    ASSERT_TRUE(save_workspace(a.program, "DIRTY.ZPF"));
    b.dos.files = a.dos.files;
    ASSERT_EQ(load_workspace(b.program, "DIRTY.ZPF"), LoadResult::loaded);
    // Checked first, because end marks the same boundary in b only if both pointers agree.
    ASSERT_EQ(WorkspaceGlobals(b.program.ds).alloc_pointer(), end);
    EXPECT_EQ(bytes_of(b.program.ds, end, uint32_t(kRecordAreaEnd - end)),
              std::vector<uint8_t>(kRecordAreaEnd - end, 0));
    // The records below the pointer must come through whole, so the clearing may not start even
    // one byte early.
    EXPECT_EQ(bytes_of(b.program.ds, kRecordArea, end - kRecordArea),
              bytes_of(a.program.ds, kRecordArea, end - kRecordArea));
}

// A file whose note output holds 00h as the port its notes were started on (as every file
// written without that byte does) plays on after the load without a Note Off to port A.
TEST_F(WorkspaceFiles, ALoadedNoteOutputNeverLooksMoved) {
    for (WorkspaceProgram* w : {&a, &b}) bind_handler_family(w->program, note_output_handlers());
    const uint16_t at = test::place(a.program, entry_of_code(0x99), 1, 0, 10);
    const ModuleRecord noteo(a.program.ds, at);
    const CalcHandler run = a.program.calc_handlers[81];
    run(a.program, noteo);                   // first run
    noteo.set_word(1, constant_cell(0x12));  // channel 2 on port B
    noteo.set_word(4, constant_cell(0x40));  // slot 1 sounds
    for (int i = 0; i < 3; ++i) run(a.program, noteo);
    // The test needs a note that is sounding before the save. Its first byte is a MIDI Note On
    // status, 0x90 with channel 2 in the low four bits, which gives 0x92.
    ASSERT_EQ(a.midi->queued.size(), 3u);
    ASSERT_EQ(a.midi->queued[0], (test::QueuedByte{0x12, 0x92}));
    // The words start 0x0C into the record, so word 15 lies at 0x0C + 30 = 0x2A, with its low byte
    // first.
    a.program.ds.set_u8(uint16_t(at + 0x0C + 2 * 15), 0x00);  // word 15, low byte
    ASSERT_TRUE(save_workspace(a.program, "OLD.ZPF"));

    b.dos.files = a.dos.files;
    ASSERT_EQ(load_workspace(b.program, "OLD.ZPF"), LoadResult::loaded);
    // The record is at the same offset in b after the load. Nothing has run in b before, so any
    // queued byte would come from this single call.
    b.program.calc_handlers[81](b.program, ModuleRecord(b.program.ds, at));
    EXPECT_TRUE(b.midi->queued.empty()) << "the loaded note keeps sounding";
}

}  // namespace
}  // namespace zun
