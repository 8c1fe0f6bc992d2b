// A->B run: every source and destination pair over a temporary directory, short and missing
// files, and failed file calls.

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "page0_fixture.h"
#include "pc/dos.h"
#include "pc/dos_handles.h"
#include "screen/pending_state.h"
#include "shared/workspace_globals.h"
#include "workspace/memory_transfer.h"
#include "workspace/page0_variables.h"

namespace zun::test {
namespace {

using Bytes = std::vector<uint8_t>;
// A dump is one whole 64 KB segment, 65536 bytes.
constexpr size_t kDump = 0x10000;
// Indexed by choice minus 3. Choices 0 to 2 are memories A, B and R, 3 to 5 the files X, Y and Z,
// and 6, as a source only, clears or erases.
constexpr std::array<const char*, 3> kDumpFiles = {"x.bin", "y.bin", "z.bin"};
constexpr std::string_view kTransferError = "File Error - Transfer incomplete.  Press any key....";

// The odd step runs through all 256 byte values before repeating, and i >> 8 raises each later
// block of 256 by one, so data shifted by a block does not match. With seed 3, b[0] is 3, b[1] is
// 6 and b[256] is 3 + 768 + 1 = 772, stored as 4. A shorter pattern is a prefix of the longer one
// with the same seed.
Bytes pattern(uint8_t seed, size_t size = kDump) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i) b[i] = uint8_t(seed + i * (seed | 1) + (i >> 8));
    return b;
}

// While it lives, no file of this process grows past `bytes`: a write beyond fails as on a
// full disk (EFBIG, with SIGXFSZ ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit old_{};
    void (*old_handler_)(int) = SIG_DFL;
};

class MemoryTransfer : public Page0Test {
protected:
    // Starting from 0 lets a test see whether the transfer itself marks the work space as changed.
    MemoryTransfer() { s.changed = 0; }

    // Valid for 0 to 2 only; any other choice would quietly give memory R.
    pc::Segment memory(uint8_t choice) {
        return choice == 0 ? program.memory_a : choice == 1 ? program.memory_b : program.memory_r;
    }
    Bytes memory_bytes(uint8_t choice) {
        Bytes b(kDump);
        memory(choice).read_bytes(0, b.data(), uint32_t(kDump));
        return b;
    }
    void set_memory(uint8_t choice, const Bytes& b) {
        memory(choice).write_bytes(0, b.data(), uint32_t(b.size()));
    }

    // The host file of a DOS name, found as DOS finds it, whatever its case.
    std::optional<std::filesystem::path> host_file(const std::string& name) {
        for (const auto& e : std::filesystem::directory_iterator(work()))
            if (upper_name(e.path().filename().string()) == upper_name(name)) return e.path();
        return std::nullopt;
    }
    static std::string upper_name(std::string s) {
        // toupper needs a value in the unsigned char range, hence the parameter type: a negative
        // char would be undefined behaviour.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        return s;
    }
    // A missing file gives nullopt, which keeps it apart from a file that exists with no bytes.
    std::optional<Bytes> file_bytes(const std::string& name) {
        const auto path = host_file(name);
        if (!path) return std::nullopt;
        return read_file(*path);
    }

    // Pokes the choices straight into the work space, then arms and runs the copy with two clicks
    // on different cells of its command. A failed assertion here returns from run only; the
    // calling test goes on.
    void run(uint8_t source, uint8_t destination) {
        WorkspaceGlobals g(program.ds);
        g.set_u8(globals::copy_source, source);
        g.set_u8(globals::copy_destination, destination);
        click(16, 15);
        ASSERT_EQ(s.ui_state, kUiCopyArmed);
        click(16, 13);
    }
    // What must hold after success and failure alike: nothing armed, nothing left to cancel, the
    // word dark, the calculation released and no DOS file handle open.
    void expect_command_ended() {
        EXPECT_EQ(s.ui_state, kUiIdle);
        EXPECT_EQ(program.part<PendingCommand>().cancel_routine, CancelRoutine::null_command);
        EXPECT_FALSE(lit(16, 14));
        EXPECT_FALSE(held());
        EXPECT_EQ(open_files(), 0);
    }
};

