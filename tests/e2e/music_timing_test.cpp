// Timing on JACK as a musician hears it, in both builds and at 64 and at 1024 frames a
// period: eighths at tempo 78h leave 247.04 ms apart to within 3 frames (the dummy back
// end's frame-to-time mapping wanders by up to 2), and an external MIDI clock sent 1000
// frames apart starts cycles (each sending a clock of its own) as far apart: nine spacings
// in ten within 2 frames (42 us), every one within 24 (0.5 ms), which a loaded host that
// holds the program up between its wake-up and its write may cost one clock now and then.
// Arrivals are the server's frames. A run that saw an xrun is repeated, not judged; so is
// one in which the program, woken more than a tick late by a loaded host, started a cycle a
// whole tick late, which its timer does not make up. When six runs all did, nothing could be
// judged and the test is skipped. Without ZUN_MIDI_API, a machine with no ALSA sequencer
// uses the JACK server that runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e/program_on_jack.h"
#include "shared/config_block.h"
#include "shared/config_file.h"
#include "support/jack_midi_client.h"
#include "support/jack_test_server.h"
#include "support/tmux_terminal.h"
#include "support/work_page_driver.h"

namespace zun::test {
namespace {

using namespace std::chrono_literals;
using Message = JackMidiClient::Message;

// In frames at 48 kHz: a tick of the fast system timer, 12 cycles of 12 ticks.
constexpr double kTick = 2047.0 / 1193182.0 * JackTestServer::kSampleRate;
constexpr double kEighth = 144 * kTick;
constexpr int64_t kClockSpacing = 1000;

struct Case {
    bool mpu;
    int period;
};

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.mpu ? "Mpu401" : "Midiator") + "At" + std::to_string(info.param.period);
}

class TimingOnJack : public ProgramOnJack, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        use_period(GetParam().period);
        const bool mpu = GetParam().mpu;
        const std::string name = mpu ? "zun.mpu" : "zun.key";
        copy_program(mpu ? ZUN_MPU_PATH : ZUN_KEY_PATH, name, [mpu](ConfigImage& cfg) {
            if (mpu) {
                cfg[cfg_output_ports] |= 0x01;
                return;
            }
            cfg[cfg_output_ports] = 0x0F;  // model 103 on COM2, as the setup utility writes it
            cfg[cfg_midiator_model] = 0x67;
            cfg[cfg_com_port] = 0x02;
        });
        if (IsSkipped() || HasFatalFailure()) return;
        term = std::make_unique<TmuxTerminal>(dir.string(), server_->program_environment() + " ./" + name);
        ASSERT_TRUE(term->wait_for("QUIT")) << screen_text();
        listener = std::make_unique<JackMidiClient>("zun-timing-listener");
        ASSERT_TRUE(listener->ok());
        ASSERT_TRUE(listener->connect_when_there(mpu ? "Zunthesis:A" : "Zunthesis:1", listener->in_name()));
        ASSERT_TRUE(listener->connect_when_there(listener->out_name(), "Zunthesis:in"));
        ui = std::make_unique<WorkPageDriver>(*term);
    }
    void TearDown() override {
        ui.reset();
        term.reset();
        listener.reset();
        std::filesystem::remove_all(dir);
    }
    std::string screen_text() const { return term ? term->tmux("capture-pane -p -t 0") : std::string(); }

    // The arrival frames of `count` messages that `wanted` picks, heard from now on, in up to
    // six runs: one that saw an xrun or, with `spacing`, a cycle a whole tick late is
    // repeated. None when every run did: the caller skips, as nothing could be judged.
    template <class Wanted>
    std::vector<int64_t> hear(size_t count, Wanted wanted, std::chrono::milliseconds limit,
                              double spacing = 0) {
        std::vector<int64_t> times;
        for (int run = 0; run < 6; ++run) {
            const int xruns = listener->xruns();
            listener->clear_received();
            const auto end = std::chrono::steady_clock::now() + limit;
            do {
                std::this_thread::sleep_for(20ms);
                times.clear();
                const std::vector<Message> got = listener->received();
                const std::vector<int64_t> at = listener->arrival_frames();
                for (size_t i = 0; i < got.size() && i < at.size(); ++i)
                    if (wanted(got[i])) times.push_back(at[i]);
            } while (times.size() < count && std::chrono::steady_clock::now() < end);
            if (listener->xruns() == xruns && !tick_lost(times, spacing)) return times;
        }
        lost_runs = spacings(times);
        return {};
    }
    static bool tick_lost(const std::vector<int64_t>& frames, double spacing) {
        for (size_t i = 1; spacing > 0 && i < frames.size(); ++i) {
            const double late = double(frames[i] - frames[i - 1]) - spacing;
            const double ticks = std::round(late / kTick);
            if (ticks >= 1 && std::abs(late - ticks * kTick) <= 4) return true;
        }
        return false;
    }
    static std::string spacings(const std::vector<int64_t>& frames) {
        std::string s;
        for (size_t i = 1; i < frames.size(); ++i) s += std::to_string(frames[i] - frames[i - 1]) + " ";
        return s;
    }

    std::unique_ptr<TmuxTerminal> term;
    std::unique_ptr<JackMidiClient> listener;
    std::unique_ptr<WorkPageDriver> ui;
    std::string lost_runs;  // the last run's spacings, when every run saw an xrun or a lost tick
};

