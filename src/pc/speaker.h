#pragma once
// The PC speaker behind port 61h: bit 0 gates timer channel 2, bit 1 lets its output reach
// the speaker, so a square wave of 1193182 / count Hz sounds while both are set. The tone is
// handed to the host at poll points, the only moments the emulated program can have changed
// it (a port write or a new channel 2 count).

#include <cstdint>
#include <functional>

#include "pc/io_bus.h"
#include "pc/pc_constants.h"
#include "pc/registration.h"

namespace pc {

class Machine;

struct SpeakerTone {
    bool on = false;
    uint32_t divisor = 65536;  // channel 2's, 1 .. 65536
    double hz() const;
    friend bool operator==(const SpeakerTone&, const SpeakerTone&) = default;
};

class Speaker {
public:
    static constexpr uint8_t kGateBit = 0x01;
    static constexpr uint8_t kDataBit = 0x02;

    // Maps port 61h on the machine; `on_change` gets every new tone at the poll point that
    // sees it.
    explicit Speaker(Machine& machine, std::function<void(const SpeakerTone&)> on_change = {});
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // Bits 0-3 as written; bit 4 the refresh toggle, flipping on every read; bit 5 the
    // output of channel 2; bits 6-7 (parity errors) clear.
    uint8_t read_port();
    // Bits 0-3 are kept, the rest are status bits and ignored.
    void write_port(uint8_t value);

    // What the speaker plays right now.
    SpeakerTone tone() const;

private:
    bool channel2_output() const;
    void publish();

    Machine& machine_;
    std::function<void(const SpeakerTone&)> on_change_;
    uint8_t control_ = 0;
    bool refresh_ = false;
    SpeakerTone published_{};
    PortMapping mapping_;
    Registration poll_hook_;
};

}  // namespace pc