// Three memories and three dump files with their own contents; each pair moves exactly the
// source onto the destination and touches nothing else.
TEST_F(MemoryTransfer, EveryPairMovesTheSourceOntoTheDestinationOnly) {
    for (uint8_t source = 0; source <= 6; ++source) {
        for (uint8_t destination = 0; destination <= 5; ++destination) {
            // Equal choices have a test of their own, which leaves 7 * 6 - 6 = 36 pairs.
            if (source == destination) continue;
            SCOPED_TRACE("source " + std::to_string(source) + " destination " + std::to_string(destination));
            std::array<Bytes, 6> before;
            for (uint8_t c = 0; c < 6; ++c) {
                // The factor 17 gives the six places different seeds within a pair, so a copy from
                // the wrong place shows. For source 6 and destination 0, choice 2 gets 34 + 30 + 0
                // + 1 = 65.
                before[c] = pattern(uint8_t(17 * c + source * 5 + destination + 1));
                if (c < 3)
                    set_memory(c, before[c]);
                else
                    write_file(work() / kDumpFiles[c - 3], before[c]);
            }
            s.changed = 0;
            run(source, destination);

            // Source 6 fills a memory with zeros. For a file destination it means erasing, so
            // these zeros are not looked for there.
            const Bytes expected = source == 6 ? Bytes(kDump, 0) : before[source];
            for (uint8_t c = 0; c < 6; ++c) {
                SCOPED_TRACE("choice " + std::to_string(c));
                const Bytes& want = c == destination ? expected : before[c];
                if (c < 3) {
                    EXPECT_TRUE(memory_bytes(c) == want);
                    continue;
                }
                const std::optional<Bytes> got = file_bytes(kDumpFiles[c - 3]);
                if (c == destination && source == 6) {
                    EXPECT_FALSE(got) << "erased file still there";
                } else {
                    ASSERT_TRUE(got);
                    EXPECT_TRUE(*got == want);
                }
            }
            // Only a memory destination counts as a change to the work space; writing or erasing a
            // dump file leaves the flag alone.
            EXPECT_EQ(s.changed, destination < 3 ? 1 : 0);
            // Ten characters cover "File Error", enough to tell that no transfer error is showing.
            EXPECT_NE(status_line().substr(0, 10), kTransferError.substr(0, 10));
            expect_command_ended();
        }
    }
}

TEST_F(MemoryTransfer, DefaultChoicesCopyMemoryROntoMemoryB) {
    // No choice is poked here, so the label shows the selection a fresh program starts with.
    EXPECT_EQ(text_at(16, 14, 4), "R->B");
    set_memory(2, pattern(9));
    click_twice(16, 16);
    EXPECT_TRUE(memory_bytes(1) == pattern(9));
    EXPECT_EQ(s.changed, 1);
    expect_command_ended();
}

TEST_F(MemoryTransfer, RoundTripsThroughTheDumpFiles) {
    set_memory(0, pattern(3));
    run(0, 3);  // A -> X
    run(3, 1);  // X -> B
    EXPECT_TRUE(memory_bytes(1) == pattern(3));
    // Copies one dump file to another directly, with no memory as source or destination.
    run(3, 4);  // X -> Y
    EXPECT_EQ(file_bytes("y.bin"), file_bytes("x.bin"));
    EXPECT_EQ(file_bytes("y.bin")->size(), kDump);
}

TEST_F(MemoryTransfer, EqualChoicesAfterArmingDoNothing) {
    set_memory(1, pattern(4));
    WorkspaceGlobals g(program.ds);
    click(16, 15);  // R -> B armed
    ASSERT_EQ(s.ui_state, kUiCopyArmed);
    // Arming happened with R -> B. Changing the source now makes both choices B, so the second
    // click must check the pair again rather than rely on what was armed.
    g.set_u8(globals::copy_source, 1);
    click(16, 15);
    EXPECT_TRUE(memory_bytes(1) == pattern(4));
    EXPECT_EQ(s.changed, 0);
    expect_command_ended();
}

