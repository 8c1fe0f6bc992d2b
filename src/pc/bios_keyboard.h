#pragma once
// INT 16h, the BIOS keyboard services over the key buffer of the BIOS data area (16 words at
// 0040:001E, head at 001A, tail at 001C, one word always left free): 00h waits for a key and
// takes it, 01h reports the next key without taking it. The host side pushes BIOS key codes
// (scan code high, character low).

#include <cstdint>
#include <optional>

#include "pc/machine.h"
#include "pc/pc_constants.h"
#include "pc/registration.h"

namespace pc {

// Must go before the machine; removing it gives INT 16h back what it held.
class BiosKeyboard {
public:
    explicit BiosKeyboard(Machine& machine);
    BiosKeyboard(const BiosKeyboard&) = delete;
    BiosKeyboard& operator=(const BiosKeyboard&) = delete;

    // Puts a key at the tail of the buffer; false (the key lost) when the buffer is full.
    bool push_key(uint16_t code);
    // The key at the head, if any, without taking it.
    std::optional<uint16_t> peek() const;
    // Keys waiting.
    int pending() const;

    // The INT 16h entry. 00h: AX = the next key, waiting at poll points (interrupts on)
    // until one arrives; on behalf of the work space it returns at once, AX = 0 when no key
    // waits. 01h: ZF clear and AX = the next key, or ZF set when there is none.
    void dispatch(Regs& regs);

private:
    uint16_t next(uint16_t at) const;
    uint16_t take();
    void wait_for_key();

    Machine& machine_;
    Segment bda_;
    Registration vector_;
};

}  // namespace pc
