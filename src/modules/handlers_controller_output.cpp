// The controller and program outputs: the channel strips chanl, chanz and chans, ctrlo,
// patcho and mapo, the editor of the controller numbers that chanl sends. Each message goes
// out only when its value changed; a value of 80h or more is kept but not sent.

#include "modules/ap_cells.h"
#include "modules/box_cells.h"
#include "modules/controller_output_words.h"
#include "modules/handler_slots.h"
#include "modules/magenta_edit_state.h"
#include "modules/module_families.h"
#include "shared/ap_settings_rows.h"
#include "shared/config_block.h"
#include "shared/endings.h"
#include "shared/workspace_globals.h"

namespace zun {
namespace {

constexpr uint8_t kProgramChange = 0xC0, kChannelPressure = 0xD0, kPitchBend = 0xE0, kControlChange = 0xB0;
constexpr uint8_t kVolumeCc = 0x07, kPanCc = 0x0A;
constexpr uint8_t kNotSent = 0xFF;
constexpr int kControllerMapEntries = 8;
constexpr int kMapoFirstRow = 2;
constexpr int kChannelRow = 2;

// What the three channel strips differ in: the autoprogrammer bank, the record word and box
// row of the program copy, and the record bytes of the last values.
struct Strip {
    uint16_t bank;
    uint16_t copy_word;
    int copy_row;
    uint16_t first_last;  // record offset of the first last-value byte
    uint16_t last_count;
};
// The words every strip has in the same place.
static_assert(int(ChanlWord::channel) == int(FixedStripWord::channel) &&
              int(ChanlWord::hold) == int(FixedStripWord::hold) &&
              int(ChanlWord::pressure) == int(FixedStripWord::pressure) &&
              int(ChanlWord::bend) == int(FixedStripWord::bend));
using StripWord = FixedStripWord;

constexpr uint16_t kChanlLast = ModuleRecord::word_offset(ChanlWord::last_values);
constexpr uint16_t kStripLast = ModuleRecord::word_offset(FixedStripWord::last_values);
constexpr Strip kChanl{0xD000, ChanlWord::program, 15, kChanlLast, 12};
constexpr Strip kChanz{ap_bank(ap_rows::chanz), FixedStripWord::program, 10, kStripLast, 6};
constexpr Strip kChans{0xC000, FixedStripWord::program, 10, kStripLast, 6};

// chanl's last-value bytes.
constexpr uint16_t kChanlProgram = kChanlLast, kChanlPressure = kChanlLast + 1;
constexpr uint16_t kChanlBend = kChanlLast + 2;
constexpr uint16_t kChanlControllers = kChanlLast + 4, kChanlSwitches = kChanlLast + 0x0A;
// chanz's and chans's.
constexpr uint16_t kStripPressure = kStripLast, kStripBend = kStripLast + 1;
constexpr uint16_t kStripModulation = kStripLast + 2, kStripVolume = kStripLast + 3;
constexpr uint16_t kStripPan = kStripLast + 4, kStripProgram = kStripLast + 5;

uint16_t record_byte(const ModuleRecord& rec, uint16_t offset) { return uint16_t(rec.address() + offset); }

// Stores v as the last value; true when it differed.
bool changed(pc::Segment ds, uint16_t at, uint8_t v) {
    if (ds.u8(at) == v) return false;
    ds.set_u8(at, v);
    return true;
}
bool changed(const ModuleRecord& rec, uint16_t offset, uint8_t v) {
    return changed(rec.segment(), record_byte(rec, offset), v);
}

// The messages of one pass, on the port and channel of the channel input.
class ChannelOut {
public:
    ChannelOut(Program& p, uint8_t channel_input) : midi_(p.midi()) {
        midi_.out_port_select = channel_input;
        ch_ = uint8_t((channel_input + ConfigBlock(p.ds).channel_offset()) & 0x0F);
    }
    uint8_t channel() const { return ch_; }