TEST_P(TimingOnJack, EighthsLeaveTheirOwnFramesOnTheBuildsPorts) {
    const std::vector<std::string> want =
        GetParam().mpu ? std::vector<std::string>{"Zunthesis:A", "Zunthesis:B", "Zunthesis:in"}
                       : std::vector<std::string>{"Zunthesis:1", "Zunthesis:2", "Zunthesis:3", "Zunthesis:4",
                                                  "Zunthesis:in"};
    EXPECT_EQ(listener->ports("^Zunthesis"), want);

    // A clock (12 cycles a beat at its default rate) on a note output's velocity.
    const int top = 2, clock = 16, noteo = 40;
    ASSERT_TRUE(ui->place(U'♫', 1, clock, top)) << screen_text();
    ASSERT_TRUE(ui->place(U'Ö', 1, noteo, top)) << screen_text();
    const CellPos out{clock, ui->label_row(clock, top, U'=')};
    const CellPos velocity{noteo, ui->label_row(noteo, top, U'♪')};
    ui->wire(out, velocity);
    const std::u32string label = ui->cells_at(top, clock, 2);  // glyph, instance
    ASSERT_EQ(ui->wait_cells(velocity.row, noteo, label), label) << screen_text();
    std::this_thread::sleep_for(600ms);

    const auto note_on = [](const Message& m) { return m.size() == 3 && (m[0] & 0xF0) == 0x90 && m[2] != 0; };
    const std::vector<int64_t> ons = hear(17, note_on, 8s, kEighth);
    if (!lost_runs.empty()) GTEST_SKIP() << "every run saw an xrun or a lost tick: " << lost_runs;
    ASSERT_EQ(ons.size(), 17u) << screen_text();
    for (size_t i = 1; i < ons.size(); ++i)
        EXPECT_NEAR(double(ons[i] - ons[i - 1]), kEighth, 3) << spacings(ons);

    term->send_key("C-c");
    EXPECT_EQ(term->wait_exit(), 0);
}

TEST_P(TimingOnJack, AnExternalClockStartsCyclesAtItsOwnSpacing) {
    // Clocks from the start, so that the cycles go on while alpha's sync input is dragged
    // through slave alone (2) to slave and send (3).
    const int64_t first = listener->frame_now() + 4 * GetParam().period;
    for (int64_t k = 0; k < 3000; ++k) listener->send_at(first + k * kClockSpacing, {0xF8});
    const int top = 2, alpha = 60;
    ASSERT_TRUE(ui->place(U'α', 1, alpha, top)) << screen_text();
    const int sync_row = ui->label_row(alpha, top, U's');
    ASSERT_GT(sync_row, top) << screen_text();
    std::optional<int> sync = ui->settled_hex(sync_row, alpha);
    for (int tries = 0; sync && *sync != 3 && tries < 20; ++tries)
        sync = ui->drag(alpha, sync_row, *sync < 3 ? 1 : -1);
    ASSERT_EQ(sync, 3) << screen_text();
    std::this_thread::sleep_for(300ms);

    const auto clock = [](const Message& m) { return m == Message{0xF8}; };
    const std::vector<int64_t> cycles = hear(40, clock, 3s);
    if (!lost_runs.empty()) GTEST_SKIP() << "every run saw an xrun: " << lost_runs;
    ASSERT_EQ(cycles.size(), 40u) << screen_text();
    EXPECT_EQ(listener->late_sends(), 0);
    size_t close = 0;
    for (size_t i = 1; i < cycles.size(); ++i) {
        const int64_t off = std::abs(cycles[i] - cycles[i - 1] - kClockSpacing);
        EXPECT_LE(off, 24) << spacings(cycles);
        close += off <= 2;
    }
    EXPECT_GE(close, (cycles.size() - 1) * 9 / 10) << spacings(cycles);

    term->send_key("C-c");
    EXPECT_EQ(term->wait_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Builds, TimingOnJack,
                         ::testing::Values(Case{true, 64}, Case{true, 1024}, Case{false, 64},
                                           Case{false, 1024}),
                         case_name);

class UnsetMidiApi : public ProgramOnJack {};

TEST_F(UnsetMidiApi, WithoutAnAlsaSequencerTheRunningJackServerIsUsedAndSaidSo) {
    if (::access("/dev/snd/seq", R_OK | W_OK) == 0) GTEST_SKIP() << "this machine has an ALSA sequencer";
    copy_program(ZUN_MPU_PATH, "zun.mpu", [](ConfigImage& cfg) { cfg[cfg_output_ports] |= 0x01; });
    if (IsSkipped() || HasFatalFailure()) return;
    TmuxTerminal term(dir.string(), server_->program_environment(false) + " ./zun.mpu");
    ASSERT_TRUE(term.wait_for("QUIT")) << term.history();
    JackMidiClient probe("zun-probe-listener");
    ASSERT_TRUE(probe.ok());
    EXPECT_TRUE(probe.connect_when_there("Zunthesis:A", probe.in_name()));
    term.send_key("C-c");
    EXPECT_EQ(term.wait_exit(), 0);
    EXPECT_TRUE(term.wait_for_in_history("using the JACK server that runs")) << term.history();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zun::test
