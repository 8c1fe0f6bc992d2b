#pragma once
// The one object that holds the emulated PC and the state every layer shares; the states of
// the subsystems above src/shared are its parts, each installed by its own subsystem.
// Subsystems are free functions that take it; every test builds a fresh one.

#include <array>
#include <cassert>
#include <memory>

#include "pc/machine.h"
#include "shared/data_layout.h"
#include "shared/handler_slot.h"
#include "shared/midi_layer.h"
#include "shared/module_record.h"
#include "shared/program_parts.h"
#include "shared/random_state.h"
#include "shared/received_midi.h"
#include "shared/runtime_state.h"
#include "shared/scheduler_state.h"
#include "shared/timer_state.h"

namespace zun {

struct Program;

// A calculation handler computes its module's output and says how to finish.
using CalcHandler = Ending (*)(Program&, const ModuleRecord&);

struct Program {
    explicit Program(pc::Clock& clock);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // A subsystem's state; std::logic_error if that subsystem never installed it.
    template <typename T>
    T& part() {
        return parts.get<T>();
    }
    template <typename T>
    const T& part() const {
        return parts.get<T>();
    }
    template <typename T>
    T& install_part() {
        return parts.install<T>();
    }

    MidiLayer& midi() {
        assert(midi_layer);
        return *midi_layer;
    }

    pc::Machine machine;
    pc::Segment ds;
    pc::Segment ap_values;
    pc::Segment ap_settings;
    pc::Segment memory_a;
    pc::Segment memory_b;
    pc::Segment memory_r;

    RuntimeState state;
    TimerState timer;
    SchedulerState scheduler;
    ReceivedMidi received;
    RandomState random;
    std::unique_ptr<MidiLayer> midi_layer;
    // Indexed by slot number; an empty slot runs next_module.
    std::array<CalcHandler, kSlotCount> calc_handlers{};
    ProgramParts parts;
};

}  // namespace zun
