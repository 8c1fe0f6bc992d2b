#pragma once
// The MIDI interface of the MPU-401 build: the card at the configured port and IRQ, its
// outputs and input on host MIDI ports, and the MPU-401 MIDI layer on it.

#include <memory>

#include "main/zun_session.h"

namespace zun {

std::unique_ptr<MidiInterface> plug_mpu401(Program& p);

}  // namespace zun
