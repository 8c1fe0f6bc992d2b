// The MPU-401 build's MIDI layer through the emulated card and real host MIDI ports on a JACK
// server of the test's own, with a JACK client on the other end.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "support/jack_midi_client.h"
#include "support/jack_test_server.h"
#include "support/mpu_on_jack.h"

namespace zun::test {
namespace {

using namespace std::chrono_literals;
using Messages = std::vector<JackMidiClient::Message>;

// One server for all tests of a process: the JACK library keeps a server's shared memory
// mapped, so one process cannot meet a second server of the same name.
class MidiOverJack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (JackTestServer::installed()) server_ = new JackTestServer();
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        // The skip returns from SetUp, so a null server_ is not used below. The server's name is
        // set again for each test because one test points the variable at a server that does not
        // exist.
        if (!server_) GTEST_SKIP() << "jackd is not installed";
        ASSERT_TRUE(server_->ready()) << "the JACK dummy server did not start";
        ::setenv("JACK_DEFAULT_SERVER", server_->name().c_str(), 1);
    }

private:
    static inline JackTestServer* server_ = nullptr;
};

TEST_F(MidiOverJack, QueuedMessagesReachAClientOnTheirOutput) {
    MpuOnJack zun;
    ASSERT_TRUE(zun.host.card) << zun.error;
    JackMidiClient a("zun-test-a"), b("zun-test-b");
    ASSERT_TRUE(zun.open_heard_by(a));
    ASSERT_TRUE(b.ok());
    ASSERT_TRUE(b.connect("Zunthesis:B", b.in_name()));

    zun.layer.out_port_select = 0x00;
    for (uint8_t v :
         std::initializer_list<uint8_t>{0x90, 0x3C, 0x64, 0xB0, 0x07, 0x50, 0xF0, 0x7D, 0x01, 0x02, 0xF7})
        zun.layer.midi_queue_byte(v);
    zun.layer.out_port_select = 0x10;
    for (uint8_t v : std::initializer_list<uint8_t>{0xC1, 0x05}) zun.layer.midi_queue_byte(v);
    zun.pump_out();

    EXPECT_EQ(a.wait_for(3, 3s),
              (Messages{{0x90, 0x3C, 0x64}, {0xB0, 0x07, 0x50}, {0xF0, 0x7D, 0x01, 0x02, 0xF7}}));
    EXPECT_EQ(b.wait_for(1, 3s), (Messages{{0xC1, 0x05}}));
    EXPECT_EQ(zun.host.ports->failed_sends(), 0u);
}

TEST_F(MidiOverJack, BytesSentToTheInputArriveInTheReceivedState) {
    MpuOnJack zun;
    ASSERT_TRUE(zun.host.card) << zun.error;
    ASSERT_EQ(zun.layer.midi_open(), 0);
    zun.received.sysex_rx_enable = 1;
    zun.received.sysex_rx_pointer = 0x0200;
    JackMidiClient sender("zun-test-sender");
    ASSERT_TRUE(sender.ok());
    ASSERT_TRUE(sender.connect(sender.out_name(), "Zunthesis:in"));

    sender.send({0xC3, 0x11});
    sender.send({0xB2, 0x0A, 0x40});
    sender.send({0xF8});
    sender.send({0xF0, 0x7D, 0x05, 0xF7});
    const auto end = std::chrono::steady_clock::now() + 3s;
    while (zun.received.sysex_rx_pointer < 0x0204 && std::chrono::steady_clock::now() < end)
        zun.machine.wait_for_event();

    EXPECT_EQ(zun.received.rx_program_table[3], 0x11);
    EXPECT_EQ(zun.received.rx_controller_table[0x0A * 16 + 2], 0x40);
    EXPECT_EQ(zun.received.rx_realtime_counts[kRxClock], 1);
    ASSERT_EQ(zun.received.sysex_rx_pointer, 0x0204);
    EXPECT_EQ(zun.memory_b.u8(0x0200), 0xF0);
    EXPECT_EQ(zun.memory_b.u8(0x0203), 0xF7);
}

TEST_F(MidiOverJack, PortsThatCannotOpenLeaveNoCardAndOpenFails) {
    ::setenv("ZUN_MIDI_API", "jack", 1);
    ::setenv("JACK_DEFAULT_SERVER", "zun-test-no-such-server", 1);
    // The constructor opens the ports, so the false server name has to be in the environment by
    // now. It replaces the name that SetUp put there.
    MpuOnJack zun;
    EXPECT_FALSE(zun.host.card);
    EXPECT_FALSE(zun.error.empty());
    // With no card, opening reports FFFFh, where the other tests expect 0.
    EXPECT_EQ(zun.layer.midi_open(), 0xFFFF);
}

}  // namespace
}  // namespace zun::test
