#pragma once
// The MIDI interface of the MIDIATOR build: the 8250 at the configured COM port with the
// interface model (or the tty that ZUN_COM1 or ZUN_COM2 names) behind it, and the MIDIATOR
// MIDI layer on it.

#include <memory>

#include "main/zun_session.h"

namespace zun {

std::unique_ptr<MidiInterface> plug_midiator(Program& p);

}  // namespace zun
