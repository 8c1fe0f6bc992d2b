// HELP in the terminal with the delivered manual beside the program: two clicks show its
// index, a click in the menu the topic of that row, a click on the text page 0 again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/tmux_terminal.h"

namespace zun::test {
namespace {

constexpr size_t kScreenBytes = 4000;

// The title in the top edge of screen n as the terminal shows it, with the frame on either
// side (so that the index, which names every topic, does not count as the topic).
std::string screen_title(const std::vector<char>& manual, size_t n) {
    std::string title;
    for (size_t c = 3; c < 70; ++c) {
        const auto ch = static_cast<unsigned char>(manual[n * kScreenBytes + 2 * c]);
        if (ch >= 0x80) break;
        title.push_back(char(ch));
    }
    while (!title.empty() && title.back() == ' ') title.pop_back();
    return title.empty() ? title : "\u2550 " + title + " \u2550";
}

class HelpInTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
        dir = std::filesystem::temp_directory_path() / ("zun-help-e2e-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(ZUN_INF_FILE, dir / "zun.inf");
        std::ifstream in(ZUN_INF_FILE, std::ios::binary);
        manual.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    std::vector<char> manual;
};

TEST_F(HelpInTerminal, ShowsTheIndexThenTheTopicPickedInTheMenuThenPage0) {
    ASSERT_GE(manual.size(), 2 * kScreenBytes);
    const size_t last = manual.size() / kScreenBytes - 1;
    const std::string index = screen_title(manual, 0), topic = screen_title(manual, last);
    ASSERT_FALSE(index.empty());
    ASSERT_FALSE(topic.empty());

    TmuxTerminal term(dir.string(), ZUN_MPU_PATH);
    ASSERT_TRUE(term.wait_for("QUIT")) << term.tmux("capture-pane -p -t 0");
    term.click(20, 16);  // HELP, twice
    term.click(20, 16);
    ASSERT_TRUE(term.wait_for(index)) << term.tmux("capture-pane -p -t 0");
    term.click(76, int(last));  // the menu row of the last screen
    ASSERT_TRUE(term.wait_for(topic)) << term.tmux("capture-pane -p -t 0");
    term.click(30, 12);  // the text: back to page 0
    ASSERT_TRUE(term.wait_for("QUIT")) << term.tmux("capture-pane -p -t 0");
    EXPECT_FALSE(term.wait_for(topic, std::chrono::milliseconds(200)));
    term.send_key("C-c");
    EXPECT_EQ(term.wait_exit(), 0);
}

}  // namespace
}  // namespace zun::test