// A short dump fills the memory as far as it holds and keeps the rest; a file-to-file copy
// still writes a whole dump, zeros past the source's end.
TEST_F(MemoryTransfer, ShortSourceFile) {
    // Empty, a few bytes, exactly half a dump, and 36865 bytes, which ends at an odd place past
    // the half.
    for (const size_t size : {size_t(0), size_t(100), size_t(0x8000), size_t(0x9001)}) {
        SCOPED_TRACE(size);
        // Filled again for each size, because the bytes beyond the file's end are compared with
        // this pattern.
        set_memory(0, pattern(7));
        write_file(work() / "z.bin", pattern(8, size));
        run(5, 0);
        Bytes want = pattern(7);
        // For size 100, bytes 0 to 99 come from the file and 100 to 65535 keep pattern 7.
        std::copy_n(pattern(8, size).begin(), size, want.begin());
        EXPECT_TRUE(memory_bytes(0) == want);
        EXPECT_NE(status_line().substr(0, 10), kTransferError.substr(0, 10));

        run(5, 3);
        // With the same 100 bytes, x.bin must still be 65536 long, zero from byte 100 on.
        Bytes dump(kDump, 0);
        std::copy_n(pattern(8, size).begin(), size, dump.begin());
        EXPECT_TRUE(file_bytes("x.bin") == dump);
        expect_command_ended();
    }
}

TEST_F(MemoryTransfer, MissingSourceFileReportsAndKeepsEverything) {
    set_memory(0, pattern(5));
    // The error message waits for a key. It has to be queued before the run, or the fixture's key
    // feeder gives up and throws.
    press(' ');
    run(4, 0);  // Y -> A without y.bin
    EXPECT_EQ(status_line().substr(0, kTransferError.size()), kTransferError);
    EXPECT_TRUE(memory_bytes(0) == pattern(5));
    // The flag is set although memory A kept its contents: a memory destination counts as changed
    // even when the transfer fails.
    EXPECT_EQ(s.changed, 1);
    expect_command_ended();

    // The destination file is not truncated for a source that cannot be read.
    write_file(work() / "x.bin", pattern(6));
    // Cleared so that the second half can show that a failed copy into a file leaves it at 0.
    s.changed = 0;
    press(' ');
    run(4, 3);
    EXPECT_EQ(status_line().substr(0, kTransferError.size()), kTransferError);
    EXPECT_TRUE(file_bytes("x.bin") == pattern(6));
    EXPECT_EQ(s.changed, 0);
    expect_command_ended();
}

// A work space can poke the choices; one that is none of the letters names no file (236
// would have made "a.bin" of "x.bin") and the transfer reports its error, changing nothing.
TEST_F(MemoryTransfer, ChoicesOutsideTheLettersChangeNoFile) {
    write_file(work() / "a.bin", pattern(7));
    set_memory(0, pattern(8));
    struct Case {
        uint8_t source, destination;
    };
    // Choice 3 stands for 'x', 120, so letters lie 117 above the choice: 236 + 117 = 353, which
    // wraps to 97, 'a'. The other cases try a bad source, an erase of a bad destination, the first
    // source past 6, and 6 as a destination, where it has no meaning.
    for (const Case c : {Case{0, 236}, Case{237, 0}, Case{6, 236}, Case{7, 3}, Case{0, 6}}) {
        press(' ');
        run(c.source, c.destination);
        EXPECT_EQ(status_line().substr(0, kTransferError.size()), kTransferError) << int(c.source);
        expect_command_ended();
    }
    EXPECT_TRUE(file_bytes("a.bin") == pattern(7));
    EXPECT_TRUE(memory_bytes(0) == pattern(8));
    // Still just a.bin: the refused transfers neither erased it nor created another file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work()), {}), 1);
}

TEST_F(MemoryTransfer, ErasingAMissingFileIsNoError) {
    // No key is queued, so an unexpected error message would end in the key feeder's exception
    // rather than pass.
    run(6, 5);
    EXPECT_FALSE(file_bytes("z.bin"));
    EXPECT_NE(status_line().substr(0, 10), kTransferError.substr(0, 10));
    expect_command_ended();
}