    void send(uint8_t status, uint8_t data) {
        midi_.midi_queue_byte(uint8_t(status | ch_));
        midi_.midi_queue_byte(data);
    }
    void control(uint8_t controller, uint8_t value) {
        send(kControlChange, controller);
        midi_.midi_queue_byte(value);
    }
    // Every bend value is sent; 80h is the centre 2000h.
    void bend(uint8_t v) {
        send(kPitchBend, uint8_t((v & 1) * 0x40));
        midi_.midi_queue_byte(uint8_t(v >> 1));
    }

private:
    MidiLayer& midi_;
    uint8_t ch_ = 0;
};

// A value below 80h is sent when it changed; a higher one only becomes the last value.
void send_changed(ChannelOut& out, const ModuleRecord& rec, uint16_t last, uint8_t status, uint8_t v) {
    if (changed(rec, last, v) && v < 0x80) out.send(status, v);
}
void control_changed(ChannelOut& out, const ModuleRecord& rec, uint16_t last, uint8_t controller, uint8_t v) {
    if (changed(rec, last, v) && v < 0x80) out.control(controller, v);
}

void reset_last_values(const ModuleRecord& rec, const Strip& s) {
    for (uint16_t i = 0; i < s.last_count; ++i)
        rec.segment().set_u8(record_byte(rec, uint16_t(s.first_last + i)), kNotSent);
}

// The channel defaults to the instance number, shown at once; the template shows the rest.
void strip_defaults(Program& p, const ModuleRecord& rec, const Strip& s, uint16_t volume_word) {
    set_input_default(rec, StripWord::channel, rec.instance());
    BoxCells(p.machine.memory(), rec).put_hex(kChannelRow, 1, rec.instance());
    rec.set_word(s.copy_word, 0);
    set_input_default(rec, StripWord::bend, 0x80);
    set_input_default(rec, volume_word, 0x63);
    set_input_default(rec, uint16_t(volume_word + 1), 0x3F);
    reset_last_values(rec, s);
}

// The steps every strip starts a pass with: the autoprogrammed program copy, the channel and
// the hold. False when the pass sends nothing.
bool strip_ready(Program& p, const ModuleRecord& rec, const Strip& s, ChannelOut& out) {
    const ApCopy copy = ap_word(rec, s.copy_word);
    if (ap_access(p.ds, p.ap_settings, ap_cell(p.ds, s.bank, rec), copy, 0xFF).shown)
        BoxCells(p.machine.memory(), rec).put_hex(s.copy_row, 1, p.ds.u8(copy.copy));
    if (p.state.value_drag_active == 0) {
        // While an input is dragged the channel follows it, but only its end resets.
        const bool moved = out.channel() != rec.output();
        rec.set_output(out.channel());
        if (moved) {
            reset_last_values(rec, s);
            return false;
        }
    }
    const bool held = rec.input(StripWord::hold) != 0 || WorkspaceGlobals(p.ds).hold() != 0 ||
                      p.state.reset_countdown != 0 || p.state.command_countdown != 0;
    show_header_lamp(p.machine.memory(), rec, !held);
    if (held) reset_last_values(rec, s);
    return !held;
}

uint8_t program_copy(const ModuleRecord& rec, const Strip& s) { return low_byte(rec, s.copy_word).get(); }

uint8_t controller_map(const Program& p, int k) { return p.ds.u8(uint16_t(globals::controller_map + k)); }

// 00h stays, 01h-7Fh become 7Fh, 80h stays and 81h-FFh become FFh.
uint8_t switch_value(uint8_t v) { return (v & 0x7F) != 0 ? uint8_t(v | 0x7F) : v; }

Ending chanl(Program& p, const ModuleRecord& rec) {
    if (first_run(rec)) {
        strip_defaults(p, rec, kChanl, ChanlWord::controller1);
        return Ending::next_module;
    }
    using W = ChanlWord;
    ChannelOut out(p, rec.input(W::channel));
    if (!strip_ready(p, rec, kChanl, out)) return Ending::next_module;
    const uint8_t program = uint8_t(rec.input(W::program_offset) + program_copy(rec, kChanl));
    send_changed(out, rec, kChanlProgram, kProgramChange, program);
    send_changed(out, rec, kChanlPressure, kChannelPressure, rec.input(W::pressure));
    if (changed(rec, kChanlBend, rec.input(W::bend))) out.bend(rec.input(W::bend));
    for (uint16_t k = 0; k < 6; ++k)
        control_changed(out, rec, uint16_t(kChanlControllers + k), controller_map(p, k),
                        rec.input(uint16_t(W::controller1 + k)));
    for (uint16_t k = 0; k < 2; ++k)
        control_changed(out, rec, uint16_t(kChanlSwitches + k), controller_map(p, 6 + k),
                        switch_value(rec.input(uint16_t(W::switch1 + k))));
    return Ending::next_module;
}

uint8_t pan_value(const ModuleRecord& rec) {
    const uint8_t v = rec.input(StripWord::pan);
    if (rec.input(StripWord::pan_reverse) == 0) return v;
    return uint8_t((v & 0x80) | (0x7F - (v & 0x7F)));
}

// chanz and chans: fixed controllers, the modulation one as the configuration sets it.
Ending fixed_strip(Program& p, const ModuleRecord& rec, const Strip& s) {
    if (first_run(rec)) {
        strip_defaults(p, rec, s, StripWord::volume);
        return Ending::next_module;
    }
    using W = StripWord;
    ChannelOut out(p, rec.input(W::channel));
    if (!strip_ready(p, rec, s, out)) return Ending::next_module;
    send_changed(out, rec, kStripProgram, kProgramChange, program_copy(rec, s));
    send_changed(out, rec, kStripPressure, kChannelPressure, rec.input(W::pressure));
    if (changed(rec, kStripBend, rec.input(W::bend))) out.bend(rec.input(W::bend));
    control_changed(out, rec, kStripVolume, kVolumeCc, rec.input(W::volume));
    const uint8_t modulation_cc = ConfigBlock(p.ds).modulation_cc();
    control_changed(out, rec, kStripModulation, modulation_cc, rec.input(W::modulation));
    control_changed(out, rec, kStripPan, kPanCc, pan_value(rec));
    return Ending::next_module;
}

Ending chanz(Program& p, const ModuleRecord& rec) { return fixed_strip(p, rec, kChanz); }
Ending chans(Program& p, const ModuleRecord& rec) { return fixed_strip(p, rec, kChans); }

// The spare low byte is the last value.
Ending ctrlo(Program& p, const ModuleRecord& rec) {
    const uint8_t v = rec.input(CtrloWord::value);
    if (!changed(p.ds, spare_low(rec).address(), v) || v >= 0x80) return Ending::next_module;
    ChannelOut out(p, rec.input(CtrloWord::channel));
    out.control(uint8_t(rec.input(CtrloWord::controller) & 0x7F), v);
    return Ending::next_module;
}

// The spare low byte is the last program sent. A program of 80h or more is ignored
// altogether.
Ending patcho(Program& p, const ModuleRecord& rec) {
    const uint8_t program = rec.input(PatchoWord::program);
    if (program >= 0x80 || !changed(p.ds, spare_low(rec).address(), program))
        return Ending::show_output_if_changed;
    ChannelOut out(p, rec.input(PatchoWord::channel));
    rec.set_output(program);
    out.send(kProgramChange, program);
    return Ending::show_output_if_changed;
}

// Row 2 + k shows ControllerMap entry k, kept in the low byte of the row's word.
Ending mapo(Program& p, const ModuleRecord& rec) {
    if (p.state.magenta_edit_active) return Ending::next_module;
    const BoxCells box(p.machine.memory(), rec);
    for (int k = 0; k < kControllerMapEntries; ++k) {
        const uint8_t entry = controller_map(p, k);
        const StateByte shown = low_byte(rec, uint16_t(MapoWord::volume + k));
        if (shown.get() == entry) continue;
        shown.set(entry);
        box.put_hex(kMapoFirstRow + k, 1, entry);
    }
    return Ending::next_module;
}

void mark_dirty(const ModuleRecord& rec, uint16_t copy_word) {
    const StateByte dirty = high_byte(rec, copy_word);
    dirty.set(uint8_t(dirty.get() | kApDirty));
}

// The arrows step the program copy by one; its value cells start a drag of it.
ClickResult program_click(Program& p, const ModuleRecord& rec, uint16_t copy_word, Slot slot) {
    if (p.part<MagentaEditState>().magenta_kind != kMagentaArrows) return ClickResult::drag(routine_of(slot));
    mark_dirty(rec, copy_word);
    const StateByte copy = low_byte(rec, copy_word);
    copy.set(uint8_t(up_arrow_clicked(p.part<MagentaEditState>()) ? copy.get() + 1 : copy.get() - 1));
    return ClickResult::finish();
}

ClickResult chanl_click(Program& p, const ModuleRecord& rec) {
    return program_click(p, rec, kChanl.copy_word, Slot::click_chanl);
}
void chanl_drag_done(Program&, const ModuleRecord& rec) { mark_dirty(rec, kChanl.copy_word); }

ClickResult chans_chanz_click(Program& p, const ModuleRecord& rec) {
    return program_click(p, rec, kChans.copy_word, Slot::click_chans_chanz);
}
void chans_chanz_drag_done(Program&, const ModuleRecord& rec) { mark_dirty(rec, kChans.copy_word); }

ClickResult mapo_click(Program&, const ModuleRecord&) {
    return ClickResult::drag(routine_of(Slot::click_mapo));
}

// The dragged number becomes the row's ControllerMap entry; nothing is re-sent.
void mapo_drag_done(Program& p, const ModuleRecord& rec) {
    const int k = clicked_box_row(p.part<MagentaEditState>(), rec) - kMapoFirstRow;
    if (k < 0 || k >= kControllerMapEntries) return;
    const uint8_t entry = low_byte(rec, uint16_t(MapoWord::volume + k)).get();
    p.ds.set_u8(uint16_t(globals::controller_map + k), entry);
}

// clang-format off
constexpr CalcBinding kCalc[] = {
    {Slot::chanl, chanl}, {Slot::chanz, chanz}, {Slot::chans, chans}, {Slot::ctrlo, ctrlo},
    {Slot::patcho, patcho}, {Slot::mapo, mapo},
};
// clang-format on

constexpr ClickBinding kClick[] = {
    {Slot::click_chanl, chanl_click, chanl_drag_done},
    {Slot::click_chans_chanz, chans_chanz_click, chans_chanz_drag_done},
    {Slot::click_mapo, mapo_click, mapo_drag_done},
};

}  // namespace

HandlerFamily controller_output_handlers() { return {kCalc, kClick}; }

}  // namespace zun
