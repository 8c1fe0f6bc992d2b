// The MIDIATOR build in a real terminal with the interface model on COM2 and its ports on a
// JACK server of the test's own: a note module whose channel input chooses output port 2
// plays on "Zunthesis:3", bytes sent to "Zunthesis:in" reach a MIDI input module, and a tty
// that does not exist ends the program at start.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "e2e/program_on_jack.h"
#include "shared/config_block.h"
#include "shared/config_file.h"
#include "support/jack_midi_client.h"
#include "support/tmux_terminal.h"
#include "support/work_page_driver.h"

namespace zun::test {
namespace {

using namespace std::chrono_literals;
using Message = JackMidiClient::Message;

class MidiatorInTerminal : public ProgramOnJack {
protected:
    void SetUp() override {
        // As the setup utility writes it: outputs 0-3, model 103 on COM2.
        copy_program(ZUN_KEY_PATH, "zun.key", [this](ConfigImage& cfg) {
            cfg[cfg_output_ports] = 0x0F;
            cfg[cfg_midiator_model] = 0x67;
            cfg[cfg_com_port] = 0x02;
            channel_offset = cfg[cfg_channel_offset];
        });
    }
    void TearDown() override {
        ui.reset();
        term.reset();
        listener.reset();
        std::filesystem::remove_all(dir);
    }

    void start(const std::string& env = "") {
        term = std::make_unique<TmuxTerminal>(dir.string(),
                                              env + " " + server_->program_environment() + " ./zun.key");
        ui = std::make_unique<WorkPageDriver>(*term);
    }
    bool connect(const std::string& from, const std::string& to) {
        return listener->connect_when_there(from, to);
    }
    std::string screen_text() const { return term ? term->tmux("capture-pane -p -t 0") : std::string(); }
    CellPos hlt_button() const {
        for (int r = 0; r < 25; ++r)
            if (ascii(ui->cells_at(r, 0, 3)) == "HLT") return CellPos{0, r};
        return CellPos{};
    }
    // Drags the input at `row` until its value lies in [low, high]; the value, or nothing.
    std::optional<int> drag_into(int column, int row, int low, int high) const {
        std::optional<int> v = ui->settled_hex(row, column);
        for (int tries = 0; v && (*v < low || *v > high) && tries < 40; ++tries)
            v = ui->drag(column, row, *v < low ? std::max(1, (low - *v) / 4) : -std::max(1, (*v - high) / 4));
        return v && *v >= low && *v <= high ? v : std::nullopt;
    }

    uint8_t channel_offset = 0;
    std::unique_ptr<TmuxTerminal> term;
    std::unique_ptr<JackMidiClient> listener;
    std::unique_ptr<WorkPageDriver> ui;
};

TEST_F(MidiatorInTerminal, NoteOnPortTwoPlaysOnTheThirdOutputAndInputReachesProgin) {
    start();
    ASSERT_TRUE(term->wait_for("QUIT")) << screen_text();
    listener = std::make_unique<JackMidiClient>("zun-midiator-listener");
    ASSERT_TRUE(listener->ok());
    ASSERT_TRUE(connect("Zunthesis:3", listener->in_name())) << "no port 2 output on the server";
    ASSERT_TRUE(connect(listener->out_name(), "Zunthesis:in"));

    const int nx = 45, ny = 2;
    ASSERT_TRUE(ui->place(U'Ö', 1, nx, ny)) << screen_text();
    const int channel_row = ui->label_row(nx, ny, U'c');
    const int velocity_row = ui->label_row(nx, ny, U'♪');
    ASSERT_GT(channel_row, ny) << screen_text();
    const CellPos hlt = hlt_button();
    ASSERT_TRUE(hlt.found()) << screen_text();
    term->click(hlt.column, hlt.row);  // held while the inputs are set
    const std::optional<int> channel = drag_into(nx, channel_row, 0x20, 0x2F);
    ASSERT_TRUE(channel) << "channel input not moved into port 2's range\n" << screen_text();
    const std::optional<int> velocity = drag_into(nx, velocity_row, 0x10, 0x70);
    ASSERT_TRUE(velocity) << screen_text();
    listener->clear_received();
    term->click(hlt.column, hlt.row);

    const uint8_t status = uint8_t(0x90 | ((*channel + channel_offset) & 0x0F));
    const auto end = std::chrono::steady_clock::now() + 3s;
    std::vector<Message> got;
    while (got.empty() && std::chrono::steady_clock::now() < end) {
        for (const Message& m : listener->received())
            if (m.size() == 3 && (m[0] & 0xF0) == 0x90) got.push_back(m);
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_FALSE(got.empty()) << "no Note On on Zunthesis 3\n" << screen_text();
    EXPECT_EQ(got.front(), (Message{status, 0x30, uint8_t(*velocity)}));  // note 0 + the default transpose

    // A program change into the interface's input shows at progin (channel 0 by default).
    const int px = 60, py = 2;
    ASSERT_TRUE(ui->place(U'ÿ', 1, px, py)) << screen_text();
    const int out_row = ui->label_row(px, py, U'←');
    ASSERT_GT(out_row, py) << screen_text();
    listener->send({0xC0, 0x2A});
    EXPECT_EQ(ui->wait_cells(out_row, px, U"2A"), U"2A") << screen_text();
}

TEST_F(MidiatorInTerminal, ExitLeavesTheEnabledOutputsInTheProgramFile) {
    start();
    ASSERT_TRUE(term->wait_for("QUIT")) << screen_text();
    term->send_key("C-c");  // through the exit path, which closes the MIDI layer
    EXPECT_EQ(term->wait_exit(), 0) << screen_text();
    ConfigRead cfg = read_config_file(program);
    ASSERT_TRUE(cfg.ok()) << cfg.error;
    EXPECT_EQ(cfg.image[cfg_output_ports], 0x0F);
}

TEST_F(MidiatorInTerminal, MissingTtyShowsMidiDriverNotFoundAndExitsWithCodeTwo) {
    start("ZUN_COM2=" + (dir / "no-such-tty").string());
    ASSERT_TRUE(term->wait_for("MIDI Driver Not Found - ZUN will exit.  Press any key....")) << screen_text();
    term->send_key("x");
    EXPECT_EQ(term->wait_exit(), 2) << screen_text();
}

}  // namespace
}  // namespace zun::test
