// The speaker module bopo, a tone on the PC speaker through timer channel 2 and port 61h;
// the push pads pusha, pushb and pushc, whose output changes only by clicks (pushc also by
// the end of a value drag); and the sticky notes stikya, stikyb and stikyc, whose output
// counts down from a click to the pass that opens the editor.

#include "modules/handler_slots.h"
#include "modules/magenta_edit_state.h"
#include "modules/module_families.h"
#include "modules/speaker_pad_note_words.h"
#include "modules/speaker_tone.h"
#include "screen/sticky_note_editor.h"
#include "shared/endings.h"
#include "shared/sticky_note_memory.h"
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

Ending pusha(Program&, const ModuleRecord&) { return Ending::show_output_lamp; }
Ending pushb(Program&, const ModuleRecord&) { return Ending::pulse_output; }
Ending pushc(Program&, const ModuleRecord&) { return Ending::show_output_if_changed; }

// 00h and FFh alternate.
ClickResult pusha_click(Program&, const ModuleRecord& rec) {
    rec.set_output(uint8_t(rec.output() ^ 0xFF));
    return ClickResult::finish();
}

// pulse_output clears it after one pass.
ClickResult pushb_click(Program&, const ModuleRecord& rec) {
    rec.set_output(0xFF);
    return ClickResult::finish();
}

// The arrows step the output (wrapping); the value cells start a drag of the value's low byte.
ClickResult pushc_click(Program& p, const ModuleRecord& rec) {
    if (p.part<MagentaEditState>().magenta_kind != kMagentaArrows)
        return ClickResult::drag(routine_of(Slot::click_pushc));
    rec.set_output(uint8_t(rec.output() + (up_arrow_clicked(p.part<MagentaEditState>()) ? 1 : -1)));
    return ClickResult::finish();
}

void pushc_drag_done(Program&, const ModuleRecord& rec) {
    rec.set_output(uint8_t(rec.word(PushcWord::value) & 0xFF));
}

// 2 = just clicked, 1 = open the editor in this pass, which returns with 0.
Ending sticky_note(Program& p, const ModuleRecord& rec) {
    const uint8_t countdown = rec.output();
    if (countdown >= 2) {
        rec.set_output(uint8_t(countdown - 1));
    } else if (countdown == 1) {
        sticky_note_editor(p, rec, rec.word(StickyNoteWord::entry));
    }
    return Ending::lamp_only;
}

// stikya, stikyb, stikyb, stikyc.
template <int Size>
ClickResult sticky_note_click(Program& p, const ModuleRecord& rec) {
    rec.set_output(2);
    p.state.sticky_edit_active = 1;
    rec.set_word(StickyNoteWord::entry, uint16_t(kStickyNoteTable + 12 * Size));
    return ClickResult::finish();
}

// clang-format off
constexpr CalcBinding kCalc[] = {
    {Slot::bopo, bopo},
    {Slot::pusha, pusha},
    {Slot::pushb, pushb},
    {Slot::pushc, pushc},
    {Slot::stikya, sticky_note},
    {Slot::stikyb, sticky_note},
    {Slot::stikyc, sticky_note},
};
// clang-format on

// clang-format off
constexpr ClickBinding kClick[] = {
    {Slot::click_pusha, pusha_click, nullptr},
    {Slot::click_pushb, pushb_click, nullptr},
    {Slot::click_pushc, pushc_click, pushc_drag_done},
    {Slot::click_stikya, sticky_note_click<0>, nullptr},
    {Slot::click_stikyb, sticky_note_click<1>, nullptr},
    {Slot::click_stikyc, sticky_note_click<2>, nullptr},
};
// clang-format on

}  // namespace

HandlerFamily speaker_pad_note_handlers() { return {kCalc, kClick}; }

}  // namespace zun
