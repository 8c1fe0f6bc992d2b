// What the MPU-401 build costs the host while it plays one note output on a JACK dummy
// server (ZUN_BENCH_JACK_PERIOD frames a period, 64 by default): started in a tmux pane,
// a clock wired to a note output's velocity (eighths at tempo 78h) placed with the mouse,
// its output A heard by a client; then the CPU time of all the program's threads over
// 20 s, as a share of one core. ZUN_BENCH_PROGRAM names another build of the program.

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "jack_bench.h"
#include "shared/config_block.h"
#include "support/jack_midi_client.h"
#include "support/jack_test_server.h"
#include "support/program_copy.h"
#include "support/tmux_terminal.h"
#include "support/work_page_driver.h"

namespace zun::test {
namespace {

JackTestServer* server = nullptr;

// The process whose executable is `path`; -1 when none runs.
pid_t process_of(const std::filesystem::path& path) {
    DIR* dir = ::opendir("/proc");
    if (!dir) return -1;
    pid_t found = -1;
    while (dirent* e = ::readdir(dir)) {
        const std::string pid = e->d_name;
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code ec;
        if (std::filesystem::read_symlink("/proc/" + pid + "/exe", ec) == path) found = pid_t(std::stol(pid));
    }
    ::closedir(dir);
    return found;
}

// CPU nanoseconds of every thread of `pid`.
int64_t cpu_ns(pid_t pid) {
    int64_t total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
        std::ifstream stat(task.path() / "schedstat");
        int64_t ns = 0;
        if (stat >> ns) total += ns;
    }
    return total;
}

void BM_PlayingOneNoteOutput(benchmark::State& state) {
    if (!server || !server->ready() || !tmux_available()) {
        state.SkipWithError("no JACK dummy server or no tmux");
        return;
    }
    const char* other = std::getenv("ZUN_BENCH_PROGRAM");
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zun-play-cost-" + std::to_string(::getpid()));
    const std::filesystem::path program = dir / "zun.mpu";
    const std::string error = copy_configured_program(
        other ? other : ZUN_MPU_PATH, program, [](ConfigImage& cfg) { cfg[cfg_output_ports] |= 0x01; });
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto term = std::make_unique<TmuxTerminal>(dir.string(), server->program_environment() + " ./zun.mpu");
    JackMidiClient listener("zun-play-cost-listener");
    WorkPageDriver ui(*term);
    const int top = 2, clock = 16, noteo = 40;
    if (!term->wait_for("QUIT") || !listener.ok() ||
        !listener.connect_when_there("Zunthesis:A", listener.in_name()) || !ui.place(U'♫', 1, clock, top) ||
        !ui.place(U'Ö', 1, noteo, top)) {
        state.SkipWithError("the program did not start or take its modules");
        return;
    }
    ui.wire({clock, ui.label_row(clock, top, U'=')}, {noteo, ui.label_row(noteo, top, U'♪')});
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const pid_t pid = process_of(std::filesystem::canonical(program));
    listener.clear_received();
    int64_t spent = 0, elapsed = 0;
    for (auto _ : state) {
        const int64_t c0 = cpu_ns(pid);
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(20));
        spent = cpu_ns(pid) - c0;
        elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0)
                      .count();
    }
    state.counters["cpu_percent"] = 100.0 * double(spent) / double(elapsed);
    state.counters["messages"] = double(listener.received().size());
    term->send_key("C-c");
    term.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlayingOneNoteOutput)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zun::test

int main(int argc, char** argv) { return zun::test::run_benchmarks_with_jack(argc, argv, zun::test::server); }
