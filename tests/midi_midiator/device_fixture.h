#pragma once
// The device layer on a COM port of a test PC, with a scripted peer behind the UART that
// records every (DTR, RTS) change and answers each frame as the chosen model does.

#include <cstdint>
#include <memory>
#include <vector>

#include "midi_midiator/midiator_device.h"
#include "pc/machine.h"
#include "pc/uart8250.h"
#include "support/scripted_serial_line.h"

namespace zun::test {

using pc::test::ScriptedSerialLine;

struct DeviceFixture {
    explicit DeviceFixture(int64_t pulse_round_ns = 0, pc::ComPort com = pc::kCom2)
        : device(machine, pulse_round_ns) {
        line.clock = &clock;
        uart = std::make_unique<pc::Uart8250>(machine, com, line);
    }

    // Open and started on COM2 as the binding leaves it, with the recorded lines cleared.
    void start(uint8_t model, uint8_t pulse_delay = 0x10) {
        line.answer_as(model);
        device.midiator_select_com(2);
        device.midiator_set_timing(pulse_delay, 0);
        device.midiator_set_model(model);
        ASSERT_NE(device.midiator_open(), nullptr);
        device.midiator_start();
        line.controls.clear();
    }
    // The bits clocked in by the pulses of one send.
    std::vector<int> send_pulses(uint8_t port, uint8_t b) {
        line.controls.clear();
        EXPECT_NE(device.midiator_send(port, b), kSendTimedOut) << int(port) << " " << int(b);
        return line.clocked_bits();
    }
    // Lets machine time run until the device is free (or the bound has passed).
    bool settle() {
        return device.wait_until([this] { return device.midiator_busy() == 0; });
    }

    pc::FakeClock clock;
    pc::Machine machine{clock};
    ScriptedSerialLine line;
    std::unique_ptr<pc::Uart8250> uart;
    MidiatorDevice device;
};

}  // namespace zun::test
