#pragma once
// A suite that runs copies of a main program in a tmux terminal with a JACK dummy server of
// its own, one server for the whole suite (at 64 frames a period unless a test asks for
// another, which then replaces it).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "e2e/tmux_terminal.h"
#include "shared/config_block.h"
#include "shared/config_file.h"
#include "support/jack_midi_client.h"
#include "support/jack_test_server.h"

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
        std::filesystem::create_directories(dir);
        program = dir / name;
        std::filesystem::copy_file(path, program, std::filesystem::copy_options::overwrite_existing);
        ConfigRead cfg = read_config_file(program);
        ASSERT_TRUE(cfg.ok()) << cfg.error;
        configure(cfg.image);
        ASSERT_EQ(write_config_file(program, cfg.image), "");
    }
    // Replaces the suite's server by one at `period_frames` unless it runs at that already.
    static void use_period(int period_frames) {
        if (!server_ || server_->period_frames() == period_frames) return;
        delete server_;
        server_ = new JackTestServer(period_frames);
    }
    // The environment that points the program at the suite's server; without `api`, the
    // program chooses as it does when ZUN_MIDI_API is unset.
    static std::string jack_environment(bool api = true) {
        return std::string(api ? "ZUN_MIDI_API=jack " : "") +
               "JACK_NO_START_SERVER=1 JACK_DEFAULT_SERVER=" + server_->name();
    }
    // Connects two ports once both show on the server; false after ten seconds.
    static bool connect_when_there(JackMidiClient& client, const std::string& from, const std::string& to) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            if (client.connect(from, to)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    static inline JackTestServer* server_ = nullptr;
    std::filesystem::path dir, program;
};

}  // namespace zun::test
