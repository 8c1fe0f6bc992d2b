// alpha, the single global module: tempo, time signature, sync, channel offset,
// autoprogrammer index, page requests, System Hold and Halt, random reset, headroom.

#include <algorithm>

#include "modules/alpha_words.h"
#include "modules/box_cells.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"
#include "screen/screen_helpers.h"
#include "screen/screen_layout.h"
#include "shared/config_block.h"
#include "shared/endings.h"
#include "shared/program_exit.h"
#include "shared/screen_text.h"
#include "shared/workspace_globals.h"

namespace zun {
namespace {

constexpr int kSyncRow = 11;
constexpr int kChannelRow = 6;
constexpr int kHeadroomRow = 13;
constexpr uint16_t kHltButtonCell = cell_offset(kRowHlt, 0);
constexpr uint8_t kMidiStop = 0xFC;
constexpr uint8_t kHaltExit = 0xFF;

// Channel offset and sync start from the config block because take_channel_offset and take_sync,
// later in the same pass, write these inputs back to it; other defaults would overwrite the stored
// settings.
void alpha_first_run(Program& p, const ModuleRecord& rec) {
    const ConfigBlock cfg(p.ds);
    const BoxCells box(p.machine.memory(), rec);
    set_input_default(rec, AlphaWord::beats, 4);
    set_input_default(rec, AlphaWord::note_value, 8);
    set_input_default(rec, AlphaWord::tempo, kDefaultTempo);
    const uint8_t sync = uint8_t(4 * cfg.active_sensing());
    set_input_default(rec, AlphaWord::sync, sync);
    box.put_char(kSyncRow, 2, uint8_t(hex_digit(sync)));
    set_input_default(rec, AlphaWord::channel_offset, cfg.channel_offset());
    box.put_hex(kChannelRow, 1, cfg.channel_offset());
}

// Rebuilds only the System Hold bit, so holds set by other sources survive. While the input is
// nonzero the counters are written again on each pass, which keeps the measure and seconds at
// their start until release.
void take_system_hold(Program& p, const ModuleRecord& rec) {
    const WorkspaceGlobals g(p.ds);
    uint8_t h = uint8_t(g.hold() & ~kHoldSystem);
    if (rec.input(AlphaWord::system_hold) != 0) {
        h |= kHoldSystem;
        p.state.measure_counter = 0;
        p.timer.seconds_count = 0;
        p.timer.second_flag = 2;
        p.state.measure_countdown = 1;
    }
    g.set_hold(h);
}

// Acts on a change of the input only, so an index set elsewhere stands until the input moves.
void take_ap_index(Program& p, const ModuleRecord& rec) {
    const uint8_t index = rec.input(AlphaWord::ap_index);
    const StateByte taken = high_byte(rec, AlphaWord::taken);
    if (index == taken.get()) return;
    const WorkspaceGlobals g(p.ds);
    g.set_u8(globals::ap_index, index);
    taken.set(index);
    g.set_ap_reload(2);
}

// During a hold or a value drag nothing is marked as taken, so a page change made meanwhile is
// still requested afterwards. The comparison uses the masked page: with a last page of 0Fh, going
// from 02h to 12h requests nothing.
void take_display_screen(Program& p, const ModuleRecord& rec) {
    if (WorkspaceGlobals(p.ds).hold() != 0 || p.state.value_drag_active != 0) return;
    const uint8_t screen = rec.input(AlphaWord::display_screen);
    const uint8_t page = uint8_t(screen & ConfigBlock(p.ds).last_page());
    const StateByte taken = low_byte(rec, AlphaWord::taken);
    if (page == taken.get()) return;
    taken.set(page);
    p.state.requested_page = page;
}

void take_channel_offset(Program& p, const ModuleRecord& rec) {
    const uint8_t offset = rec.input(AlphaWord::channel_offset);
    const StateByte taken = spare_low(rec);
    if (offset == taken.get()) return;
    ConfigBlock(p.ds).set_channel_offset(offset);
    taken.set(offset);
}

// Zero beats keeps the previous count. With the defaults, 4 beats of note value 8 give 24 clocks
// per beat and 96 ticks per measure.
void take_time_signature(Program& p, const ModuleRecord& rec) {
    const WorkspaceGlobals g(p.ds);
    const uint8_t beats = rec.input(AlphaWord::beats);
    if (beats != 0 && beats != g.u8(globals::beats)) g.set_u8(globals::beats, beats);
    // 32nd notes, 3 clocks each: at most 55h, so the clocks per beat fit a byte.
    const uint8_t v = std::clamp<uint8_t>(rec.input(AlphaWord::note_value), 1, 0x55);
    g.set_u8(globals::note_value, uint8_t(3 * v));
    g.set_u16(globals::ticks_per_measure, uint16_t(g.u8(globals::beats) * g.u8(globals::note_value)));
}

// FFh sets the free-run flag, which is refreshed before the early return; the cycle period is
// recomputed only when the tempo changes.
void take_tempo(Program& p, const ModuleRecord& rec) {
    const WorkspaceGlobals g(p.ds);
    const uint8_t t = rec.input(AlphaWord::tempo);
    g.set_u8(globals::free_run, t == 0xFF ? 1 : 0);
    if (t == g.u8(globals::tempo)) return;
    g.set_u8(globals::tempo, t);
    g.set_cycle_period(cycle_period_for_tempo(t));
}

void take_random_reset(Program& p, const ModuleRecord& rec) {
    const uint8_t v = rec.input(AlphaWord::random_reset);
    if (v == 0) {
        p.random.hold = 0;
        return;
    }
    // Rotating right by one bit keeps a nonzero input nonzero, so the hold stays set: 01h gives
    // 80h and the state 8080h.
    const uint8_t r = uint8_t((v >> 1) | (v << 7));
    p.random.state = uint16_t(r * 0x0101);
    p.random.hold = r;
}

// Bit 0 sends clock, bit 1 selects external sync, and bit 2 enables active sensing only while bit
// 1 is clear: 4 turns it on, 6 does not.
void take_sync(Program& p, const ModuleRecord& rec) {
    if (p.state.value_drag_active != 0) return;
    const uint8_t s = rec.input(AlphaWord::sync);
    p.state.clock_out = s & 1;
    p.state.external_sync = (s >> 1) & 1;
    ConfigBlock(p.ds).set_active_sensing((s & 4) && !(s & 2) ? 1 : 0);
}

// The same as halting with the HLT button.
void halt_as_hlt(Program& p) {
    highlight_button(p, kHltButtonCell);
    const WorkspaceGlobals g(p.ds);
    g.set_hold(uint8_t(g.hold() | kHoldHalt));
    p.midi().midi_flush();
    p.midi().midi_queue_all(kMidiStop);
}

// The edge flag shares its word with the headroom last shown, which is in the low byte. FFh exits
// the program, other values halt.
void take_system_halt(Program& p, const ModuleRecord& rec) {
    const uint8_t v = rec.input(AlphaWord::system_halt);
    if (!strobe_edge(v, high_byte(rec, AlphaWord::shown), 0x01)) return;
    if (v != kHaltExit) return halt_as_hlt(p);
    // Silent by design; the exit routine restores screen, timer and MIDI.
    p.midi().midi_all_notes_off();
    // The throw leaves alpha at once, so neither the headroom nor the output is updated on this
    // pass.
    throw ExitRequest{0};
}

void show_headroom(Program& p, const ModuleRecord& rec) {
    const BoxCells box(p.machine.memory(), rec);
    const uint8_t fill = p.midi().unsent_counts_ored();
    // The counts are ORed, so bit 7 is set if it is set in any of them. The number shown is that
    // OR, not one queue's length: 81h and 02h show 83h.
    if (fill & 0x80) {  // a queue holds 128 bytes or more
        box.put_hex(kHeadroomRow, 1, fill);
        box.set_highlight(kHeadroomRow, 0, true);
        return;
    }
    const uint8_t h = p.state.headroom;
    const StateByte shown = low_byte(rec, AlphaWord::shown);
    if (h == shown.get()) return;
    shown.set(h);
    box.set_highlight(kHeadroomRow, 0, h == 0);
    box.put_hex(kHeadroomRow, 1, h);
}

// System Hold comes first because take_display_screen checks the hold byte in the same pass.
Ending alpha(Program& p, const ModuleRecord& rec) {
    if (first_run(rec)) alpha_first_run(p, rec);
    take_system_hold(p, rec);
    take_ap_index(p, rec);
    take_display_screen(p, rec);
    take_channel_offset(p, rec);
    take_time_signature(p, rec);
    take_tempo(p, rec);
    take_random_reset(p, rec);
    take_sync(p, rec);
    take_system_halt(p, rec);
    show_headroom(p, rec);
    // Read back after take_ap_index, so a new index reaches the output in the same pass.
    rec.set_output(WorkspaceGlobals(p.ds).ap_index());
    return Ending::show_output_if_changed;
}

constexpr CalcBinding kCalc[] = {{Slot::alpha, alpha}};

}  // namespace

// The span points at kCalc, which has static storage, so it outlives the call; the click span is
// empty.
HandlerFamily alpha_handlers() { return {kCalc, {}}; }

}  // namespace zun
