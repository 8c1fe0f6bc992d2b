// Saving and loading through the emulated DOS over a host directory: the file appears under
// its name, the temporary file is gone, an existing file is replaced, and names or
// directories DOS refuses fail the save with nothing written.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "pc/dos_services.h"
#include "workspace/workspace_builders.h"
#include "workspace/workspace_files.h"
#include "workspace/workspace_fixture.h"
#include "workspace/workspace_image.h"

namespace zun {
namespace {

namespace fs = std::filesystem;

// A program whose DOS calls work on a real host directory. The services are a member here and the
// program sits in the base, so they are destroyed before the machine they were installed on.
struct HostProgram : test::WorkspaceProgram {
    explicit HostProgram(const fs::path& dir) {
        pc::DosHost host;
        host.start_directory = dir.string();
        host.console_out = [](uint8_t) {};
        services = pc::install_dos_services(program.machine, host);
    }
    std::unique_ptr<pc::DosServices> services;
};

class HostFiles : public ::testing::Test {
protected:
    // mkdtemp fills in the X's in place, so the template has to be a writable string. When it
    // fails, dir stays empty and each test stops at its first assertion.
    HostFiles() {
        std::string pattern = (fs::temp_directory_path() / "zunws-XXXXXX").string();
        dir = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    }
    ~HostFiles() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        // Directory order is unspecified, so comparing this list as it stands works for at most
        // one entry.
        for (const auto& e : fs::directory_iterator(dir)) n.push_back(e.path().filename().string());
        return n;
    }
    static std::vector<uint8_t> read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
};

TEST_F(HostFiles, SavedFileReplacesTheOldOneAndLoadsBack) {
    ASSERT_FALSE(dir.empty());
    { std::ofstream(dir / "song.zpf") << "old"; }
    HostProgram a(dir);
    test::build_small_workspace(a.program);
    ASSERT_TRUE(save_workspace(a.program, "SONG.ZPF"));
    // The exact list rules out both a leftover temporary file and a second SONG.ZPF beside the
    // lower-case name.
    EXPECT_EQ(names(), std::vector<std::string>{"song.zpf"});
    EXPECT_EQ(read(dir / "song.zpf"), build_workspace_image(a.program).file);

    // A second program that did not build the small work space, so what it shows after the load
    // came from the file.
    HostProgram b(dir);
    EXPECT_EQ(load_workspace(b.program, "song.zpf"), LoadResult::loaded);
    EXPECT_EQ(WorkspaceGlobals(b.program.ds).calc_count(), 4);
    EXPECT_EQ(load_workspace(b.program, "NONE.ZPF"), LoadResult::not_opened);
}

TEST_F(HostFiles, ASaveThatDosRefusesWritesNothing) {
    ASSERT_FALSE(dir.empty());
    HostProgram a(dir);
    // In turn: a missing directory, a slash taken as a separator, a wildcard, a path with no file
    // name after it, and no name.
    for (const char* name : {"NODIR\\SONG.ZPF", "A/B.ZPF", "SO?G.ZPF", "SONG.ZPF\\", ""}) {
        EXPECT_FALSE(save_workspace(a.program, name)) << name;
        EXPECT_TRUE(names().empty()) << name;
    }
}

}  // namespace
}  // namespace zun
