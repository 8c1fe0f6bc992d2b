#pragma once
// The record words of the controller and program output modules, named once for the
// handlers and the box rows.

#include <cstdint>

namespace zun {

// program: the autoprogrammed program copy; the arrows' own word is not used; the last
// values sent fill the bytes from last_values on, the spare word included.
struct ChanlWord {
    // clang-format off
    enum : uint8_t { channel = 1, hold, pressure, bend, controller1, controller2, controller3,
                     controller4, controller5, controller6, switch1, switch2, program_offset,
                     program, arrows, last_values };
    // clang-format on
};
// chanz and chans.
struct FixedStripWord {
    enum : uint8_t {
        channel = 1,
        hold,
        pressure,
        bend,
        modulation,
        volume,
        pan,
        pan_reverse,
        program,
        arrows,
        last_values
    };
};
using ChanzWord = FixedStripWord;
using ChansWord = FixedStripWord;
// The spare word keeps the last value sent.
struct CtrloWord {
    enum : uint8_t { channel = 1, controller, value };
};
struct PatchoWord {
    enum : uint8_t { channel = 1, program };
};
// Not autoprogrammed: each word keeps the ControllerMap entry its row shows.
struct MapoWord {
    enum : uint8_t {
        volume = 1,
        pan,
        controller_a,
        controller_b,
        controller_c,
        controller_d,
        switch1,
        switch2
    };
};

}  // namespace zun
