#pragma once
// What the MIDIATOR binding asks of the device layer, so that the binding can be driven by
// the real layer on the serial port or by a test double.

#include <cstdint>
#include <functional>

#include "midi_midiator/midiator_state.h"

namespace zun {

// midiator_send's result when the device stayed busy.
inline constexpr uint16_t kSendTimedOut = 0xFFFF;

class MidiatorDeviceLayer {
public:
    virtual ~MidiatorDeviceLayer() = default;

    // Returns the COM number in use after the call; changes nothing while open.
    virtual uint8_t midiator_select_com(uint8_t n) = 0;
    virtual void midiator_set_timing(uint8_t pulse_delay, uint8_t line) = 0;
    // Returns the model held before the call; changes nothing while open.
    virtual uint8_t midiator_set_model(uint8_t model) = 0;
    // Null when no serial port answers at the chosen address (nothing is changed then).
    virtual const MidiatorState* midiator_open() = 0;
    // Waits for n changes of the BIOS tick count (n AND 3Fh, 0 taken as 1).
    virtual void midiator_delay(uint8_t n) = 0;
    virtual void midiator_start() = 0;
    virtual void midiator_close() = 0;
    // 0 when nothing was received, else 8000h + the oldest received byte.
    virtual uint16_t midiator_get_byte() = 0;
    // Bit 0: transmit busy; bit 1: model 114 and acknowledge pending.
    virtual uint8_t midiator_busy() = 0;
    // kSendTimedOut when the device stayed busy, else the byte in both halves.
    virtual uint16_t midiator_send(uint8_t port, uint8_t b) = 0;

    // The bound of the layer's own waits, offered to the binding: tests `done` until it
    // holds, each test a poll point; false once the bound has passed.
    virtual bool wait_until(const std::function<bool()>& done) = 0;
};

}  // namespace zun