// A destination that cannot be created, and a disk that fills up: the message, every file
// closed, the source untouched.
TEST_F(MemoryTransfer, FailedCreateOrWriteReportsAndClosesEveryFile) {
    // A directory holding the name makes creating the file fail.
    std::filesystem::create_directory(work() / "y.bin");
    write_file(work() / "x.bin", pattern(2));
    // One memory source and one file source; with the file, the source handle has to be closed
    // too.
    for (const uint8_t source : std::initializer_list<uint8_t>{uint8_t(0), uint8_t(3)}) {
        SCOPED_TRACE(int(source));
        press(' ');
        run(source, 4);
        EXPECT_EQ(status_line().substr(0, kTransferError.size()), kTransferError);
        expect_command_ended();
    }
    std::filesystem::remove(work() / "y.bin");

    int writes = 0;
    // Function 40h is the DOS write. A full disk shows as a count in AX below the one asked for in
    // CX, with carry clear, so the caller must compare counts: 0x8000 asked for is answered with
    // 0x4000.
    program.machine.dos().set_function(0x40, [&writes](pc::Regs& r) {
        ++writes;
        r.ax = uint16_t(r.cx / 2);  // the disk is full
        r.set_carry(false);
    });
    for (const uint8_t source : std::initializer_list<uint8_t>{uint8_t(1), uint8_t(3)}) {
        SCOPED_TRACE(int(source));
        writes = 0;
        press(' ');
        run(source, 5);
        EXPECT_EQ(writes, 1) << "nothing more is written after a short write";
        EXPECT_EQ(status_line().substr(0, kTransferError.size()), kTransferError);
        expect_command_ended();
    }
    EXPECT_TRUE(file_bytes("x.bin") == pattern(2));
}

TEST_F(MemoryTransfer, FileToFileFlushesMidiFirst) {
    // The cast holds because the fixture installs a RecordingMidi as the program's MIDI layer.
    auto& midi = static_cast<RecordingMidi&>(program.midi());
    write_file(work() / "x.bin", pattern(1));
    const int before = midi.flushes;
    run(3, 4);
    EXPECT_EQ(midi.flushes, before + 1);
}

// A dump is written under a temporary name and renamed over its file: a link standing at
// the name is replaced, never written through, whether a memory or a file is the source.
TEST_F(MemoryTransfer, ALinkAtADumpNameIsReplacedNotFollowed) {
    write_file(dir / "victim.bin", pattern(1, 100));
    std::filesystem::create_symlink(dir / "victim.bin", work() / "x.bin");
    std::filesystem::create_symlink(dir / "none.bin", work() / "Y.BIN");
    set_memory(0, pattern(2));
    run(0, 3);  // A -> X
    run(0, 4);  // A -> Y
    for (const char* dump : {"x.bin", "Y.BIN"}) {
        EXPECT_FALSE(std::filesystem::is_symlink(work() / dump)) << dump;
        EXPECT_TRUE(file_bytes(dump) == pattern(2)) << dump;
    }
    std::filesystem::remove(work() / "Y.BIN");
    std::filesystem::create_symlink(dir / "victim.bin", work() / "y.bin");
    run(3, 4);  // X -> Y
    EXPECT_FALSE(std::filesystem::is_symlink(work() / "y.bin"));
    EXPECT_TRUE(file_bytes("y.bin") == pattern(2));
    EXPECT_TRUE(read_file(dir / "victim.bin") == pattern(1, 100));
    EXPECT_FALSE(std::filesystem::exists(dir / "none.bin"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work()), {}), 2) << "no temporary file left";
}

// A disk that fills up during a dump keeps the old dump whole and leaves no piece behind.
TEST_F(MemoryTransfer, AFullDiskKeepsTheOldDump) {
    write_file(work() / "x.bin", pattern(3, 10 * 1024));
    write_file(work() / "z.bin", pattern(4));
    set_memory(1, pattern(5));
    for (const uint8_t source : {uint8_t(kChoiceMemoryB), uint8_t(kChoiceFileZ)}) {
        SCOPED_TRACE(int(source));
        press(' ');
        {
            const FileSizeLimit limit(28 * 1024);
            run(source, kChoiceFileX);
        }
        EXPECT_EQ(status_line().substr(0, kTransferError.size()), kTransferError);
        EXPECT_TRUE(file_bytes("x.bin") == pattern(3, 10 * 1024));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work()), {}), 2)
            << "no temporary file left";
        expect_command_ended();
    }
    run(kChoiceMemoryB, kChoiceFileX);
    EXPECT_TRUE(file_bytes("x.bin") == pattern(5));
}

}  // namespace
}  // namespace zun::test
