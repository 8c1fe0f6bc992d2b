// The note outputs noteo and noteo2: Note On and Note Off for what changed in their slots
// since the last pass, with mutes, transposes, autoprogrammed transpose and slot disables.

#include "modules/ap_cells.h"
#include "modules/box_cells.h"
#include "modules/handler_slots.h"
#include "modules/magenta_edit_state.h"
#include "modules/module_families.h"
#include "modules/note_output_words.h"
#include "modules/note_ports.h"
#include "shared/ap_settings_rows.h"
#include "shared/config_block.h"
#include "shared/endings.h"
#include "shared/workspace_globals.h"

namespace zun {
namespace {

// Where a note output keeps its words and cells.
struct NoteLayout {
    uint16_t copy_word;
    uint16_t flag_word;
    uint16_t first_slot_word;
    uint16_t transpose_bank;
    uint16_t disable_bank;
    uint8_t disable_mask;  // the disable bits this type writes back
    uint8_t channel_mask;  // the bits of the channel input that count
    uint8_t slots;
    int transpose_row;
    int high_nibble_row;  // noteo2's arrows for slots 5-8; 0 = none
};

// clang-format off
constexpr NoteLayout kNoteo{NoteoWord::copies, NoteoWord::flags, NoteoWord::slots,
    ap_bank(ap_rows::noteo_transpose), ap_bank(ap_rows::noteo_disable), 0x0F, 0xFF, 4, 15, 0};
constexpr NoteLayout kNoteo2{Noteo2Word::copies, Noteo2Word::flags, Noteo2Word::slots,
    ap_bank(ap_rows::noteo2_transpose), ap_bank(ap_rows::noteo2_disable), 0xFF, 0xFE, 8, 22, 24};
// clang-format on

// The words both types have in the same place.
static_assert(int(NoteoWord::channel) == int(Noteo2Word::channel) &&
              int(NoteoWord::mute) == int(Noteo2Word::mute) &&
              int(NoteoWord::note1) == int(Noteo2Word::note1));
constexpr uint16_t kChannelWord = NoteoWord::channel;
constexpr uint16_t kMuteWord = NoteoWord::mute;
constexpr uint8_t kSounding = 0x01;
constexpr uint8_t kNoRelease = 0xFF;

// Slot k (0-based): note input in word 3 + 2k and box row 4 + 2k, its velocity input in the
// word and row below.
constexpr uint16_t note_word(int k) { return uint16_t(NoteoWord::note1 + 2 * k); }
constexpr int note_row(int k) { return 4 + 2 * k; }

struct Cells {
    pc::Segment ds;
    uint16_t transpose;
    uint16_t disable;
    uint16_t dirty;
    uint16_t started_port;

