// Music made in a real terminal and heard on a JACK server of the test's own: a note output
// played and re-tuned by value drags, an autoprogrammed value kept per page, and a small
// patch of alpha, a clock, a counter, a random module and a note output playing at alpha's
// tempo, held and released by System Hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <thread>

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

// Timer ticks per second of the fast system timer.
constexpr double kTickHz = 1193182.0 / 2047.0;

struct Note {
    Message bytes;
    int64_t at_ns;
    bool on() const { return (bytes[0] & 0xF0) == 0x90; }
    int key() const { return bytes[1]; }
};

class MusicInTerminal : public ProgramOnJack {
protected:
    void SetUp() override {
        // MIDI output on, as the setup utility would leave it.
        copy_program(ZUN_MPU_PATH, "zun.mpu", [this](ConfigImage& cfg) {
            cfg[cfg_output_ports] |= 0x01;
            channel_offset = cfg[cfg_channel_offset];
        });
        if (IsSkipped() || HasFatalFailure()) return;
        term = std::make_unique<TmuxTerminal>(dir.string(), server_->program_environment() + " ./zun.mpu");
        ASSERT_TRUE(term->wait_for("QUIT")) << screen_text();
        listener = std::make_unique<JackMidiClient>("zun-music-listener");
        ASSERT_TRUE(listener->ok());
        ASSERT_TRUE(listener->connect_when_there("Zunthesis:A", listener->in_name()))
            << "the program's output A never appeared on the JACK server";
        ui = std::make_unique<WorkPageDriver>(*term);
    }
    void TearDown() override {
        ui.reset();
        term.reset();  // ends the program before its listener goes
        listener.reset();
        std::filesystem::remove_all(dir);
    }

    std::string screen_text() const { return term ? term->tmux("capture-pane -p -t 0") : std::string(); }

