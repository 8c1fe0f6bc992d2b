// The push pads pusha, pushb and pushc: their output changes only by clicks (pushc also by
// the end of a value drag); the handlers only show it.

#include "modules/handler_families.h"
#include "shared/magenta_edit_state.h"

namespace zun {
namespace {

constexpr int kPushcClickSlot = 196;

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

// The arrows step the output (wrapping); the value cells start a drag of word 1's low byte.
ClickResult pushc_click(Program& p, const ModuleRecord& rec) {
    if (p.magenta.magenta_kind != kMagentaArrows) return ClickResult::drag(kPushcClickSlot);
    rec.set_output(uint8_t(rec.output() + (up_arrow_clicked(p.magenta) ? 1 : -1)));
    return ClickResult::finish();
}

void pushc_drag_done(Program&, const ModuleRecord& rec) { rec.set_output(uint8_t(rec.word(1) & 0xFF)); }

constexpr CalcBinding kCalc[] = {
    {122, pusha},
    {123, pushb},
    {124, pushc},
};

constexpr ClickBinding kClick[] = {
    {194, pusha_click, nullptr},
    {195, pushb_click, nullptr},
    {kPushcClickSlot, pushc_click, pushc_drag_done},
};

}  // namespace

HandlerFamily speaker_pad_note_handlers() { return {kCalc, kClick}; }

}  // namespace zun
