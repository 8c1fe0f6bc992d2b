// The whole utility on a test PC: its screens, the file it edits in the current directory,
// and the ways it ends.

#include <gtest/gtest.h>

#include <algorithm>

#include "setup_fixture.h"
#include "shared/config_file.h"

namespace setup_test {
namespace {

constexpr uint16_t kAltB = 0x3000;
constexpr uint16_t kF9 = 0x4300;
constexpr uint16_t kEsc = 0x011B;
constexpr char kNotFound[] = "ZUN.EXE not found in current directory.";

using SetupRun = SetupFixture;

// Every byte of `after` outside the 256 at `offset` is that of `before`.
void expect_only_area_differs(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                              uint64_t offset) {
    ASSERT_EQ(before.size(), after.size());
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + long(offset), after.begin()));
    EXPECT_TRUE(
        std::equal(before.begin() + long(offset + 256), before.end(), after.begin() + long(offset + 256)));
}

TEST_F(SetupRun, MpuScreenAfterOneKeyAndEsc) {
    copy_in(ZUN_MPU_PATH);
    type("1");
    press(kEsc);
    const zun::SetupResult r = run();
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.problem, "");
    EXPECT_EQ(row(0), "Zunthesis Setup for");
    EXPECT_EQ(row(1), "MPU-401 Compatible MIDI Interface");
    EXPECT_NE(row(2), "");
    EXPECT_EQ(row(3), "");
    // The second drawing shows the interface chosen by "1" over the first.
    EXPECT_EQ(row(4), "1. MIDI Interface:  MPU-401 compatible");
    EXPECT_EQ(row(8), "");
    EXPECT_EQ(row(13), "9. Modulation Controller: 1");
    EXPECT_EQ(row(15), "0.   Update changes and EXIT to DOS.");
    EXPECT_EQ(row(16), "ESC: Abandon changes and EXIT to DOS.");
    EXPECT_EQ(row(17), "");
    EXPECT_EQ(row(18), "Menu selection?");
    EXPECT_EQ(row(20), "ZUN.EXE was not changed.");
    EXPECT_EQ(attribute(4, 0), 0x07);
    EXPECT_EQ(attribute(24, 79), 0x07);
}

TEST_F(SetupRun, MidiatorScreenShowsItsOwnRows) {
    copy_in(ZUN_KEY_PATH);
    type("1+");
    press(kEsc);
    EXPECT_EQ(run().exit_code, 0);
    EXPECT_EQ(row(1), "KEY MIDIATOR MIDI Interface");
    EXPECT_EQ(row(4), "1. MIDI Interface: 101");
    EXPECT_EQ(row(14), "+/-  CPU Speed Compensation: 17");
    EXPECT_EQ(row(19), "Menu selection?");
    EXPECT_EQ(row(21), "ZUN.EXE was not changed.");
}

// A value that gets shorter leaves nothing of the longer one behind.
TEST_F(SetupRun, ShorterValueOverwritesLongerOne) {
    copy_in(ZUN_MPU_PATH);
    type("4");  // EGA or VGA -> CGA: one cell longer
    type("4");
    type(std::string(15, '9'));  // 1 -> 15 -> 0: two digits, then one
    press(kEsc);
    run();
    EXPECT_EQ(row(7), "4. Video Adaptor:   EGA or VGA");
    EXPECT_EQ(row(13), "9. Modulation Controller: 0");
}

struct SaveCase {
    const char* program;
    std::vector<uint16_t> keys;  // ends with the save key
    std::vector<std::pair<uint16_t, uint8_t>> changes;
};

TEST_F(SetupRun, ZeroWritesExactlyTheAreaOfTheRealProgramFiles) {
    // clang-format off
    const SaveCase cases[] = {
        {ZUN_MPU_PATH, {'1', '2', '7', '0'},
         {{zun::cfg_output_ports, 1}, {zun::cfg_irq_vector, 0x0D}, {zun::cfg_pic_mask, 0xDF},
          {zun::cfg_active_sensing, 1}}},
        {ZUN_KEY_PATH, {'1', '2', '-', '4', kAltB},
         {{zun::cfg_midiator_model, 101}, {zun::cfg_output_ports, 0x0F}, {zun::cfg_com_port, 1},
          {zun::cfg_cpu_speed, 0x0F}, {zun::cfg_backup_name, 0}}},
        {ZUN_KEY_PATH, {kF9, '0'}, {{zun::cfg_cpu_speed, 0x11}}},
        {ZUN_MPU_PATH, {'0'}, {}},
    };
    // clang-format on
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.program);
        std::filesystem::remove(file("zun.exe"));
        copy_in(c.program);
        const std::vector<uint8_t> before = bytes(file("zun.exe"));
        const zun::ConfigRead original = zun::read_config_file(file("zun.exe"));
        ASSERT_TRUE(original.ok()) << original.error;
        for (uint16_t k : c.keys) press(k);

        const zun::SetupResult r = zun::run_setzun(m, "");
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_TRUE(row(20) == "ZUN.EXE has been updated." || row(21) == "ZUN.EXE has been updated.");

        zun::ConfigImage expected = original.image;
        for (auto [off, v] : c.changes) expected[off] = v;
        const zun::ConfigRead now = zun::read_config_file(file("zun.exe"));
        ASSERT_TRUE(now.ok()) << now.error;
        EXPECT_EQ(now.offset, original.offset);
        EXPECT_EQ(now.image, expected);
        expect_only_area_differs(before, bytes(file("zun.exe")), original.offset);
    }
}

