#pragma once
// The MIDI layer that both builds of the main program implement.

#include <cstdint>

namespace zun {

class MidiLayer {
public:
    virtual ~MidiLayer() = default;

    // 0 = open, FFFFh = failed; a second call does nothing.
    virtual uint16_t midi_open() = 0;
    // Gives the interface back if it was opened.
    virtual void midi_close() = 0;
    // Appends a byte to the queue of the port chosen by out_port_select.
    virtual void midi_queue_byte(uint8_t b) = 0;
    // Appends a byte to every queue, whatever the enabled ports.
    virtual void midi_queue_all(uint8_t b) = 0;
    // Moves at most one byte per queue to the interface without waiting.
    virtual void midi_pump() = 0;
    // Pumps until every queue is empty, then resets the queues.
    virtual void midi_flush() = 0;
    // Sends a byte to output port 0 past the queues, waiting a bounded time.
    virtual void midi_send_now(uint8_t b) = 0;
    // Non-zero while the interface cannot take a byte.
    virtual uint8_t midi_busy() = 0;
    // Omni off, poly on, reset controllers and all notes off on every channel of every
    // port (192 bytes per port), then a flush. The same in both builds; test doubles may
    // override it.
    virtual void midi_all_notes_off();
    // Whether bytes wait in a queue; the main loop does not sleep while they do.
    virtual bool midi_output_pending() const = 0;
    // The unsent byte counts of the output queues ORed together, for alpha's headroom
    // readout; only the MIDIATOR build reports them, the MPU-401 build's readout never does.
    virtual uint8_t unsent_counts_ored() const { return 0; }
    // The bits of a channel input (as written to out_port_select) that choose its output
    // port; the others choose none, so changing them moves no note to another port.
    virtual uint8_t port_select_bits() const = 0;

    // Chooses the output port of midi_queue_byte from its high bits.
    uint8_t out_port_select = 0;
    uint8_t midi_is_open = 0;
};

}  // namespace zun