    Cells(const ModuleRecord& rec, const NoteLayout& l)
        : ds(rec.segment()),
          transpose(ap_word(rec, l.copy_word).copy),
          disable(ap_word(rec, l.copy_word).dirty),
          dirty(ap_word(rec, l.flag_word).dirty),
          started_port(ap_word(rec, l.flag_word).copy) {}
};

void show_disable_lamps(Program& p, const ModuleRecord& rec, const NoteLayout& l, uint8_t disable) {
    const BoxCells box(p.machine.memory(), rec);
    for (int k = 0; k < l.slots; ++k) box.set_highlight(note_row(k), 0, !(disable & (1u << k)));
}

// Reload the copies, or write dirty copies back; the slots then play from the copies.
void sync_note_cells(Program& p, const ModuleRecord& rec, const NoteLayout& l) {
    const Cells c(rec, l);
    const uint16_t transpose_cell = ap_cell(p.ds, l.transpose_bank, rec);
    const uint16_t disable_cell = ap_cell(p.ds, l.disable_bank, rec);
    if (is_reload_pass(p.ds)) {
        c.ds.set_u8(c.transpose, p.ap_settings.u8(transpose_cell));
        c.ds.set_u8(c.disable, p.ap_settings.u8(disable_cell));
        BoxCells(p.machine.memory(), rec).put_hex(l.transpose_row, 1, c.ds.u8(c.transpose));
    } else if (c.ds.u8(c.dirty) & kApDirty) {
        c.ds.set_u8(c.dirty, uint8_t(c.ds.u8(c.dirty) & ~kApDirty));
        p.ap_settings.set_u8(transpose_cell, c.ds.u8(c.transpose));
        ap_write_back(p.ap_settings, disable_cell, c.ds.u8(c.disable), l.disable_mask);
    } else {
        return;
    }
    show_disable_lamps(p, rec, l, c.ds.u8(c.disable));
}

void note_first_run(Program& p, const ModuleRecord& rec, const NoteLayout& l, uint8_t number,
                    uint16_t unmute) {
    const BoxCells box(p.machine.memory(), rec);
    set_input_default(rec, kChannelWord, number);
    set_input_default(rec, kMuteWord, number);
    box.put_hex(2, 1, number);
    box.put_hex(3, 1, number);
    const WorkspaceGlobals g(p.ds);
    g.set_mute_word(0, uint16_t(g.mute_word(0) & ~unmute));
    for (uint16_t k = l.copy_word; k < l.first_slot_word + l.slots; ++k) rec.set_word(k, 0);
    p.ds.set_u8(Cells(rec, l).transpose, kDefaultTranspose);
}

// The channel input of this pass against the last one. Note Offs go to the port on which
// their notes were started, so a change of port silences the slots like a change of channel;
// only the bits that choose a port count, as the MIDI layer gives them.
struct ChannelPass {
    uint8_t channel;  // message channel: the previous `output`
    bool changed;
    uint8_t off_port;
    uint8_t on_port;
};

uint8_t port_select(const ModuleRecord& rec, const NoteLayout& l) {
    return uint8_t(rec.input(kChannelWord) & l.channel_mask);
}

ChannelPass take_channel(Program& p, const ModuleRecord& rec, const NoteLayout& l) {
    const Cells c(rec, l);
    const uint8_t select = port_select(rec, l);
    const uint8_t started = c.ds.u8(c.started_port);
    c.ds.set_u8(c.started_port, select);
    p.midi().out_port_select = select;
    const uint8_t channel = uint8_t((select + ConfigBlock(p.ds).channel_offset()) & 0x0F);
    const bool moved = ((started ^ select) & p.midi().port_select_bits()) != 0;
    const ChannelPass pass{rec.output(), channel != rec.output() || moved, started, select};
    rec.set_output(channel);
    return pass;
}

bool silenced(const Program& p) {
    return WorkspaceGlobals(p.ds).hold() != 0 || p.state.reset_countdown != 0 ||
           p.state.sticky_edit_active != 0;
}

// The mute switches of the group that bit 4 of the mute input chooses.
uint16_t mute_group(const Program& p, uint8_t mute_input) {
    return WorkspaceGlobals(p.ds).mute_word((mute_input & 0x10) ? 1 : 0);
}

class NoteSender {
public:
    NoteSender(Program& p, const ChannelPass& pass, uint8_t velocity_offset, uint8_t release)
        : midi_(p.midi()), pass_(pass), velocity_offset_(velocity_offset), release_(release) {}

    void note_on(uint8_t channel, uint8_t note, uint8_t velocity) {
        uint8_t v = uint8_t(velocity + velocity_offset_);
        if (v & 0x80) v = 0x7F;
        midi_.out_port_select = pass_.on_port;
        send(uint8_t(0x90 | channel), uint8_t(note & 0x7F), v);
    }
    void note_off(uint8_t channel, uint8_t note) {
        if (release_ == kNoRelease) return;
        midi_.out_port_select = pass_.off_port;
        send(uint8_t(0x80 | channel), uint8_t(note & 0x7F), uint8_t(release_ & 0x7F));
        midi_.out_port_select = pass_.on_port;
    }

private:
    void send(uint8_t status, uint8_t data1, uint8_t data2) {
        midi_.midi_queue_byte(status);
        midi_.midi_queue_byte(data1);
        midi_.midi_queue_byte(data2);
    }

