// The speaker module bopo: a tone on the PC speaker, through timer channel 2 and port 61h.

#include <array>

#include "modules/handler_families.h"
#include "modules/handler_slots.h"
#include "modules/speaker_pad_note_words.h"
#include "modules/speaker_tone.h"
#include "shared/endings.h"
#include "shared/workspace_globals.h"

namespace zun {
namespace {

// The bits of the tone state.
constexpr uint16_t kToneStarted = 0x0001;
constexpr uint16_t kStopDone = 0x0002;

// A hold silences the speaker but keeps the state, so the tone comes back only after the
// gate has been 0 and rises again.
Ending bopo(Program& p, const ModuleRecord& rec) {
    if (WorkspaceGlobals(p.ds).hold() != 0) {
        speaker_off(p.machine);
        return Ending::next_module;
    }
    uint16_t state = rec.word(BopoWord::state);
    if (rec.input(BopoWord::gate) != 0) {
        state &= uint16_t(~kStopDone);
        if (!(state & kToneStarted)) {
            state |= kToneStarted;
            speaker_tone(p.machine, rec.input(BopoWord::pitch));
            rec.set_output(0xFF);
        }
    } else {
        state &= uint16_t(~kToneStarted);
        if (!(state & kStopDone)) {
            state |= kStopDone;
            speaker_off(p.machine);
            rec.set_output(0);
        }
    }
    rec.set_word(BopoWord::state, state);
    return Ending::next_module;
}

constexpr std::array<CalcBinding, 1> kCalc = {{{Slot::bopo, bopo}}};

}  // namespace

HandlerFamily bopo_handlers() { return {kCalc, {}}; }

}  // namespace zun