// Edits and then ESC: the file stays as it was, byte for byte.
TEST_F(SetupRun, EscLeavesTheFileByteIdentical) {
    for (const char* program : {ZUN_MPU_PATH, ZUN_KEY_PATH}) {
        std::filesystem::remove(file("zun.exe"));
        copy_in(program);
        const std::vector<uint8_t> before = bytes(file("zun.exe"));
        type("123456789+-");
        press(kEsc);
        EXPECT_EQ(run().exit_code, 0);
        EXPECT_EQ(bytes(file("zun.exe")), before) << program;
    }
}

// The name is matched as DOS does, whatever its case on the host.
TEST_F(SetupRun, FindsTheProgramInAnyCase) {
    copy_in(ZUN_MPU_PATH, "Zun.Exe");
    type("0");
    EXPECT_EQ(run().exit_code, 0);
    EXPECT_EQ(row(20), "ZUN.EXE has been updated.");
}

TEST_F(SetupRun, MissingOrForeignProgramGivesTheMessageAndTouchesNothing) {
    struct Case {
        const char* name;
        std::string content;  // empty: no file at all
    };
    // clang-format off
    const Case cases[] = {
        {"missing", ""},
        {"text file", "This is no program.\r\n"},
        {"MZ file too short for its header size", std::string("MZ\0\0\0\0\0\0\x40\0", 10) + std::string(20, '\0')},
        {"ELF file without the section", std::string("\x7F" "ELF\x02\x01\x01", 7) + std::string(100, '\0')},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file("zun.exe"));
        if (!c.content.empty()) write_file("zun.exe", c.content);
        const zun::SetupResult r = run("BlueBackground");
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_NE(r.problem, "");
        EXPECT_EQ(row(1), kNotFound);
        EXPECT_EQ(row(2), "");  // no prompt
        if (!c.content.empty()) {
            const std::vector<uint8_t> now = bytes(file("zun.exe"));
            EXPECT_EQ(std::string(now.begin(), now.end()), c.content);
        }
        // The blue background stays as it was set: nothing resets it on this way out.
        EXPECT_EQ(video.colour_register(0), (pc::BiosVideo::Dac{0, 0, 31}));
    }
}

TEST_F(SetupRun, BlueBackgroundWhileTheMenuRunsAndAPromptAtTheEnd) {
    copy_in(ZUN_MPU_PATH);
    type("0x");  // save, then any key for the prompt
    EXPECT_EQ(run(" BlueBackground  more").exit_code, 0);
    ASSERT_EQ(background_at_waits.size(), 2u);
    EXPECT_EQ(background_at_waits[0], (pc::BiosVideo::Dac{0, 0, 31}));
    EXPECT_EQ(background_at_waits[1], (pc::BiosVideo::Dac{0, 0, 31}));
    EXPECT_EQ(row(20), "ZUN.EXE has been updated.");
    EXPECT_EQ(row(22), "Press Any Key to Return to Installer...");
    EXPECT_EQ(video.colour_register(0), (pc::BiosVideo::Dac{0, 0, 0}));
}

TEST_F(SetupRun, OnlyTheExactFirstWordAsksForBlue) {
    for (const char* tail : {"", " bluebackground", " x BlueBackground", " BlueBackgroundX", " Blue"}) {
        SCOPED_TRACE(tail);
        std::filesystem::remove(file("zun.exe"));
        copy_in(ZUN_MPU_PATH);
        background_at_waits.clear();
        press(kEsc);
        EXPECT_EQ(run(tail).exit_code, 0);
        ASSERT_EQ(background_at_waits.size(), 1u);  // no prompt waits for a key
        EXPECT_EQ(background_at_waits[0], (pc::BiosVideo::Dac{0, 0, 0}));
        EXPECT_EQ(row(22), "");
    }
}

}  // namespace
}  // namespace setup_test
