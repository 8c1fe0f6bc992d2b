#include "host/jack_messages.h"

#include <jack/jack.h>

#include "error_log_fixture.h"

namespace host::test {
namespace {

using JackMessages = StandardErrorTest;

// By default libjack prints information on standard output, the terminal's screen.
TEST_F(JackMessages, ErrorsAndInformationBothGoToStandardError) {
    route_jack_messages();
    ASSERT_NE(jack_error_callback, nullptr);
    ASSERT_NE(jack_info_callback, nullptr);
    jack_error_callback("JACK server is not running or cannot be started");
    jack_info_callback("jack_client_thread zombified - exiting from JACK");
    EXPECT_EQ(terminal(),
              "JACK server is not running or cannot be started\njack_client_thread zombified - exiting from "
              "JACK\n");
}

}  // namespace
}  // namespace host::test
