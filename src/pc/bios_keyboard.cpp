#include "pc/bios_keyboard.h"

#include "pc/bios_data.h"

namespace pc {

BiosKeyboard::BiosKeyboard(Machine& machine) : machine_(machine), bda_(machine.memory(), kBiosDataSegment) {
    vector_ = machine.install_vector(kKeyboardInterrupt, "bios_keyboard", [this](Regs& r) { dispatch(r); });
}

// The buffer's bounds are read from the data area on every step, as the BIOS does.
uint16_t BiosKeyboard::next(uint16_t at) const {
    const uint16_t start = bda_.u16(kBdaKeyboardStart);
    const uint16_t end = bda_.u16(kBdaKeyboardEnd);
    at = uint16_t(at + 2);
    return at >= end ? start : at;
}

bool BiosKeyboard::push_key(uint16_t code) {
    const uint16_t tail = bda_.u16(kBdaKeyboardTail);
    const uint16_t after = next(tail);
    // Equal head and tail mean empty, so one word stays free: 16 words hold 15 keys, and a further
    // key is refused.
    if (after == bda_.u16(kBdaKeyboardHead)) return false;
    bda_.set_u16(tail, code);
    bda_.set_u16(kBdaKeyboardTail, after);
    machine_.note_event();
    return true;
}

std::optional<uint16_t> BiosKeyboard::peek() const {
    const uint16_t head = bda_.u16(kBdaKeyboardHead);
    if (head == bda_.u16(kBdaKeyboardTail)) return std::nullopt;
    return bda_.u16(head);
}

int BiosKeyboard::pending() const {
    const int size = bda_.u16(kBdaKeyboardEnd) - bda_.u16(kBdaKeyboardStart);
    // Negative once the tail has wrapped: head 3Ah and tail 20h give -26, plus 32 is 6 bytes, so 3
    // keys.
    const int used = bda_.u16(kBdaKeyboardTail) - bda_.u16(kBdaKeyboardHead);
    return (used < 0 ? used + size : used) / 2;
}

// The buffer must not be empty: nothing is checked here, and the head would pass the tail.
uint16_t BiosKeyboard::take() {
    const uint16_t head = bda_.u16(kBdaKeyboardHead);
    const uint16_t code = bda_.u16(head);
    bda_.set_u16(kBdaKeyboardHead, next(head));
    return code;
}

// Keys come in at poll points, so the wait lets interrupts in and sleeps between looks.
void BiosKeyboard::wait_for_key() {
    const bool was_enabled = machine_.interrupts_enabled();
    machine_.sti();
    while (!peek()) machine_.wait_for_event();
    // Restores the caller's interrupt state, since the wait had to enable interrupts.
    if (!was_enabled) machine_.cli();
}

void BiosKeyboard::dispatch(Regs& regs) {
    switch (regs.ah()) {
    case 0x00:
        // A work space must not stop the program: for it the read never waits.
        if (machine_.dos().restricted()) {
            regs.ax = peek() ? take() : 0;
            return;
        }
        wait_for_key();
        regs.ax = take();
        return;
    case 0x01:
        if (const std::optional<uint16_t> key = peek()) {
            regs.ax = *key;
            regs.set_zero(false);
        } else {
            regs.set_zero(true);
        }
        return;
    default: return;
    }
}

}  // namespace pc
