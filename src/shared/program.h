#pragma once
// The one object that holds the emulated PC and all state of the main program. Subsystems
// are free functions that take it; every test builds a fresh one.

#include <array>
#include <cassert>
#include <memory>

#include "pc/machine.h"
#include "shared/click_protocol.h"
#include "shared/data_layout.h"
#include "shared/drag_editor_state.h"
#include "shared/editor_state.h"
#include "shared/handler_slot.h"
#include "shared/help_state.h"
#include "shared/magenta_edit_state.h"
#include "shared/main_loop_state.h"
#include "shared/midi_layer.h"
#include "shared/module_record.h"
#include "shared/pending_command.h"
#include "shared/pointer_state.h"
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
    MainLoopState main_loop;
    MagentaEditState magenta;
    PendingCommand pending;
    DragEditorState drag_editor;
    EditorState editor;
    PointerState pointer;
    HelpState help;
    RandomState random;
    std::unique_ptr<MidiLayer> midi_layer;
    // Indexed by slot number; an empty slot runs next_module.
    std::array<CalcHandler, kSlotCount> calc_handlers{};
    ClickHandlers click_handlers;
};

}  // namespace zun
