#pragma once
// INT 33h, the mouse driver over a 640 x 200 virtual screen, fed by the host with the text
// cell under the pointer and the buttons (x = column x 8, y = row x 8).
//
// Motion counts: one pixel of host motion is one mickey at the default sensitivity (50), so
// one cell is 8 mickeys horizontally and 8 vertically; a sensitivity s scales the counts by
// s / 50, the remainder carried over so that slow motion is not lost. An axis at the default
// sensitivity follows the host pointer (clamped to its range); an axis whose sensitivity was
// changed moves the pointer by its scaled counts instead, so a slowed pointer moves slowly.
//
// The user event handler (function 0Ch) is called through Machine::call_far at poll points,
// with interrupts on, once per event: AX = condition bits (bit 0 moved, 1 left press,
// 2 left release, 3 right press, 4 right release), BX = buttons, CX = x, DX = y, SI and DI the
// horizontal and vertical counts of the event. Two buttons changing at once make two events.
//
// The handler only keeps the button state for the program to look at later, and a terminal
// may report a press and its release at once; so after a press is handed over, a release or
// a motion waits for the program's next look (function 7Fh of this driver, which the program
// calls whenever it reads the state the handler keeps), and the events behind it wait in
// order: the look sees the press where it was made. A second press still comes with the
// first (both buttons). Events queued while the handler is off (mask 0) wait for it to come
// back; events that arrive meanwhile are never called. Positions are those of the current
// ranges.

#include <cstdint>
#include <deque>

#include "pc/machine.h"
#include "pc/pc_constants.h"
#include "pc/registration.h"

namespace pc {

// Must go before the machine; removing it gives INT 33h back what it held.
class MouseDriver {
public:
    static constexpr int16_t kWidth = 640;
    static constexpr int16_t kHeight = 200;
    static constexpr uint16_t kDefaultSensitivity = 50;
    static constexpr size_t kMaxQueuedEvents = 64;
    // The program looked at the button state its handler keeps.
    static constexpr uint16_t kButtonsLooked = 0x7F;

    // Installs the INT 33h handler; without a driver the vector stays at the default IRET.
    explicit MouseDriver(Machine& machine);
    MouseDriver(const MouseDriver&) = delete;
    MouseDriver& operator=(const MouseDriver&) = delete;

    // The host's report: the cell under the pointer and the buttons (bit 0 left, bit 1 right).
    void host_mouse(uint8_t column, uint8_t row, uint8_t buttons);

    void dispatch(Regs& regs);

    int16_t x() const { return x_; }
    int16_t y() const { return y_; }
    uint8_t buttons() const { return buttons_; }
    uint16_t event_mask() const { return mask_; }

private:
    struct Axis {
        int16_t pos = 0;
        int16_t min = 0;
        int16_t max = 0;
        int16_t host = 0;       // last host position on this axis
        int16_t mickeys = 0;    // since the last 0Bh
        int32_t remainder = 0;  // of the sensitivity scaling
        uint16_t sensitivity = kDefaultSensitivity;

        void clamp();
        void set_range(int16_t a, int16_t b, int16_t size);
        int16_t scale(int16_t pixels);
        void follow(int16_t host_pos);
        int16_t clamped(int16_t p) const { return p < min ? min : p > max ? max : p; }
    };
    struct Event {
        uint16_t conditions;
        uint8_t buttons;
        int16_t x, y;
        int16_t dx, dy;
    };

    void reset(Regs& regs);
    void queue(Event e);
    void deliver();
    void call_handler(const Event& e);

    Machine& machine_;
    Axis h_, v_;
    int16_t& x_ = h_.pos;
    int16_t& y_ = v_.pos;
    uint8_t buttons_ = 0;
    uint16_t threshold_ = kDefaultSensitivity;
    uint16_t mask_ = 0;
    FarPtr handler_{};
    std::deque<Event> events_;
    bool delivering_ = false;
    bool press_unlooked_ = false;  // a press was handed over and nothing has looked since
    // Last, so that they go before the state their functions use.
    Registration vector_;
    Registration poll_hook_;
};

}  // namespace pc
