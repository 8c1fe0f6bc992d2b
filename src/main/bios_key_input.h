#pragma once
// Terminal input handed to the BIOS keyboard, for the programs that read only keys.

#include <cstdint>

#include "host/terminal_input_decoder.h"
#include "pc/bios_keyboard.h"
#include "pc/dos_exit.h"
#include "pc/machine.h"

namespace zun {

// Ctrl-C as the keyboard delivers it: scan code 2Eh, character 03h.
inline constexpr uint16_t kCtrlCKey = 0x2E03;

// A key goes into the BIOS buffer, Ctrl-C as its key; the mouse is ignored; a terminal that
// went away ends the program with `hangup_code`.
inline void key_event_to_bios(const host::InputEvent& e, pc::Machine& machine, pc::BiosKeyboard& keyboard,
                              uint8_t hangup_code) {
    switch (e.kind) {
    case host::InputEvent::Kind::kKey: keyboard.push_key(e.key); break;
    case host::InputEvent::Kind::kInterrupt: keyboard.push_key(kCtrlCKey); break;
    case host::InputEvent::Kind::kMouse: return;
    case host::InputEvent::Kind::kHangup: throw pc::DosTerminated{hangup_code, true};
    }
    machine.note_event();
}

}  // namespace zun
