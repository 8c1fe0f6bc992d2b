/*
 * Turns host mouse reports into pointer positions, motion counts and queued events, and serves the
 * program's INT 33h calls on the same state. host_mouse moves both axes and queues what changed;
 * deliver, run from there or from the poll hook, passes events to the program's handler while
 * interrupts are on. The mask is tested both when an event is queued and when it is delivered, and
 * a press holds back later motion and releases until the program reports its look through
 * dispatch.
 */
#include "pc/mouse_driver.h"

#include <algorithm>
#include <utility>

namespace pc {

namespace {

constexpr uint16_t kMoved = 0x01;
// Press and release bits of button b: press = 1 << (2b + 1), release = 1 << (2b + 2).
constexpr uint16_t press_bit(int button) { return uint16_t(1u << (2 * button + 1)); }
constexpr uint16_t release_bit(int button) { return uint16_t(1u << (2 * button + 2)); }
constexpr uint16_t kPresses = press_bit(0) | press_bit(1);
constexpr uint16_t kReleases = release_bit(0) | release_bit(1);

}  // namespace

void MouseDriver::Axis::clamp() { pos = std::clamp(pos, min, max); }

// The pointer never leaves the virtual screen, whatever range a caller asks for.
void MouseDriver::Axis::set_range(int16_t a, int16_t b, int16_t size) {
    // The bounds may come in either order: 700 and 100 on a 640 axis give 100 to 639.
    min = std::clamp(std::min(a, b), int16_t(0), int16_t(size - 1));
    max = std::clamp(std::max(a, b), int16_t(0), int16_t(size - 1));
    clamp();
}

// At sensitivity 20, a move of 8 pixels makes 160, so 3 counts with 10 carried; four more such
// moves give 3, 3, 3 and 4 counts and carry nothing. Division and remainder both truncate toward
// zero, so leftward motion carries a negative remainder and scales the same way.
int16_t MouseDriver::Axis::scale(int16_t pixels) {
    const int32_t total = int32_t(pixels) * sensitivity + remainder;
    remainder = total % int32_t(kDefaultSensitivity);
    return int16_t(total / int32_t(kDefaultSensitivity));
}

// host keeps the unclamped position, so counts go on adding up while pos is held at the edge of
// its range.
void MouseDriver::Axis::follow(int16_t host_pos) {
    const int16_t counts = scale(int16_t(host_pos - host));
    host = host_pos;
    mickeys = int16_t(mickeys + counts);
    pos = sensitivity == kDefaultSensitivity ? host_pos : int16_t(pos + counts);
    clamp();
}

MouseDriver::MouseDriver(Machine& machine) : machine_(machine) {
    Regs r;
    // Sets the ranges before the vector and the hook go in; with min and max both 0, any clamp
    // would pin the pointer to 0.
    reset(r);
    vector_ = machine.install_vector(kMouseInterrupt, "mouse_driver", [this](Regs& regs) { dispatch(regs); });
    poll_hook_ = machine.add_poll_hook([this] { deliver(); });
}

void MouseDriver::host_mouse(uint8_t column, uint8_t row, uint8_t buttons) {
    const int16_t old_x = x_, old_y = y_, old_dx = h_.mickeys, old_dy = v_.mickeys;
    h_.follow(int16_t(std::min<int>(column, 79) * 8));
    v_.follow(int16_t(std::min<int>(row, 24) * 8));
    // The narrowing to 16 bits keeps the difference right when mickeys wraps: from 32760 to -32768
    // is 8.
    const int16_t dx = int16_t(h_.mickeys - old_dx), dy = int16_t(v_.mickeys - old_dy);
    // Judged by position, not counts, so motion against a range edge alone queues nothing.
    uint16_t conditions = (x_ != old_x || y_ != old_y) ? kMoved : 0;
    buttons &= 0x03;
    for (int b = 0; b < 2; ++b) {
        const uint8_t bit = uint8_t(1u << b);
        if ((buttons ^ buttons_) & bit) {
            // Updated one button at a time, so each event shows the state after its own change.
            // Both buttons pressed with motion give conditions 0x03 with buttons 1, then 0x08 with
            // buttons 3.
            buttons_ ^= bit;
            queue({uint16_t(conditions | ((buttons_ & bit) ? press_bit(b) : release_bit(b))), buttons_, x_,
                   y_, dx, dy});
            conditions = 0;
        }
    }
    if (conditions) queue({conditions, buttons_, x_, y_, dx, dy});
    machine_.note_event();  // the main loop has something to look at
    if (machine_.interrupts_enabled()) deliver();
}

// Events the mask does not ask for are never called, now or later. A full queue merges the
// newest events into one, which ends with the buttons and the position they left.
void MouseDriver::queue(Event e) {
    if ((e.conditions & mask_) == 0) return;
    if (events_.size() < kMaxQueuedEvents) return events_.push_back(e);
    Event& last = events_.back();
    // Conditions accumulate, so a merged event can hold both a press and its release.
    last.conditions |= e.conditions;
    last.buttons = e.buttons;
    last.x = e.x;
    last.y = e.y;
    last.dx = int16_t(last.dx + e.dx);
    last.dy = int16_t(last.dy + e.dy);
}

void MouseDriver::deliver() {
    // The handler may itself reach a poll point; delivering_ keeps that from starting a nested
    // delivery.
    if (delivering_ || !machine_.interrupts_enabled() || mask_ == 0) return;
    // A handler that leaves by an exception (the program ending) leaves the driver usable.
    struct Delivering {
        MouseDriver& d;
        ~Delivering() {
            d.delivering_ = false;
            d.machine_.sti();
        }
    } guard{*this};
    delivering_ = true;
    bool delivered = false;
    while (!events_.empty() && mask_ != 0) {
        const Event e = events_.front();
        // The held event stays at the front, so order is kept. After a left press (0x02), a right
        // press (0x08) still passes, but a press that came with motion (0x09) waits.
        if (press_unlooked_ && (e.conditions & (kReleases | kMoved))) break;
        // Removed before the call, as the handler may reset the driver and clear the queue.
        events_.pop_front();
        if ((e.conditions & mask_) == 0) continue;
        // Set before the call, so a look made inside the handler counts.
        if (e.conditions & kPresses) press_unlooked_ = true;
        delivered = true;
        call_handler(e);
    }
    // A wait that polled has something new to look at.
    if (delivered) machine_.note_event();
}

void MouseDriver::call_handler(const Event& e) {
    Regs r;
    r.ax = e.conditions;
    r.bx = e.buttons;
    r.cx = uint16_t(h_.clamped(e.x));
    r.dx = uint16_t(v_.clamped(e.y));
    r.si = uint16_t(e.dx);
    r.di = uint16_t(e.dy);
    machine_.cli();
    machine_.call_far(handler_, r);
    machine_.sti();
}

// Leaves buttons_ and each axis's host position alone, since these mirror the host: the next
// report then counts only real changes.
void MouseDriver::reset(Regs& regs) {
    h_.set_range(0, kWidth - 1, kWidth);
    v_.set_range(0, kHeight - 1, kHeight);
    h_.pos = kWidth / 2;
    v_.pos = kHeight / 2;
    h_.mickeys = v_.mickeys = 0;
    h_.remainder = v_.remainder = 0;
    h_.sensitivity = v_.sensitivity = threshold_ = kDefaultSensitivity;
    mask_ = 0;
    handler_ = {};
    events_.clear();
    press_unlooked_ = false;
    regs.ax = 0xFFFF;
    regs.bx = 2;
}

void MouseDriver::dispatch(Regs& regs) {
    switch (regs.ax) {
    case 0x00: return reset(regs);
    case 0x03:
        regs.bx = buttons_;
        regs.cx = uint16_t(x_);
        regs.dx = uint16_t(y_);
        return;
    case 0x04:
        // Moves the pointer without counts or an event. On an axis at the default sensitivity the
        // next host report puts it back under the host pointer.
        h_.pos = int16_t(regs.cx);
        v_.pos = int16_t(regs.dx);
        h_.clamp();
        v_.clamp();
        return;
    case 0x07: return h_.set_range(int16_t(regs.cx), int16_t(regs.dx), kWidth);
    case 0x08: return v_.set_range(int16_t(regs.cx), int16_t(regs.dx), kHeight);
    case 0x0B:
        regs.cx = uint16_t(std::exchange(h_.mickeys, int16_t(0)));
        regs.dx = uint16_t(std::exchange(v_.mickeys, int16_t(0)));
        return;
    case 0x0C:
        mask_ = regs.cx;
        handler_ = {regs.dx, regs.es};
        return;
    case 0x1A:
        // The cap of 100 allows at most double the default counts; 0 stops the axis from counting
        // at all.
        h_.sensitivity = std::min<uint16_t>(regs.bx, 100);
        v_.sensitivity = std::min<uint16_t>(regs.cx, 100);
        threshold_ = std::min<uint16_t>(regs.dx, 100);
        return;
    case 0x1B:
        regs.bx = h_.sensitivity;
        regs.cx = v_.sensitivity;
        regs.dx = threshold_;
        return;
    // Only lifts the hold; the waiting events go out at the next deliver.
    case kButtonsLooked: press_unlooked_ = false; return;
    default: return;
    }
}

}  // namespace pc
