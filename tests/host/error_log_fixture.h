/*
 * Gives each test a scratch directory named after the process id and a way to read what reached
 * descriptor 2. The descriptor itself is swapped with dup2, so raw writes and stdio output are
 * both caught. XDG_STATE_HOME is saved here but left for the tests to set or unset.
 */
#pragma once
// Standard error pointed at a file that stands for the terminal, and the environment that
// chooses the state directory, for the test's length; all put back afterwards.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace host::test {

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class StandardErrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("zun-log-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "tmp");
        for (const char* name : {"XDG_STATE_HOME", "HOME", "TMPDIR"}) {
            const char* v = std::getenv(name);
            // An unset variable is kept as nullopt, apart from an empty one, so that TearDown can
            // unset it again instead of leaving it empty.
            saved_env.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
        ::setenv("TMPDIR", (dir / "tmp").c_str(), 1);
        ::setenv("HOME", (dir / "home").c_str(), 1);
        saved_stderr = ::dup(STDERR_FILENO);
        const int terminal = ::open((dir / "terminal").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(terminal, STDERR_FILENO);
        ::close(terminal);
    }
    void TearDown() override {
        ::dup2(saved_stderr, STDERR_FILENO);
        ::close(saved_stderr);
        for (const auto& [name, value] : saved_env) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        // Comes after standard error is restored, so nothing is still being written to the
        // terminal file when it goes.
        std::filesystem::remove_all(dir);
    }
    static void write_stderr(const std::string& s) {
        // A failed ASSERT returns from the function, which must therefore be void. A short write
        // counts as a failure too.
        ASSERT_EQ(::write(STDERR_FILENO, s.data(), s.size()), ssize_t(s.size()));
    }
    std::string terminal() const { return slurp(dir / "terminal"); }

    std::filesystem::path dir;

private:
    int saved_stderr = -1;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_env;
};

}  // namespace host::test
