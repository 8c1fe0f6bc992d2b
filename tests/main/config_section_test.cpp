/*
 * Checks the configuration block that is part of the program itself, from two sides. The
 * LoadConfigSection tests copy the section linked into this test program to a data segment and
 * read it there. The ProgramFiles tests work on the built programs: they read the block from the
 * file, and also from a copy that was stripped or had a changed block written to it. Each file is
 * then run as well, and exit code 1, the end without a terminal, shows that it still starts.
 */
#include "main/config_section.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>

#include <filesystem>
#include <string>

#include "shared/config_file.h"
#include "support/temp_dir.h"

namespace zun {
namespace {

// This test program links the MPU-401 build's section.
TEST(LoadConfigSection, CopiesTheSectionToTheDataSegment) {
    pc::Memory memory;
    pc::Segment ds{memory, kDataSegment};
    load_config_section(ds);
    ConfigBlock cfg{ds};
    EXPECT_EQ(cfg.image(), shipped_config_block(Build::mpu));
    EXPECT_EQ(cfg.interface_family(), 0);
    EXPECT_EQ(cfg.data_port(), 0x0330);
}

// The copy must read the section's storage, not the initialiser the compiler saw, and the
// section must be writable.
TEST(LoadConfigSection, SeesBytesChangedInTheSection) {
    const ConfigImage saved = config_section;
    config_section[cfg_output_ports] = 0x03;
    config_section[cfg_channel_offset] = 0x01;
    pc::Memory memory;
    pc::Segment ds{memory, kDataSegment};
    load_config_section(ds);
    // The section is shared by the whole test program, so it is put back before the checks, which
    // look only at the copy in ds.
    config_section = saved;
    EXPECT_EQ(ConfigBlock{ds}.output_ports(), 0x03);
    EXPECT_EQ(ConfigBlock{ds}.channel_offset(), 0x01);
}

struct Program {
    const char* path;
    Build build;
    uint8_t family;
};
const Program kPrograms[] = {{ZUN_MPU_PATH, Build::mpu, 0x00}, {ZUN_KEY_PATH, Build::key, 0x01}};
// Without a terminal either build stops at once with this code.
constexpr int kNoTerminal = 1;

// Runs a program with no terminal; its exit code, or -1 when it did not exit normally.
int run(const std::filesystem::path& p) {
    // With input, output and errors all sent to /dev/null the program finds no terminal; the
    // quotes keep a path with blanks in one piece.
    const int status = std::system(("'" + p.string() + "' </dev/null >/dev/null 2>&1").c_str());
    // system returns a wait status, from which the exit code has to be extracted.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramFiles, CarryTheShippedBlockOfTheirBuild) {
    for (const Program& p : kPrograms) {
        ConfigRead r = read_config_file(p.path);
        ASSERT_TRUE(r.ok()) << p.path << ": " << r.error;
        EXPECT_EQ(r.image, shipped_config_block(p.build)) << p.path;
        EXPECT_EQ(r.image[cfg_interface_family], p.family) << p.path;
        EXPECT_EQ(run(p.path), kNoTerminal) << p.path;
    }
}

TEST(ProgramFiles, TheBlockSurvivesStrip) {
    test::TempDir dir;
    for (const Program& p : kPrograms) {
        auto copy = dir / "zun.exe";
        std::filesystem::copy_file(p.path, copy, std::filesystem::copy_options::overwrite_existing);
        std::string cmd = std::string(ZUN_STRIP) + " '" + copy.string() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        // A smaller file proves that strip took something out; otherwise the checks below would
        // show nothing.
        ASSERT_LT(std::filesystem::file_size(copy), std::filesystem::file_size(p.path));
        ConfigRead r = read_config_file(copy);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.image, shipped_config_block(p.build));
        EXPECT_EQ(run(copy), kNoTerminal);
    }
}

TEST(ProgramFiles, AWrittenBlockIsReadBackAndTheProgramStillRuns) {
    test::TempDir dir;
    auto copy = dir / "zun.exe";
    std::filesystem::copy_file(ZUN_KEY_PATH, copy);
    ConfigImage img = shipped_config_block(Build::key);
    img[cfg_midiator_model] = 0x65;
    img[cfg_output_ports] = 0x0F;
    img[cfg_com_port] = 0x01;
    img[cfg_backup_name] = 0;
    ASSERT_EQ(write_config_file(copy, img), "");
    ConfigRead r = read_config_file(copy);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.image, img);
    // The block is replaced in place, so the file may neither grow nor shrink.
    EXPECT_EQ(std::filesystem::file_size(copy), std::filesystem::file_size(ZUN_KEY_PATH));
    EXPECT_EQ(run(copy), kNoTerminal);
}

}  // namespace
}  // namespace zun
