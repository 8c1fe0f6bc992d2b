// Start-up's steps below the screen and the exit, with a screen that records what it is asked.
#include "engine/start_up.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "shared/config_block.h"
#include "shared/program_exit.h"

namespace zun::test {
namespace {

// Runs the page steps and then the device steps against callbacks that log into `calls` and
// `messages`, so a test can check the order of requests as well as the state left behind. The
// select_page callback also moves the program's current page, which later steps and checks can
// read. A ProgramExit ends up as the return value of start(), while a StartUpError passes through
// to the test. Both logs grow for the whole test, so a test interested in one later step has to
// clear them first.
class StartUp : public EngineTest {
protected:
    StartUp() {
        // The lambda keeps only the name's pointer, so a name has to outlive the screen and its
        // copies; string literals do.
        auto rec = [this](const char* name) { return [this, name](Program&) { calls.push_back(name); }; };
        screen.select_page = [this](Program& p, uint8_t page) {
            calls.push_back("select_page " + std::to_string(page));
            p.state.previous_page = p.state.current_page;
            p.state.current_page = page;
        };
        screen.clear_page = rec("clear_page");
        screen.clear_page_normal = rec("clear_page_normal");
        screen.pointer_hide = rec("pointer_hide");
        // Reads the flag when called, not when the screen is filled, so a test can still turn the
        // mouse off before start().
        screen.pointer_init = [this](Program&) { return mouse_present; };
        screen.show_error_wait_key = [this](Program&, std::string_view m) { messages.emplace_back(m); };
    }
    // Gives -1 when both steps return, which keeps a normal finish apart from an exit with code 0.
    int start() {
        try {
            start_up_pages(program, screen);
            start_up_devices(program, screen);
        } catch (const ProgramExit& e) {
            return e.code;
        }
        return -1;
    }
    int count(const std::string& call) { return int(std::count(calls.begin(), calls.end(), call)); }

    StartUpScreen screen;
    bool mouse_present = true;
    std::vector<std::string> calls;
    std::vector<std::string> messages;
};

TEST_F(StartUp, ClearsEveryPageAndLeavesPageZeroSelected) {
    EXPECT_EQ(start(), -1);
    // Whole entries are compared, so "clear_page_normal" does not add to this count.
    EXPECT_EQ(count("clear_page"), 8);
    EXPECT_EQ(count("select_page 7"), 1);
    EXPECT_EQ(calls.back(), "select_page 0");
    EXPECT_EQ(program.timer.timer_installed, 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(StartUp, CgaSettingPreparesPagesZeroToThree) {
    // The last page is inclusive: with 3, page 3 is selected once and page 4 not at all.
    ConfigBlock(program.ds).set_u16(cfg_last_page, 3);
    start();
    EXPECT_EQ(count("select_page 3"), 1);
    EXPECT_EQ(count("select_page 4"), 0);
}

TEST_F(StartUp, AnUnfilledScreenEntryIsAStartUpErrorBeforeAnythingHappens) {
    using Entry = void (*)(StartUpScreen&);
    const std::pair<const char*, Entry> entries[] = {
        {"select_page", [](StartUpScreen& s) { s.select_page = nullptr; }},
        {"clear_page", [](StartUpScreen& s) { s.clear_page = nullptr; }},
        {"clear_page_normal", [](StartUpScreen& s) { s.clear_page_normal = nullptr; }},
        {"pointer_init", [](StartUpScreen& s) { s.pointer_init = nullptr; }},
        {"pointer_hide", [](StartUpScreen& s) { s.pointer_hide = nullptr; }},
        {"show_error_wait_key", [](StartUpScreen& s) { s.show_error_wait_key = nullptr; }},
    };
    // Interrupt 24h is the DOS critical-error handler. Its vector is read before the loop, so an
    // unchanged value shows that start-up stopped before hooking it.
    const pc::FarPtr critical_error = program.machine.vector(0x24);
    for (const auto& [name, unfill] : entries) {
        // A new copy in each round leaves exactly one entry empty.
        StartUpScreen partial = screen;
        unfill(partial);
        calls.clear();
        try {
            start_up_pages(program, partial);
            // Does not end the test, so the remaining entries are still tried.
            ADD_FAILURE() << name << ": start-up went on";
        } catch (const StartUpError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
        EXPECT_TRUE(calls.empty()) << name;
        EXPECT_EQ(program.machine.vector(0x24), critical_error) << name;
    }
}

TEST_F(StartUp, MidiIsOpenedOnlyWithOutputPortsAndAFailureExits) {
    struct Opening final : MidiLayer {
        uint16_t result = 0;
        int opens = 0, closes = 0;
        // The comma counts the call first and then returns `result`, so a failing open is counted
        // too.
        uint16_t midi_open() override { return ++opens, result; }
        void midi_close() override { ++closes; }
        void midi_queue_byte(uint8_t) override {}
        void midi_queue_all(uint8_t) override {}
        void midi_pump() override {}
        void midi_flush() override {}
        void midi_send_now(uint8_t) override {}
        uint8_t midi_busy() override { return 0; }
        void midi_all_notes_off() override {}
        bool midi_output_pending() const override { return false; }
        uint8_t port_select_bits() const override { return 0x10; }
    };
    auto layer = std::make_unique<Opening>();
    // Taken before the pointer is moved; the object stays where it is, so the reference holds
    // while the program keeps this layer.
    Opening& m = *layer;
    program.midi_layer = std::move(layer);
    EXPECT_EQ(start(), -1);
    EXPECT_EQ(m.opens, 0);  // no output ports configured

    ConfigBlock(program.ds).set_u8(cfg_output_ports, 1);
    m.result = 0xFFFF;
    // The first start installed the timer. Without this removal the flag would still be 1 and the
    // check below could not tell which run set it.
    timer_remove(program);
    EXPECT_EQ(start(), kExitNoMidiDriver);
    EXPECT_EQ(m.opens, 1);
    EXPECT_EQ(messages, std::vector<std::string>{std::string(kMidiDriverNotFound)});
    EXPECT_EQ(program.timer.timer_installed, 0);  // it failed before the timer
    // The count covers both runs: the open that failed is still followed by one close.
    EXPECT_EQ(m.closes, 1);
}

TEST_F(StartUp, NoMouseDriverShowsItsMessageAndExitsWithTheTimerRemoved) {
    mouse_present = false;
    // Read before start-up so the comparison below shows that the old handler is back, not just
    // that the flag is cleared.
    const pc::FarPtr bios_timer = program.machine.vector(8);
    EXPECT_EQ(start(), kExitNoMouseDriver);
    EXPECT_EQ(messages, std::vector<std::string>{std::string(kMouseDriverNotFound)});
    EXPECT_EQ(program.timer.timer_installed, 0);
    EXPECT_EQ(program.machine.vector(8), bios_timer);
    EXPECT_EQ(calls.back(), "clear_page_normal");
    EXPECT_EQ(calls[calls.size() - 2], "select_page 0");
}

TEST_F(StartUp, ExitRestoresTheTimerAndEndsWithCodeZero) {
    start();
    calls.clear();
    try {
        hide_mouse_and_exit(program, screen);
        // Reached only if the exit returns, since it has to leave by throwing.
        FAIL();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    // An exact list, possible because start-up's own calls were cleared: the pointer goes first,
    // and page 0 is selected before the clear.
    EXPECT_EQ(calls, (std::vector<std::string>{"pointer_hide", "select_page 0", "clear_page_normal"}));
    EXPECT_EQ(program.timer.timer_installed, 0);
    EXPECT_EQ(program.state.current_page, 0);
}

}  // namespace
}  // namespace zun::test