    // Note On and Note Off messages received since the last clear, with their times.
    std::vector<Note> notes() const {
        const std::vector<Message> got = listener->received();
        const std::vector<int64_t> at = listener->arrival_ns();
        std::vector<Note> out;
        for (size_t i = 0; i < got.size() && i < at.size(); ++i)
            if (got[i].size() == 3 && (got[i][0] & 0xE0) == 0x80) out.push_back({got[i], at[i]});
        return out;
    }
    std::vector<Note> note_ons() const {
        std::vector<Note> out;
        for (const Note& n : notes())
            if (n.on()) out.push_back(n);
        return out;
    }
    // Waits until `count` notes (On and Off) have arrived or the time is up.
    std::vector<Note> wait_notes(size_t count, std::chrono::milliseconds limit) const {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (notes().size() < count && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(5ms);
        return notes();
    }
    // Mean spacing of the Note Ons heard over `span`, in seconds.
    double mean_spacing(std::chrono::milliseconds span, size_t* count) {
        listener->clear_received();
        std::this_thread::sleep_for(span);
        const std::vector<Note> ons = note_ons();
        *count = ons.size();
        if (ons.size() < 2) return 0;
        return double(ons.back().at_ns - ons.front().at_ns) / 1e9 / double(ons.size() - 1);
    }
    std::string dump(const std::vector<Note>& list) const {
        std::string s;
        char buf[32];
        for (const Note& n : list) {
            std::snprintf(buf, sizeof buf, "%02X %02X %02X @%lldms; ", n.bytes[0], n.bytes[1], n.bytes[2],
                          static_cast<long long>(n.at_ns / 1000000));
            s += buf;
        }
        return s;
    }

    uint8_t channel_offset = 0;
    std::unique_ptr<TmuxTerminal> term;
    std::unique_ptr<JackMidiClient> listener;
    std::unique_ptr<WorkPageDriver> ui;
};

TEST_F(MusicInTerminal, NoteOutputPlaysItsDraggedNoteAndValuesFollowTheirPage) {
    const int nx = 45, ny = 2;  // noteo's glyph on page 1
    ASSERT_TRUE(ui->place(U'Ö', 1, nx, ny)) << screen_text();
    const int note_row = ui->label_row(nx, ny, U'≡');
    const int velocity_row = ui->label_row(nx, ny, U'♪');
    ASSERT_EQ(velocity_row, note_row + 1) << screen_text();
    const uint8_t status_on =
        uint8_t(0x90 | (channel_offset & 0x0F));  // instance 0's channel 0 plus the offset

    // Held by HLT while the inputs are dragged, so the slot starts with both values at once.
    const CellPos hlt = [&] {
        for (int r = 0; r < 25; ++r)
            if (ascii(ui->cells_at(r, 0, 3)) == "HLT") return CellPos{0, r};
        return CellPos{};
    }();
    ASSERT_TRUE(hlt.found()) << screen_text();
    term->click(hlt.column, hlt.row);
    const std::optional<int> note = ui->drag(nx, note_row, 6);
    const std::optional<int> velocity = ui->drag(nx, velocity_row, 20);
    ASSERT_TRUE(note && velocity) << screen_text();
    ASSERT_GT(*note, 0);
    ASSERT_GT(*velocity, 0);
    listener->clear_received();
    term->click(hlt.column, hlt.row);       // release: the slot starts
    const int key = (*note + 0x30) & 0x7F;  // plus the default autoprogrammed transpose
    const int sent_velocity = *velocity & 0x80 ? 0x7F : *velocity;
    std::vector<Note> heard = wait_notes(1, 3s);
    ASSERT_EQ(heard.size(), 1u) << screen_text();
    EXPECT_EQ(heard[0].bytes, (Message{status_on, uint8_t(key), uint8_t(sent_velocity)})) << dump(heard);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(notes().size(), 1u) << "a held velocity sends nothing more: " << dump(notes());

    // A new note while sounding: each change is the old note's Note Off, then the new Note On.
    listener->clear_received();
    const std::optional<int> new_note = ui->drag(nx, note_row, 3);
    ASSERT_TRUE(new_note);
    ASSERT_NE(*new_note, *note);
    const int new_key = (*new_note + 0x30) & 0x7F;
    std::this_thread::sleep_for(300ms);
    heard = notes();
    ASSERT_GE(heard.size(), 2u) << dump(heard);
    ASSERT_EQ(heard.size() % 2, 0u) << dump(heard);
    int sounding = key;
    for (size_t i = 0; i < heard.size(); i += 2) {
        EXPECT_EQ(heard[i].bytes, (Message{uint8_t(status_on & 0xEF), uint8_t(sounding), 0})) << dump(heard);
        EXPECT_EQ(heard[i + 1].bytes[0], status_on) << dump(heard);
        EXPECT_NE(heard[i + 1].key(), sounding) << dump(heard);
        EXPECT_EQ(heard[i + 1].bytes[2], sent_velocity) << dump(heard);
        sounding = heard[i + 1].key();
    }
    EXPECT_EQ(sounding, new_key) << dump(heard);

    // An autoprogrammed value set on index 00 is gone on index 01 and back on 00.
    const int px = 55, py = 2;
    ASSERT_TRUE(ui->place(U'A', 1, px, py)) << screen_text();
    const int value_row = ui->label_row(px, py, U'#');
    ASSERT_GT(value_row, py) << screen_text();
    const std::optional<int> value = ui->drag(px, value_row, 10);
    ASSERT_TRUE(value);
    ASSERT_GT(*value, 0);
    const std::u32string shown = ui->cells_at(value_row, px, 2);
    const CellPos up = ui->find_in_row(0, U"▲00▼", 12);
    ASSERT_TRUE(up.found()) << screen_text();
    term->click(up.column, 0);
    EXPECT_EQ(ui->wait_cells(0, up.column + 1, U"01"), U"01") << screen_text();
    EXPECT_EQ(ui->wait_cells(value_row, px, U"00"), U"00") << screen_text();
    term->click(up.column + 3, 0);  // the down arrow
    EXPECT_EQ(ui->wait_cells(0, up.column + 1, U"00"), U"00") << screen_text();
    EXPECT_EQ(ui->wait_cells(value_row, px, shown), shown) << screen_text();
    // So does the module's output.
    const int output_row = ui->label_row(px, py, U'←');
    ASSERT_GT(output_row, py) << screen_text();
    EXPECT_EQ(ui->wait_cells(output_row, px, shown), shown) << screen_text();

    term->send_key("C-c");
    EXPECT_EQ(term->wait_exit(), 0);
}

// The notes of the patch: Note On, then its Note Off, one pair per clock beat; the counter
// steps by one per beat and the random module adds one of its intervals 0, 4, 7 or 12.
// Returns every count the counter may have shown at the first beat heard.
std::vector<int> expect_counted_pairs(const std::vector<Note>& heard, uint8_t on, const std::string& what) {
    std::vector<int> offsets;  // note - 30h - beat number, modulo 128
    int beat = 0;
    for (size_t i = 0; i < heard.size(); ++i) {
        if (!heard[i].on()) continue;
        EXPECT_EQ(heard[i].bytes[0], on) << what;
        EXPECT_EQ(heard[i].bytes[2], 0x3F) << what;  // the clock's velocity
        if (i + 1 < heard.size()) {
            EXPECT_EQ(heard[i + 1].bytes, (Message{uint8_t(on & 0xEF), heard[i].bytes[1], 0})) << what;
        }
        offsets.push_back((heard[i].key() - 0x30 - beat++ + 256) & 0x7F);
    }
    EXPECT_GT(std::set<int>(offsets.begin(), offsets.end()).size(), 1u)
        << "the random intervals never changed: " << what;
    std::vector<int> bases;
    for (int b = 0; b < 128; ++b)
        if (std::all_of(offsets.begin(), offsets.end(), [b](int d) {
                const int i = (d - b + 128) & 0x7F;
                return i == 0 || i == 4 || i == 7 || i == 12;
            }))
            bases.push_back(b);
    EXPECT_FALSE(bases.empty()) << "not a counter plus random intervals: " << what;
    return bases;
}

TEST_F(MusicInTerminal, PatchPlaysAtAlphasTempoAndSystemHoldRestartsIt) {
    struct Placed {
        char32_t glyph;
        int column;
    };
    const int top = 2;
    const Placed alpha{U'α', 60}, clock{U'♫', 16}, counter{U'I', 22}, random{U'å', 28}, noteo{U'Ö', 40};
    for (const Placed& m : {alpha, clock, counter, random, noteo})  // placed in calculation order
        ASSERT_TRUE(ui->place(m.glyph, 1, m.column, top)) << ascii(std::u32string(1, m.glyph)) << "\n"
                                                          << screen_text();

    const auto row = [&](const Placed& m, char32_t label, int nth = 1) {
        const int r = ui->label_row(m.column, top, label, nth);
        EXPECT_GT(r, top) << "no label " << uint32_t(label) << " under " << uint32_t(m.glyph);
        return CellPos{m.column, r};
    };
    const CellPos clock_out = row(clock, U'=');
    const CellPos counter_out = row(counter, U'←');
    const CellPos random_out = row(random, U'=');
    // clang-format off
    const std::vector<std::pair<CellPos, CellPos>> wires = {
        {clock_out, row(counter, U'♥')},   {clock_out, row(random, U'♥')},
        {counter_out, row(noteo, U'≡')},   {random_out, row(noteo, U't')},
        {clock_out, row(noteo, U'♪')},
    };
    // clang-format on
    for (const auto& [from, to] : wires) {
        ui->wire(from, to);
        const std::u32string label = ui->cells_at(top, from.column, 2);  // glyph, instance
        EXPECT_EQ(ui->wait_cells(to.row, to.column, label), label) << screen_text();
    }
    const uint8_t on = uint8_t(0x90 | (channel_offset & 0x0F));

    // Tempo 120 (78h): 12 cycles per beat of 1456 / 120 = 12 ticks each.
    const CellPos tempo = row(alpha, U'♦');
    ASSERT_EQ(ui->cells_at(tempo.row, tempo.column, 2), U"78") << screen_text();
    size_t count = 0;
    const double at_120 = mean_spacing(3500ms, &count);
    const std::vector<Note> heard_120 = notes();
    ASSERT_GE(count, 8u) << dump(heard_120) << screen_text();
    const double want_120 = 12.0 * (1456 / 120) / kTickHz;
    EXPECT_NEAR(at_120, want_120, 0.15 * want_120) << dump(heard_120);
    expect_counted_pairs(heard_120, on, dump(heard_120));

    // A slower tempo dragged on alpha spaces the notes further apart.
    const std::optional<int> slower = ui->drag(tempo.column, tempo.row, -25);
    ASSERT_TRUE(slower) << screen_text();
    ASSERT_LT(*slower, 0x60);
    ASSERT_GT(*slower, 6);
    const double at_slower = mean_spacing(4000ms, &count);
    const std::vector<Note> heard_slower = notes();
    ASSERT_GE(count, 5u) << dump(heard_slower);
    const double want_slower = 12.0 * (1456 / *slower) / kTickHz;
    EXPECT_NEAR(at_slower, want_slower, 0.15 * want_slower)
        << "tempo " << *slower << ": " << dump(heard_slower);
    EXPECT_GT(at_slower, 1.2 * at_120);
    expect_counted_pairs(heard_slower, on, dump(heard_slower));

    // System Hold: the sounding note stops and nothing more plays.
    const CellPos hold = row(alpha, U'√');
    const std::optional<int> held = ui->drag(hold.column, hold.row, 4);
    ASSERT_TRUE(held && *held > 0) << screen_text();
    std::this_thread::sleep_for(200ms);
    listener->clear_received();
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(note_ons().empty()) << "played while held: " << dump(notes());

    // Released, it starts at measure 1 with the counter counting from 0 again: its first step
    // is 1, or 0 when the hold began while the clock was on (the counter's edge flag stays
    // set through the hold, so the first beat after it is no edge).
    listener->clear_received();
    const std::optional<int> released = ui->drag(hold.column, hold.row, -20);
    ASSERT_EQ(released, 0) << screen_text();
    const int64_t release_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count();
    EXPECT_EQ(ui->wait_cells(8, 0, U"001", 1s), U"001") << screen_text();
    const std::vector<Note> after = wait_notes(8, std::chrono::milliseconds(int(5 * want_slower * 1000)));
    const std::vector<Note> ons = note_ons();
    ASSERT_GE(ons.size(), 3u) << "after the release: " << dump(after) << screen_text();
    EXPECT_LT(ons.front().at_ns - release_ns, int64_t(want_slower * 1e9)) << dump(after);
    const std::vector<int> bases = expect_counted_pairs(after, on, dump(after));
    EXPECT_TRUE(std::find(bases.begin(), bases.end(), 0) != bases.end() ||
                std::find(bases.begin(), bases.end(), 1) != bases.end())
        << "the counter did not start again: " << dump(after);

    term->send_key("C-c");
    EXPECT_EQ(term->wait_exit(), 0);
}

}  // namespace
}  // namespace zun::test
