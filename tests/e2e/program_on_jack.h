#pragma once
// A suite that runs copies of a main program in a tmux terminal with a JACK dummy server of
// its own, one server for the whole suite (at 64 frames a period unless a test asks for
// another, which then replaces it).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "shared/config_block.h"
#include "support/jack_test_server.h"
#include "support/program_copy.h"
#include "support/tmux_terminal.h"

namespace zun::test {

class ProgramOnJack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (tmux_available() && JackTestServer::installed()) server_ = new JackTestServer();
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    // Skips the test without tmux or jackd. Copies the program at `path` into a fresh
    // directory as `name` and lets `configure` change its ConfigBlock, as the setup utility would.
    void copy_program(const char* path, const std::string& name,
                      const std::function<void(ConfigImage&)>& configure) {
        if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
        if (!server_) GTEST_SKIP() << "jackd is not installed";
        ASSERT_TRUE(server_->ready()) << "the JACK dummy server did not start";
        dir = std::filesystem::temp_directory_path() / ("zun-" + name + "-e2e-" + std::to_string(::getpid()));
        program = dir / name;
        ASSERT_EQ(copy_configured_program(path, program, configure), "");
    }
    // Replaces the suite's server by one at `period_frames` unless it runs at that already.
    static void use_period(int period_frames) {
        if (!server_ || server_->period_frames() == period_frames) return;
        delete server_;
        server_ = new JackTestServer(period_frames);
    }

    static inline JackTestServer* server_ = nullptr;
    std::filesystem::path dir, program;
};

}  // namespace zun::test