    MidiLayer& midi_;
    ChannelPass pass_;
    uint8_t velocity_offset_;
    uint8_t release_;
};

// What one half of the slots plays with in this pass.
struct HalfPass {
    bool muted;
    uint8_t channel;
    uint8_t transpose;
};

void play_slot(Program& p, const ModuleRecord& rec, const NoteLayout& l, int k, const HalfPass& half,
               NoteSender& sender) {
    const uint16_t note_at = ap_word(rec, uint16_t(l.first_slot_word + k)).copy;
    const uint16_t state_at = uint16_t(note_at + 1);
    const pc::Segment ds = p.ds;
    const uint8_t velocity = rec.input(uint16_t(note_word(k) + 1));
    const bool disabled = ds.u8(Cells(rec, l).disable) & (1u << k);
    const bool sounding = ds.u8(state_at) & kSounding;
    const uint8_t note = uint8_t(rec.input(note_word(k)) + half.transpose);
    if (half.muted || disabled || velocity == 0) {
        if (sounding) sender.note_off(half.channel, ds.u8(note_at));
        ds.set_u8(state_at, uint8_t(ds.u8(state_at) & ~kSounding));
    } else if (!sounding) {
        ds.set_u8(note_at, note);
        sender.note_on(half.channel, note, velocity);
        ds.set_u8(state_at, uint8_t(ds.u8(state_at) | kSounding));
    } else if (note != ds.u8(note_at)) {
        sender.note_off(half.channel, ds.u8(note_at));
        ds.set_u8(note_at, note);
        sender.note_on(half.channel, note, velocity);
    }
    BoxCells(p.machine.memory(), rec).set_highlight(note_row(k) + 1, 0, ds.u8(state_at) & kSounding);
}

uint8_t transpose_sum(const ModuleRecord& rec, const NoteLayout& l, uint16_t input_word) {
    return uint8_t(rec.input(input_word) + rec.segment().u8(Cells(rec, l).transpose));
}

Ending noteo(Program& p, const ModuleRecord& rec) {
    if (first_run(rec)) {
        note_first_run(p, rec, kNoteo, rec.instance(), uint16_t(1u << (rec.instance() & 0x0F)));
        return Ending::next_module;
    }
    sync_note_cells(p, rec, kNoteo);
    const ChannelPass pass = take_channel(p, rec, kNoteo);
    const uint8_t mute = rec.input(kMuteWord);
    const bool muted = pass.changed || (mute_group(p, mute) & (1u << (mute & 0x0F))) || silenced(p);
    show_header_lamp(p.machine.memory(), rec, !muted);
    NoteSender sender(p, pass, rec.input(NoteoWord::velocity_offset), rec.input(NoteoWord::release_offset));
    const HalfPass half{muted, pass.channel, transpose_sum(rec, kNoteo, NoteoWord::transpose)};
    for (int k = 0; k < kNoteo.slots; ++k) play_slot(p, rec, kNoteo, k, half, sender);
    return Ending::next_module;
}

// Slots 1-4 on the base channel with the first transpose, slots 5-8 on the channel above
// with the second; no velocity or release offset.
Ending noteo2(Program& p, const ModuleRecord& rec) {
    if (first_run(rec)) {
        const uint8_t base = uint8_t(2 * (rec.instance() & 7));
        note_first_run(p, rec, kNoteo2, base, uint16_t(3u << base));
        return Ending::next_module;
    }
    sync_note_cells(p, rec, kNoteo2);
    const ChannelPass pass = take_channel(p, rec, kNoteo2);
    const uint8_t mute = rec.input(kMuteWord);
    const unsigned m = unsigned(mute_group(p, mute) >> (mute & 0x0E)) & 3;
    const bool all = pass.changed || silenced(p);
    const HalfPass halves[2] = {
        {all || (m & 1), pass.channel, transpose_sum(rec, kNoteo2, Noteo2Word::transpose1)},
        {all || (m & 2), uint8_t((pass.channel + 1) & 0x0F),
         transpose_sum(rec, kNoteo2, Noteo2Word::transpose2)},
    };
    show_header_lamp(p.machine.memory(), rec, !(halves[0].muted && halves[1].muted));
    NoteSender sender(p, pass, 0, 0);
    for (int k = 0; k < kNoteo2.slots; ++k) play_slot(p, rec, kNoteo2, k, halves[k / 4], sender);
    return Ending::next_module;
}

void set_dirty(const ModuleRecord& rec, const NoteLayout& l) {
    const Cells c(rec, l);
    c.ds.set_u8(c.dirty, uint8_t(c.ds.u8(c.dirty) | kApDirty));
}

// The up arrow (left cell) steps the disable copy down, the down arrow up.
int disable_step(const Program& p) { return up_arrow_clicked(p.part<MagentaEditState>()) ? -1 : 1; }

ClickResult noteo_click(Program& p, const ModuleRecord& rec) {
    if (p.part<MagentaEditState>().magenta_kind != kMagentaArrows)
        return ClickResult::drag(routine_of(Slot::click_noteo));
    set_dirty(rec, kNoteo);
    const Cells c(rec, kNoteo);
    c.ds.set_u8(c.disable, uint8_t(c.ds.u8(c.disable) + disable_step(p)));
    return ClickResult::finish();
}
void noteo_drag_done(Program&, const ModuleRecord& rec) { set_dirty(rec, kNoteo); }

// Row 23 steps the low nibble, row 24 the high nibble, each wrapping within itself.
ClickResult noteo2_click(Program& p, const ModuleRecord& rec) {
    if (p.part<MagentaEditState>().magenta_kind != kMagentaArrows)
        return ClickResult::drag(routine_of(Slot::click_noteo2));
    set_dirty(rec, kNoteo2);
    const Cells c(rec, kNoteo2);
    const int shift = clicked_box_row(p.part<MagentaEditState>(), rec) == kNoteo2.high_nibble_row ? 4 : 0;
    const uint8_t bits = c.ds.u8(c.disable);
    const uint8_t nibble = uint8_t(((bits >> shift) + disable_step(p)) & 0x0F);
    c.ds.set_u8(c.disable, uint8_t((bits & ~(0x0F << shift)) | (nibble << shift)));
    return ClickResult::finish();
}
void noteo2_drag_done(Program&, const ModuleRecord& rec) { set_dirty(rec, kNoteo2); }

constexpr CalcBinding kCalc[] = {{Slot::noteo, noteo}, {Slot::noteo2, noteo2}};
constexpr ClickBinding kClick[] = {
    {Slot::click_noteo2, noteo2_click, noteo2_drag_done},
    {Slot::click_noteo, noteo_click, noteo_drag_done},
};

}  // namespace

HandlerFamily note_output_handlers() { return {kCalc, kClick}; }

void take_current_note_ports(Program& p) {
    const CalcList list(p.ds);
    const uint16_t count = WorkspaceGlobals(p.ds).calc_count();
    for (uint16_t i = 0; i < count; ++i) {
        const NoteLayout* l = list.slot(i) == slot_address(Slot::noteo)    ? &kNoteo
                              : list.slot(i) == slot_address(Slot::noteo2) ? &kNoteo2
                                                                           : nullptr;
        if (!l) continue;
        const ModuleRecord rec(p.ds, list.record(i));
        const Cells c(rec, *l);
        c.ds.set_u8(c.started_port, port_select(rec, *l));
    }
}

}  // namespace zun
