#include "host/terminal_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using host::InputEvent;

class TerminalInputTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(pipe(fds_), 0); }
    void TearDown() override {
        for (int fd : fds_) {
            if (fd >= 0) close(fd);
        }
    }
    void send(const std::string& s) { ASSERT_EQ(write(fds_[1], s.data(), s.size()), ssize_t(s.size())); }
    void hang_up() {
        close(fds_[1]);
        fds_[1] = -1;
    }
    int fds_[2] = {-1, -1};
};

TEST_F(TerminalInputTest, ReadsWhatWaitsWithoutBlockingAndReportsAHangupOnce) {
    host::TerminalInput input(fds_[0]);
    EXPECT_TRUE(input.poll(0).empty());  // nothing waits: returns at once

    // More than one read's worth, ending in half a sequence.
    send(std::string(600, 'a') + "\x1b[");
    std::vector<InputEvent> events = input.poll(0);
    ASSERT_EQ(events.size(), 600u);
    EXPECT_EQ(events.back(), InputEvent::key_event(0x1E61));
    EXPECT_EQ(input.deadline_ns(), host::TerminalInputDecoder::kEscapeTimeoutNs);

    send("B");
    EXPECT_EQ(input.poll(1), (std::vector<InputEvent>{InputEvent::key_event(0x5000)}));

    hang_up();
    EXPECT_EQ(input.poll(2), (std::vector<InputEvent>{{InputEvent::Kind::kHangup}}));
    EXPECT_TRUE(input.closed());
    EXPECT_EQ(input.fd(), -1);
    EXPECT_TRUE(input.poll(3).empty());
}

// Told whether the descriptor is readable, the input reads only when it is; a full read is
// followed by another only while more waits.
TEST_F(TerminalInputTest, TakeReadsOnlyWhenToldTheDescriptorIsReadable) {
    host::TerminalInput input(fds_[0]);
    send("x\x1b");
    EXPECT_TRUE(input.take(0, false).empty());
    std::vector<InputEvent> events = input.take(0, true);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], InputEvent::key_event(0x2D78));
    // Not readable, yet the lone Esc runs out.
    EXPECT_EQ(input.take(host::TerminalInputDecoder::kEscapeTimeoutNs, false),
              (std::vector<InputEvent>{InputEvent::key_event(0x011B)}));

    send(std::string(512, 'a'));  // exactly one read's worth: the pipe must not be read again
    EXPECT_EQ(input.take(1, true).size(), 512u);
}

}  // namespace
