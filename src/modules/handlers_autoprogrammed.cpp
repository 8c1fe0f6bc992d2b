// The autoprogrammed value modules: plain values pcouta to pcoutf, scalers pcoutg and pcouth,
// slews pcoutw to pcoutz and adder switches psadde to psaddh, with their clicks and drags.

#include "modules/ap_cells.h"
#include "modules/autoprogrammed_words.h"
#include "modules/box_cells.h"
#include "modules/handler_slots.h"
#include "modules/magenta_edit_state.h"
#include "modules/module_families.h"
#include "modules/slew_step.h"
#include "shared/endings.h"

namespace zun {
namespace {

constexpr int kValueRow = 3;  // the magenta cells of pcouta to pcoutf and of a slew's target
constexpr int kScaleRow = 4;
constexpr int kTimeRow = 4;
constexpr int kFirstAdderRow = 3;

// Slew dirty bits, in the high byte of the time word.
constexpr uint8_t kSlewTargetDirty = 0x01;
constexpr uint8_t kSlewTimeDirty = 0x02;
constexpr uint8_t kSlewReloaded = 0x04;
constexpr uint16_t kSlewTimeBank = 0x1000;  // the time byte lies one bank above the target

void clear_ap_word(const ModuleRecord& rec, const ApCopy& w) {
    rec.segment().set_u8(w.copy, 0);
    rec.segment().set_u8(w.dirty, 0);
}

// A value or scale taken from ApValues through the copy in `w`, redrawn at `row`.
uint8_t ap_value(Program& p, const ModuleRecord& rec, uint16_t bank, const ApCopy& w, int row) {
    if (first_run(rec)) clear_ap_word(rec, w);
    const ApAccess a = ap_access(p.ds, p.ap_values, ap_cell(p.ds, bank, rec), w, 0xFF);
    if (a.shown) BoxCells(p.machine.memory(), rec).put_hex(row, 1, a.value);
    return a.value;
}

template <uint16_t Bank>
Ending plain_value(Program& p, const ModuleRecord& rec) {
    rec.set_output(ap_value(p, rec, Bank, ap_word(rec, PcoutaWord::value), kValueRow));
    return Ending::show_output_if_changed;
}

// The high byte of input x scale: FFh passes 255/256 of the input, 0 gives 0.
template <uint16_t Bank>
Ending scaled_value(Program& p, const ModuleRecord& rec) {
    const uint8_t scale = ap_value(p, rec, Bank, ap_spare_word(rec), kScaleRow);
    rec.set_output(uint8_t((rec.input(PcoutgWord::input) * scale) >> 8));
    return Ending::show_output_if_changed;
}

void sync_slew_cells(Program& p, const ModuleRecord& rec, uint16_t bank) {
    const pc::Segment ds = p.ds;
    const ApCopy target = ap_word(rec, PcoutwWord::target);
    const uint16_t time_copy = ap_word(rec, PcoutwWord::time).copy;
    const uint16_t dirty_at = ap_word(rec, PcoutwWord::time).dirty;
    const uint16_t target_cell = ap_cell(ds, bank, rec);
    const uint16_t time_cell = uint16_t(target_cell + kSlewTimeBank);
    uint8_t dirty = ds.u8(dirty_at);
    if (is_reload_pass(ds)) {
        ds.set_u8(target.copy, p.ap_values.u8(target_cell));
        ds.set_u8(time_copy, p.ap_values.u8(time_cell));
        dirty |= kSlewReloaded;
        const BoxCells box(p.machine.memory(), rec);
        box.put_hex(kValueRow, 1, ds.u8(target.copy));
        box.put_hex(kTimeRow, 1, ds.u8(time_copy));
    }
    if (dirty & (kSlewTargetDirty | kSlewReloaded)) p.ap_values.set_u8(target_cell, ds.u8(target.copy));
    if (dirty & (kSlewTimeDirty | kSlewReloaded)) p.ap_values.set_u8(time_cell, ds.u8(time_copy));
    ds.set_u8(dirty_at, uint8_t(dirty & ~(kSlewTargetDirty | kSlewTimeDirty | kSlewReloaded)));
}

template <uint16_t Bank>
Ending slewed_value(Program& p, const ModuleRecord& rec) {
    if (first_run(rec)) {
        p.ds.set_u8(ap_word(rec, PcoutwWord::target).copy, 0);  // the slewed output is kept
        rec.set_word(PcoutwWord::time, 0);
    }
    sync_slew_cells(p, rec, Bank);
    if (p.state.magenta_edit_active) return Ending::next_module;  // a drag freezes every slew
    const uint16_t target = ap_word(rec, PcoutwWord::target).copy;
    const uint16_t slewed = uint16_t(target + 1);
    const uint16_t state = uint16_t(rec.address() + ModuleRecord::word_offset(PcoutwWord::state));
    const uint8_t time = p.ds.u8(ap_word(rec, PcoutwWord::time).copy);
    const uint8_t out = slew_step(p.ds, state, p.ds.u8(target), p.ds.u8(slewed), time);
    p.ds.set_u8(slewed, out);
    rec.set_output(out);
    return Ending::show_output_if_changed;
}

// Adder switches: bit FirstBit + k of the ApSettings byte switches input k + 1 (row 3 + k).
// psadde and psaddf keep only their nibble in the copy, psaddg and psaddh the whole byte.
static_assert(int(PsaddeWord::switches) == PsaddeWord::input1 + 4 &&
              int(PsaddgWord::switches) == PsaddgWord::input1 + 2);
template <uint16_t Bank, uint8_t Mask, int FirstBit, uint16_t Inputs, bool KeepMaskedCopy>
Ending adder_switch(Program& p, const ModuleRecord& rec) {
    const ApCopy w = ap_word(rec, uint16_t(PsaddeWord::input1 + Inputs));  // the switches' copy
    if (first_run(rec)) clear_ap_word(rec, w);
    uint8_t s = ap_access(p.ds, p.ap_settings, ap_cell(p.ds, Bank, rec), w, Mask).value;
    if (KeepMaskedCopy) s &= Mask;
    p.ds.set_u8(w.copy, s);
    const BoxCells box(p.machine.memory(), rec);
    uint8_t sum = 0;
    for (uint16_t k = 0; k < Inputs; ++k) {
        const bool on = s & (1u << (FirstBit + k));
        box.set_highlight(kFirstAdderRow + k, 0, on);
        if (on) sum = uint8_t(sum + rec.input(uint16_t(PsaddeWord::input1 + k)));
    }
    rec.set_output(sum);
    return Ending::show_output_if_changed;
}

void mark_dirty(const ModuleRecord& rec, const ApCopy& w, uint8_t bits) {
    rec.segment().set_u8(w.dirty, uint8_t(rec.segment().u8(w.dirty) | bits));
}

// An arrow click: the up arrow adds `step` to the copy, the down arrow subtracts it.
ClickResult step_copy(Program& p, const ModuleRecord& rec, const ApCopy& w, uint8_t step) {
    mark_dirty(rec, w, kApDirty);
    const uint8_t copy = rec.segment().u8(w.copy);
    rec.segment().set_u8(w.copy,
                         uint8_t(up_arrow_clicked(p.part<MagentaEditState>()) ? copy + step : copy - step));
    return ClickResult::finish();
}

ClickResult pcouta_f_click(Program& p, const ModuleRecord& rec) {
    if (p.part<MagentaEditState>().magenta_kind == kMagentaArrows)
        return step_copy(p, rec, ap_word(rec, PcoutaWord::value), 1);
    return ClickResult::drag(routine_of(Slot::click_pcouta_to_pcoutf));
}
void pcouta_f_drag_done(Program&, const ModuleRecord& rec) {
    mark_dirty(rec, ap_word(rec, PcoutaWord::value), kApDirty);
}

ClickResult pcoutg_h_click(Program&, const ModuleRecord&) {
    return ClickResult::drag(routine_of(Slot::click_pcoutg_pcouth));
}
void pcoutg_h_drag_done(Program&, const ModuleRecord& rec) { mark_dirty(rec, ap_spare_word(rec), kApDirty); }

ClickResult pcoutw_z_click(Program&, const ModuleRecord&) {
    return ClickResult::drag(routine_of(Slot::click_pcoutw_to_pcoutz));
}
void pcoutw_z_drag_done(Program& p, const ModuleRecord& rec) {
    const bool time = clicked_box_row(p.part<MagentaEditState>(), rec) == kTimeRow;
    mark_dirty(rec, ap_word(rec, PcoutwWord::time), time ? kSlewTimeDirty : kSlewTargetDirty);
}

ClickResult psadde_f_click(Program& p, const ModuleRecord& rec) {
    return step_copy(p, rec, ap_word(rec, PsaddeWord::switches), 0x01);
}
ClickResult psaddg_h_click(Program& p, const ModuleRecord& rec) {
    return step_copy(p, rec, ap_word(rec, PsaddgWord::switches), 0x10);
}

constexpr CalcBinding kCalc[] = {
    {Slot::pcouta, plain_value<0x0000>},
    {Slot::pcoutb, plain_value<0x1000>},
    {Slot::pcoutc, plain_value<0x2000>},
    {Slot::pcoutd, plain_value<0x3000>},
    {Slot::pcoute, plain_value<0x4000>},
    {Slot::pcoutf, plain_value<0x5000>},
    {Slot::pcoutg, scaled_value<0x6000>},
    {Slot::pcouth, scaled_value<0x7000>},
    {Slot::pcoutw, slewed_value<0x8000>},
    {Slot::pcoutx, slewed_value<0xA000>},
    {Slot::pcouty, slewed_value<0xC000>},
    {Slot::pcoutz, slewed_value<0xE000>},
    {Slot::psadde, adder_switch<0x0000, 0x0F, 0, 4, true>},
    {Slot::psaddf, adder_switch<0x1000, 0x0F, 0, 4, true>},
    {Slot::psaddg, adder_switch<0x0000, 0x30, 4, 2, false>},
    {Slot::psaddh, adder_switch<0x1000, 0x30, 4, 2, false>},
};

constexpr ClickBinding kClick[] = {
    {Slot::click_pcouta_to_pcoutf, pcouta_f_click, pcouta_f_drag_done},
    {Slot::click_pcoutg_pcouth, pcoutg_h_click, pcoutg_h_drag_done},
    {Slot::click_psadde_psaddf, psadde_f_click, nullptr},
    {Slot::click_pcoutw_to_pcoutz, pcoutw_z_click, pcoutw_z_drag_done},
    {Slot::click_psaddg_psaddh, psaddg_h_click, nullptr},
};

}  // namespace

HandlerFamily autoprogrammed_handlers() { return {kCalc, kClick}; }

}  // namespace zun
