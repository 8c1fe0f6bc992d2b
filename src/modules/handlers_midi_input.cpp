// The MIDI input modules: received program and control changes, the system-exclusive
// recorder and sender, the short system-exclusive send and the real-time messages.

#include <algorithm>

#include "modules/box_cells.h"
#include "modules/handler_slots.h"
#include "modules/midi_input_words.h"
#include "modules/module_families.h"
#include "shared/endings.h"
#include "shared/timer_state.h"
#include "shared/workspace_globals.h"

namespace zun {
namespace {

constexpr uint8_t kSysexStart = 0xF0;
constexpr uint8_t kSysexEnd = 0xF7;

// The pause between chained messages: four fast ticks of 2047 counts at 1193182 Hz.
constexpr int64_t kChainPauseNs = 4 * int64_t(kFastTimerCount) * 1'000'000'000 / 1'193'182;
// A stuck clock still ends the pause after this many waits.
constexpr int kMaxPauseWaits = 64;

Ending progin(Program& p, const ModuleRecord& rec) {
    rec.set_output(p.received.rx_program_table[rec.input(ProginWord::channel) & 0x0F]);
    return Ending::show_output_if_changed;
}

Ending ctrlin(Program& p, const ModuleRecord& rec) {
    const uint8_t controller = rec.input(CtrlinWord::controller) & 0x7F;
    const size_t index = size_t(controller) * 16 + (rec.input(CtrlinWord::channel) & 0x0F);
    rec.set_output(p.received.rx_controller_table[index]);
    return Ending::show_output_if_changed;
}

uint16_t start_address(const ModuleRecord& rec) {
    return uint16_t(rec.input(SysexWord::page) << 8 | rec.input(SysexWord::address));
}

uint8_t address_byte(const ModuleRecord& rec, uint16_t address) {
    return rec.input(SysexWord::shift) != 0 ? uint8_t(address >> 8) : uint8_t(address);
}

Ending sxget(Program& p, const ModuleRecord& rec) {
    ReceivedMidi& rx = p.received;
    if (strobe_edge(rec.input(SxgetWord::enable), spare_low(rec), 0x01)) {
        rx.sysex_rx_pointer = start_address(rec);
        rx.sysex_rx_enable = 1;
    } else {
        rx.sysex_rx_enable = rec.input(SxgetWord::enable);
    }
    rec.set_output(address_byte(rec, rx.sysex_rx_pointer));
    return Ending::show_output_if_changed;
}

// Waits real time on the machine's clock, taking interrupts meanwhile.
void pause_for(pc::Machine& m, int64_t ns) {
    const int64_t deadline = m.clock().now_ns() + ns;
    for (int i = 0; i < kMaxPauseWaits && m.clock().now_ns() < deadline; ++i) m.wait_for_event(deadline);
}

// Sets or clears the blink bit of both output digit cells.
void blink_output_digits(pc::Memory& memory, const ModuleRecord& rec, bool on) {
    if (!is_text_page(rec.page_segment())) return;
    const pc::Segment page(memory, rec.page_segment());
    for (int column = 0; column < 2; ++column) {
        const uint16_t attr = uint16_t(rec.glyph_offset() + kOutputCellFromGlyph + 2 * column + 1);
        page.set_u8(attr, uint8_t(on ? page.u8(attr) | 0x80 : page.u8(attr) & 0x7F));
    }
}

// Sends MemoryB from `a` straight to the first port: one message, or with `chain` every
// message that follows at once after a pause; the end of MemoryB stops it. Returns the
// address after the last byte sent.
uint16_t send_sysex(Program& p, uint16_t a, bool chain) {
    for (;;) {
        const uint8_t b = p.memory_b.u8(a);
        p.midi().midi_send_now(b);
        a = uint16_t(a + 1);
        if (a == 0) return a;
        if (b != kSysexEnd) continue;
        if (!chain) return a;
        pause_for(p.machine, kChainPauseNs);
        if (p.memory_b.u8(a) != kSysexStart) return a;
    }
}

Ending sxput(Program& p, const ModuleRecord& rec) {
    const uint8_t send = rec.input(SxputWord::send);
    if (strobe_edge(send, spare_low(rec), 0x01)) {
        p.midi().out_port_select = 0;
        const BoxCells box(p.machine.memory(), rec);
        box.put_char(2, 1, 'X');
        box.put_char(2, 2, 'X');
        blink_output_digits(p.machine.memory(), rec, true);
        rec.set_aux(0);
        p.midi().midi_flush();
        rec.set_word(SxputWord::end_address, send_sysex(p, start_address(rec), (send & 0x80) != 0));
    }
    rec.set_output(address_byte(rec, uint16_t(rec.word(SxputWord::end_address) + 1)));
    blink_output_digits(p.machine.memory(), rec, false);
    return Ending::show_output_if_changed;
}

Ending sysxo(Program& p, const ModuleRecord& rec) {
    if (!strobe_edge(rec.input(SysxoWord::strobe), spare_low(rec), 0x01)) return Ending::next_module;
    MidiLayer& midi = p.midi();
    midi.midi_queue_byte(kSysexStart);
    for (uint16_t k = SysxoWord::data1; k <= SysxoWord::data8; ++k)
        if (rec.input(k) < 0x80) midi.midi_queue_byte(rec.input(k));
    midi.midi_queue_byte(kSysexEnd);
    midi.midi_pump();
    return Ending::next_module;
}

// stopo: the received counts last seen lie in bytes 1Ah-1Ch.
struct RealTimeReport {
    int count;  // index of rx_realtime_counts
    uint16_t word;
    bool high;
    uint8_t bit;
};
constexpr RealTimeReport kReports[] = {
    {kRxStop, StopoWord::seen, false, 0x01},
    {kRxStart, StopoWord::seen, true, 0x02},
    {kRxContinue, StopoWord::seen_more, false, 0x04},
};

struct RealTimeSend {
    uint16_t word;
    bool high_flags;
    uint8_t mask;
    uint8_t message;
};
// clang-format off
constexpr RealTimeSend kSends[] = {
    {StopoWord::stop, false, 0x01, 0xFC},
    {StopoWord::start, false, 0x02, 0xFA},
    {StopoWord::continue_, false, 0x04, 0xFB},
    {StopoWord::reset, true, 0x01, 0xFF},
    {StopoWord::tune_request, true, 0x02, 0xF6},
};
// clang-format on

Ending stopo(Program& p, const ModuleRecord& rec) {
    if (first_run(rec)) {
        rec.set_word(StopoWord::seen, 0);
        rec.set_word(StopoWord::seen_more, 0);
        rec.set_spare_word(0);
        return Ending::show_output_lamp;
    }
    uint8_t out = rec.output();
    for (const RealTimeReport& r : kReports) {
        const StateByte seen(rec, r.word, r.high);
        const uint8_t count = p.received.rx_realtime_counts[size_t(r.count)];
        if (count == seen.get()) continue;
        out = uint8_t(out | r.bit);
        seen.set(count);
    }
    for (const RealTimeSend& s : kSends)
        if (strobe_edge(rec.input(s.word), s.high_flags ? spare_high(rec) : spare_low(rec), s.mask))
            p.midi().midi_queue_all(s.message);
    if (strobe_edge(rec.input(StopoWord::clear), spare_high(rec), 0x04)) out = 0;
    out = WorkspaceGlobals(p.ds).hold() != 0 ? uint8_t(out | 0x80) : uint8_t(out & 0x7F);
    rec.set_output(out);
    return Ending::show_output_lamp;
}

// clang-format off
constexpr CalcBinding kCalc[] = {
    {Slot::progin, progin}, {Slot::ctrlin, ctrlin}, {Slot::sxget, sxget}, {Slot::sxput, sxput},
    {Slot::sysxo, sysxo}, {Slot::stopo, stopo},
};
// clang-format on

}  // namespace

HandlerFamily midi_input_handlers() { return {kCalc, {}}; }

}  // namespace zun
