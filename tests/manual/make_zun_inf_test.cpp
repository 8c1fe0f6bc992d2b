// The generator as the build runs it: a refused source fails with its file, line and reason
// and leaves the HELP file as it was; good sources replace it whole.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "workspace/help_viewer.h"

namespace zun::test {
namespace {

class MakeZunInf : public ::testing::Test {
protected:
    void write_text(const std::string& name, const std::string& text) {
        write_file(dir / name, std::vector<uint8_t>(text.begin(), text.end()));
    }
    // The exit code; what the generator said goes to `said`.
    int run(const std::string& sources) {
        const std::string command = std::string(MAKE_ZUN_INF) + " '" + (dir / "zun.inf").string() + "' " +
                                    sources + " 2> '" + (dir / "said").string() + "'";
        const int status = std::system(("cd '" + dir.path().string() + "' && " + command).c_str());
        const std::vector<uint8_t> text = read_file(dir / "said");
        said.assign(text.begin(), text.end());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempDir dir;
    std::string said;
};

TEST_F(MakeZunInf, ARefusedSourceFailsAndLeavesTheFileAsItWas) {
    write_file(dir / "zun.inf", {'o', 'l', 'd'});
    write_text("a.txt", "menu: A\ntitle: First\n---\nfine\n");
    write_text("b.txt", "menu: B\ntitle: Second\n---\n" + std::string(68, 'x') + "\n");
    EXPECT_EQ(run("a.txt b.txt"), 1);
    EXPECT_EQ(said, "b.txt:4: error: 68 columns; a body line has room for 67\n");
    EXPECT_EQ(read_file(dir / "zun.inf"), (std::vector<uint8_t>{'o', 'l', 'd'}));

    EXPECT_EQ(run("a.txt missing.txt"), 1);
    EXPECT_EQ(said, "missing.txt: error: cannot be read\n");

    EXPECT_EQ(run("a.txt a.txt"), 0);
    EXPECT_EQ(said, "");
    EXPECT_EQ(read_file(dir / "zun.inf").size(), 2u * kHelpScreenSize);
    EXPECT_FALSE(std::filesystem::exists(dir / "zun.inf.tmp"));
}

}  // namespace
}  // namespace zun::test
