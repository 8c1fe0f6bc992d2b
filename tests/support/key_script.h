#pragma once
// Keys fed to the BIOS one at a time as a program waits for them. A wait after the last key
// throws, so a test whose program asks for more than the script holds fails instead of
// hanging.

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

#include "pc/bios_keyboard.h"
#include "pc/machine.h"

namespace pc_test {

struct RanOutOfKeys : std::runtime_error {
    RanOutOfKeys() : std::runtime_error("the program waited for a key after the script ended") {}
};

class KeyScript {
public:
    // `at_wait` runs at every wait for a key, before the next key is given.
    KeyScript(pc::Machine& machine, pc::BiosKeyboard& keyboard, std::function<void()> at_wait = {})
        : keyboard_(keyboard), at_wait_(std::move(at_wait)) {
        feeder_ = machine.add_poll_hook([this] {
            if (keyboard_.pending() > 0) return;
            if (at_wait_) at_wait_();
            if (keys_.empty()) throw RanOutOfKeys();
            keyboard_.push_key(keys_.front());
            keys_.pop_front();
        });
    }
    // Plain characters as the BIOS gives them, scan code 0.
    void type(const std::string& keys) {
        for (char c : keys) keys_.push_back(uint8_t(c));
    }
    void press(uint16_t bios_code) { keys_.push_back(bios_code); }
    // Stops feeding: before the machine goes.
    void stop() { feeder_.reset(); }

private:
    pc::BiosKeyboard& keyboard_;
    std::function<void()> at_wait_;
    std::deque<uint16_t> keys_;
    pc::Registration feeder_;
};

}  // namespace pc_test
