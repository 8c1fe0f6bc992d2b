#pragma once
// A MIDI layer for tests: records what is queued, to which port, and every pump.

#include <cstdint>
#include <vector>

#include "shared/midi_layer.h"

namespace zun::test {

struct QueuedByte {
    int port;  // -1 = queued to all ports
    uint8_t value;
    friend bool operator==(const QueuedByte&, const QueuedByte&) = default;
};

// A byte sent past the queues, with the number of flushes before it.
struct SentNow {
    int flushes_before;
    uint8_t value;
};

class RecordingMidi final : public MidiLayer {
public:
    uint16_t midi_open() override { return 0; }
    void midi_close() override { ++closes; }
    void midi_queue_byte(uint8_t b) override { queued.push_back({out_port_select, b}); }
    void midi_queue_all(uint8_t b) override { queued.push_back({-1, b}); }
    void midi_pump() override { ++pumps; }
    void midi_flush() override { ++flushes; }
    void midi_send_now(uint8_t b) override { sent_now.push_back({flushes, b}); }
    uint8_t midi_busy() override { return 0; }
    void midi_all_notes_off() override { ++notes_off; }
    bool midi_output_pending() const override { return false; }
    uint8_t unsent_counts_ored() const override { return queue_fill; }
    uint8_t port_select_bits() const override { return port_bits; }

    std::vector<QueuedByte> queued;
    std::vector<SentNow> sent_now;
    int pumps = 0;
    int flushes = 0;
    int notes_off = 0;
    int closes = 0;
    uint8_t queue_fill = 0;    // what unsent_counts_ored reports
    uint8_t port_bits = 0x10;  // what port_select_bits reports: the MPU-401 build's
};

}  // namespace zun::test
