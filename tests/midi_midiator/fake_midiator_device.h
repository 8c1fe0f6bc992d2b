#pragma once
// A device layer for the binding's tests: records every call and every byte sent, with a
// busy flag and received bytes set by the test. Its bounded wait gives up after a fixed
// number of tests, as the real layer does after its bound. It knows no time and frees the
// device at every test of a wait, so how long a wait behind other queues lasts is shown on
// the whole stack instead (midiator_full_queue_test.cpp).

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "midi_midiator/midiator_device_layer.h"

namespace zun::test {

struct SentByte {
    uint8_t port;
    uint8_t value;
    friend bool operator==(const SentByte&, const SentByte&) = default;
};

class FakeMidiatorDevice final : public MidiatorDeviceLayer {
public:
    static constexpr int kWaitTests = 100;

    uint8_t midiator_select_com(uint8_t n) override {
        calls.push_back("select_com " + std::to_string(n));
        return n == 1 ? 1 : 2;
    }
    void midiator_set_timing(uint8_t delay, uint8_t line) override {
        calls.push_back("set_timing " + std::to_string(delay) + " " + std::to_string(line));
    }
    uint8_t midiator_set_model(uint8_t model) override {
        calls.push_back("set_model " + std::to_string(model));
        return 0x67;
    }
    const MidiatorState* midiator_open() override {
        calls.push_back("open");
        return port_present ? &state : nullptr;
    }
    void midiator_delay(uint8_t n) override { calls.push_back("delay " + std::to_string(n)); }
    void midiator_start() override { calls.push_back("start"); }
    void midiator_close() override { calls.push_back("close"); }
    uint16_t midiator_get_byte() override {
        ++polls;
        if (received.empty()) return 0;
        const uint8_t b = received.front();
        received.pop_front();
        return uint16_t(0x8000 | b);
    }
    uint8_t midiator_busy() override {
        ++busy_asks;
        return busy || stuck ? 0x01 : 0x00;
    }
    uint16_t midiator_send(uint8_t port, uint8_t b) override {
        if (busy || stuck) return kSendTimedOut;
        sent.push_back({port, b});
        if (busy_after_each_send) busy = true;
        return uint16_t(b * 257);
    }
    bool wait_until(const std::function<bool()>& done) override {
        ++waits;
        for (int i = 0; i < kWaitTests; ++i) {
            if (!stuck) busy = false;  // the interrupt saw the byte leave
            if (done()) return true;
        }
        return false;
    }

    std::vector<uint8_t> sent_to(uint8_t port) const {
        std::vector<uint8_t> out;
        for (const SentByte& s : sent)
            if (s.port == port) out.push_back(s.value);
        return out;
    }

    bool port_present = true;
    bool busy = false;
    bool busy_after_each_send = false;  // busy until the next wait test, as a real byte is
    bool stuck = false;                 // busy for good, past every bound
    std::deque<uint8_t> received;
    std::vector<std::string> calls;
    std::vector<SentByte> sent;
    int polls = 0;
    int busy_asks = 0;
    int waits = 0;
    MidiatorState state;
};

}  // namespace zun::test
