// The modules that reach outside the module network: a message copied into the help text
// area, the mute switches, software interrupts and their registers, the console keyboard,
// the page on show, the MIDI input filter, I/O ports and memory bytes of the emulated PC.

#include "modules/box_cells.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"
#include "modules/system_call_state.h"
#include "modules/system_words.h"
#include "pc/dos.h"
#include "pc/pc_constants.h"
#include "pc/regs.h"
#include "screen/screen_layout.h"
#include "shared/data_layout.h"
#include "shared/endings.h"
#include "shared/screen_text.h"
#include "shared/workspace_globals.h"

namespace zun {
namespace {

// A 16-bit value from the inputs of two words, the high part first.
uint16_t address_from(const ModuleRecord& rec, uint16_t high_word, uint16_t low_word) {
    // With 03h and F8h this gives 03F8h; both inputs are bytes, so the parts never overlap.
    return uint16_t(rec.input(high_word) << 8 | rec.input(low_word));
}

constexpr uint16_t kStickyTextArea = 0x0060;
constexpr uint16_t kStickyLine = 0x21;
// Two sticky lines of 33 characters, copied as one run.
constexpr int kMessageLength = 66;

Ending ascis(Program& p, const ModuleRecord& rec) {
    using W = AscisWord;
    if (!strobe_edge(rec.input(W::strobe), low_byte(rec, W::edge), 0x01)) return Ending::next_module;
    const pc::Segment notes(p.machine.memory(), kSmallMemoriesSegment);
    const uint16_t line = uint16_t(kStickyLine * rec.input(W::line));
    const uint16_t from = uint16_t(kStickyNoteMemory + kStickyTextArea + line + rec.input(W::offset));
    const uint8_t page = p.state.current_page;
    const pc::Segment screen(p.machine.memory(), page_segment(page));
    const uint16_t to = page == 0 ? kStatusLineCell : kHelpBarCell;
    for (int i = 0; i < kMessageLength; ++i)
        screen.set_u8(uint16_t(to + 2 * i), notes.u8(uint16_t(from + i)));
    return Ending::next_module;
}

// Bit 2 of control picks the set to show. The redraw flag is masked out of the comparison, so a
// set already on show is not written again and the lamps are not redrawn on every pass.
void set_shown_mute_set(const WorkspaceGlobals& g, uint8_t control) {
    const uint16_t wanted = (control & 0x04) ? kMuteSetB : 0;
    if ((g.mute_set() & ~kMuteRedrawLamps) != wanted)
        g.set_u16(globals::mute_set, uint16_t(wanted | kMuteRedrawLamps));
}

// Switch k follows input bit k where that bit changed since the previous pass.
void follow_changed_inputs(const ModuleRecord& rec, const WorkspaceGlobals& g, int set) {
    // The inputs are stored inverted: a set input clears its switch bit. With inputs 0005h, n is
    // FFFAh; if the spare word held FFFFh, changed is 0005h, so bits 0 and 2 are cleared and the
    // other fourteen keep whatever was set elsewhere.
    const uint16_t n = uint16_t(~address_from(rec, DomuteWord::high_inputs, DomuteWord::low_inputs));
    const uint16_t changed = uint16_t(n ^ rec.spare_word());
    rec.set_spare_word(n);
    const uint16_t w = g.mute_word(set);
    g.set_mute_word(set, uint16_t((w & ~changed) | (n & changed)));
}

// Control bit 1 picks the set that is followed and output, bit 2 the set shown when bit 3 asks for
// it, and bit 0 the high or low byte of the switch word.
Ending domute(Program& p, const ModuleRecord& rec) {
    const WorkspaceGlobals g(rec.segment());
    const uint8_t control = rec.input(DomuteWord::control);
    const int set = (control & 0x02) ? 1 : 0;
    // This comes before the test of control bit 7, so outside a value drag a control with bit 7
    // set raises the flag again in the same pass.
    if (g.hold() != 0) g.set_u8(globals::mute_flags, uint8_t(g.mute_flags() & ~kMuteNoExchange));
    if (p.state.value_drag_active == 0) {
        if (control & 0x80) g.set_u8(globals::mute_flags, uint8_t(g.mute_flags() | kMuteNoExchange));
        // While this flag is clear the spare word is not updated either, so an input that changed
        // meanwhile still counts as changed on the first pass that follows the inputs again.
        if (g.mute_flags() & kMuteSoloOff) {
            if (control & 0x08) set_shown_mute_set(g, control);
            follow_changed_inputs(rec, g, set);
        }
    }
    const uint16_t w = g.mute_word(set);
    const uint8_t b = (control & 0x01) ? uint8_t(w >> 8) : uint8_t(w);
    // Undoes the inversion of the stored word: a low byte of FAh with mask 04h gives 04h.
    rec.set_output(uint8_t(~b & rec.input(DomuteWord::mask)));
    return Ending::show_output_if_changed;
}

// Loads the registers from the inputs, runs the interrupt and leaves the eight result bytes for
// rcall. Without a strobe edge the output and the stored results stay as they are.
Ending xcall(Program& p, const ModuleRecord& rec) {
    using W = XcallWord;
    if (!strobe_edge(rec.input(W::strobe), low_byte(rec, W::edge), 0x01))
        return Ending::show_output_if_changed;
    const uint8_t k = rec.input(W::interrupt);
    // Interrupt number 0 means no call; the earlier results remain readable.
    if (k == 0) return Ending::show_output_if_changed;
    pc::Regs r;
    r.ax = address_from(rec, W::ah, W::al);
    r.bx = address_from(rec, W::bh, W::bl);
    r.cx = address_from(rec, W::ch, W::cl);
    r.dx = address_from(rec, W::dh, W::dl);
    r.ds = p.ds.selector();  // the program's data, as the work space sees it
    {
        // A work space may call anything but must never change files.
        pc::Dos::RestrictedScope scope(p.machine.dos());
        p.machine.int86(k, r);
    }
    // This order is what rcall's select input indexes: 0 is AL, 1 AH, up to 7 for DH. The next
    // call overwrites all eight.
    p.part<SystemCallState>().xcall_results = {r.al(), r.ah(), r.bl(), r.bh(),
                                               r.cl(), r.ch(), r.dl(), r.dh()};
    // The low flags byte has carry in bit 0 and zero in bit 6, so a work space can test for a DOS
    // error.
    rec.set_output(uint8_t(r.flags));
    return Ending::show_output_if_changed;
}

Ending rcall(Program& p, const ModuleRecord& rec) {
    // The mask keeps the index inside the eight results; a select of 9 reads entry 1, AH.
    if (strobe_edge(rec.input(RcallWord::strobe), spare_low(rec), 0x01))
        rec.set_output(p.part<SystemCallState>().xcall_results[rec.input(RcallWord::select) & 7u]);
    return Ending::show_output_if_changed;
}

// Bit 7 marks a fresh key. Typing A (41h) outputs C1h, and the next pass without a key drops it to
// 41h. A non-zero unread input or hold freezes the output before DOS is asked, so waiting keys are
// not consumed.
Ending xkbd(Program& p, const ModuleRecord& rec) {
    if (rec.input(XkbdWord::unread) != 0 || WorkspaceGlobals(rec.segment()).hold() != 0)
        return Ending::show_output_if_changed;
    rec.set_output(uint8_t(rec.output() & 0x7F));
    pc::Regs r;
    // DOS function 06h with DL = FFh reads a key without waiting and sets the zero flag when there
    // is none.
    r.set_ah(0x06);
    r.set_dl(0xFF);
    p.machine.int86(pc::kDosInterrupt, r);
    // An extended key arrives as 0 first and its scan code on the next read, so it shows as 0 for
    // one pass and then as the code with bit 7 set.
    if (!r.zero()) rec.set_output(r.al() != 0 ? uint8_t(r.al() | 0x80) : 0);
    return Ending::show_output_if_changed;
}

Ending tstmob(Program& p, const ModuleRecord& rec) {
    rec.set_output(p.state.current_page);
    return Ending::show_output_lamp;
}

// The port mask starts at 3.
Ending mpuins(Program& p, const ModuleRecord& rec) {
    if (first_run(rec)) set_input_default(rec, MpuinsWord::port_mask, 3);
    p.received.input_port_mask = rec.input(MpuinsWord::port_mask);
    rec.set_output(p.received.last_input_port);
    // Cleared after it was output, so with latch at 0 a port number shows for one pass; a non-zero
    // latch holds it until another replaces it.
    if (rec.input(MpuinsWord::latch) == 0) p.received.last_input_port = 0;
    return Ending::show_output_lamp;
}

Ending outpb(Program& p, const ModuleRecord& rec) {
    using W = OutpbWord;
    if (strobe_edge(rec.input(W::strobe), spare_low(rec), 0x01))
        p.machine.out(address_from(rec, W::port_high, W::port_low), rec.input(W::value));
    return Ending::next_module;
}

Ending inptb(Program& p, const ModuleRecord& rec) {
    using W = InptbWord;
    // The port is read once per strobe edge, since reading some hardware ports changes their
    // state.
    if (strobe_edge(rec.input(W::strobe), spare_low(rec), 0x01))
        rec.set_output(p.machine.in(address_from(rec, W::port_high, W::port_low)));
    return Ending::show_output_if_changed;
}

// The segment input is the high byte of the segment: physical = s * 1000h + offset.
template <class W>
uint32_t physical_from(const ModuleRecord& rec) {
    const uint16_t offset = address_from(rec, W::address_high, W::address_low);
    // Segment B8h with offset 0010h gives B8010h. The largest sum is 10EFFFh, which needs more
    // than 16 bits.
    return uint32_t(rec.input(W::segment)) * 0x1000u + offset;
}

Ending peek(Program& p, const ModuleRecord& rec) {
    if (strobe_edge(rec.input(PeekWord::strobe), spare_low(rec), 0x01))
        rec.set_output(p.machine.memory().read8(physical_from<PeekWord>(rec)));
    return Ending::show_output_if_changed;
}

Ending poke(Program& p, const ModuleRecord& rec) {
    if (strobe_edge(rec.input(PokeWord::strobe), spare_low(rec), 0x01)) {
        p.machine.memory().write8(physical_from<PokeWord>(rec), rec.input(PokeWord::value));
        rec.set_output(rec.input(PokeWord::value));
    }
    return Ending::next_module;
}

// clang-format off
constexpr CalcBinding kCalc[] = {
    {Slot::ascis, ascis}, {Slot::domute, domute}, {Slot::xcall, xcall}, {Slot::rcall, rcall},
    {Slot::xkbd, xkbd}, {Slot::tstmob, tstmob},
    {Slot::mpuins, mpuins}, {Slot::outpb, outpb}, {Slot::inptb, inptb}, {Slot::peek, peek},
    {Slot::poke, poke},
};
// clang-format on

}  // namespace

HandlerFamily system_handlers() { return {kCalc, {}}; }

}  // namespace zun
