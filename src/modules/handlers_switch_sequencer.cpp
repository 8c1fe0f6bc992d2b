// The switch sequencers: zseq, yseq, xseq and wseq pass the stage their index picks, xpseq,
// pswch and pswcho the one their autoprogrammed setting picks, passt and passq the one a
// switch input picks; each lights the label of the input row it passes.

#include "modules/ap_cells.h"
#include "modules/box_cells.h"
#include "modules/handler_slots.h"
#include "modules/magenta_edit_state.h"
#include "modules/module_families.h"
#include "modules/switch_sequencer_words.h"
#include "shared/endings.h"

namespace zun {
namespace {

constexpr uint8_t kNoStage = 0xFF;  // no label lit yet

// Moves the highlight to the label of the stage's row once the stage changes; the stage
// last lit is kept in the spare word's low byte. A stage past the box (none yet, or a damaged
// file) has no label to clear.
void light_stage(Program& p, const ModuleRecord& rec, uint8_t stage, uint8_t mask, int first_row,
                 bool fresh) {
    const StateByte last = spare_low(rec);
    if (fresh) last.set(kNoStage);
    if (stage == last.get()) return;
    const BoxCells box(p.machine.memory(), rec);
    if (last.get() <= mask) box.set_highlight(first_row + last.get(), 0, false);
    box.set_highlight(first_row + stage, 0, true);
    last.set(stage);
}

// Stage i is in box row 4 + i.
template <uint8_t Mask>
Ending indexed_sequencer(Program& p, const ModuleRecord& rec) {
    const bool fresh = first_run(rec);
    const uint8_t i = rec.input(IndexedSeqWord::index) & Mask;
    rec.set_output(rec.input(uint16_t(IndexedSeqWord::stage0 + i)));
    light_stage(p, rec, i, Mask, 4, fresh);
    return Ending::show_output_if_changed;
}

// Lights one of two labels and clears the other, every pass.
void light_one_of_two(Program& p, const ModuleRecord& rec, int first_row, bool second) {
    const BoxCells box(p.machine.memory(), rec);
    box.set_highlight(first_row, 0, !second);
    box.set_highlight(first_row + 1, 0, second);
}

// The autoprogrammed selection byte of the pass; the copy in word k starts clear.
uint8_t ap_selection(Program& p, const ModuleRecord& rec, uint16_t k, uint16_t bank, uint8_t mask,
                     bool fresh) {
    const ApCopy w = ap_word(rec, k);
    if (fresh) {
        p.ds.set_u8(w.copy, 0);
        p.ds.set_u8(w.dirty, 0);
    }
    return ap_access(p.ds, p.ap_settings, ap_cell(p.ds, bank, rec), w, mask).value;
}

Ending xpseq(Program& p, const ModuleRecord& rec) {
    const bool fresh = first_run(rec);
    const uint8_t s = uint8_t(ap_selection(p, rec, XpseqWord::selection, 0x1000, 0xC0, fresh) >> 6);
    rec.set_output(rec.input(uint16_t(XpseqWord::stage0 + s)));
    light_stage(p, rec, s, 3, 3, fresh);
    return Ending::show_output_if_changed;
}

// pswch (bit 6) and pswcho (bit 7, with an offset input).
static_assert(int(PswchWord::a) == int(PswchoWord::a) && int(PswchWord::b) == int(PswchoWord::b));
template <uint16_t ApWord, uint8_t Mask>
Ending two_input_switch(Program& p, const ModuleRecord& rec) {
    const bool b = (ap_selection(p, rec, ApWord, 0x0000, Mask, first_run(rec)) & Mask) != 0;
    uint8_t out = rec.input(b ? PswchWord::b : PswchWord::a);
    if constexpr (ApWord == PswchoWord::selection) out = uint8_t(out + rec.input(PswchoWord::offset));
    rec.set_output(out);
    light_one_of_two(p, rec, 3, b);
    return Ending::show_output_if_changed;
}

Ending passt(Program& p, const ModuleRecord& rec) {
    const bool second = rec.input(PasstWord::select) != 0;
    rec.set_output(rec.input(second ? PasstWord::slot2 : PasstWord::slot1));
    light_one_of_two(p, rec, 4, second);
    return Ending::show_output_if_changed;
}

// No toggle state: the selection follows the AND of the pass.
Ending passq(Program& p, const ModuleRecord& rec) {
    const bool second = (rec.input(PassqWord::and1) & rec.input(PassqWord::and2)) != 0;
    rec.set_output(rec.input(second ? PassqWord::value2 : PassqWord::value1));
    light_one_of_two(p, rec, 5, second);
    return Ending::show_output_if_changed;
}

void mark_dirty(const ModuleRecord& rec, const ApCopy& w) { rec.segment().set_u8(w.dirty, kApDirty); }

// The up arrow selects the stage above, 0 wrapping round to 3.
ClickResult xpseq_click(Program& p, const ModuleRecord& rec) {
    const ApCopy w = ap_word(rec, XpseqWord::selection);
    mark_dirty(rec, w);
    const uint8_t copy = rec.segment().u8(w.copy);
    rec.segment().set_u8(w.copy,
                         uint8_t(up_arrow_clicked(p.part<MagentaEditState>()) ? copy - 0x40 : copy + 0x40));
    return ClickResult::finish();
}

template <uint16_t ApWord, uint8_t Mask>
ClickResult toggle_click(Program&, const ModuleRecord& rec) {
    const ApCopy w = ap_word(rec, ApWord);
    mark_dirty(rec, w);
    rec.segment().set_u8(w.copy, uint8_t(rec.segment().u8(w.copy) ^ Mask));
    return ClickResult::finish();
}

constexpr CalcBinding kCalc[] = {
    {Slot::passq, passq},
    {Slot::passt, passt},
    {Slot::pswch, two_input_switch<PswchWord::selection, 0x40>},
    {Slot::pswcho, two_input_switch<PswchoWord::selection, 0x80>},
    {Slot::wseq, indexed_sequencer<0x01>},
    {Slot::xpseq, xpseq},
    {Slot::xseq, indexed_sequencer<0x03>},
    {Slot::yseq, indexed_sequencer<0x07>},
    {Slot::zseq, indexed_sequencer<0x0F>},
};

constexpr ClickBinding kClick[] = {
    {Slot::click_pswch, toggle_click<PswchWord::selection, 0x40>, nullptr},
    {Slot::click_pswcho, toggle_click<PswchoWord::selection, 0x80>, nullptr},
    {Slot::click_xpseq, xpseq_click, nullptr},
};

}  // namespace

HandlerFamily switch_sequencer_handlers() { return {kCalc, kClick}; }

}  // namespace zun
