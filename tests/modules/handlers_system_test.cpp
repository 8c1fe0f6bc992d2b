/*
 * Runs the system modules pass by pass against an emulated PC and checks what they do to it:
 * interrupts, keyboard, ports, memory, text pages, mute words and MIDI input state. Many of them
 * act on the rising edge of a strobe input, so the tests hold the strobe over several passes,
 * count the effects, and then make a new edge. Some modules meet through shared state: xcall
 * leaves its register results in SystemCallState, and rcall picks single bytes from there, so
 * xcall has to be strobed first. Where a first pass behaves differently from later ones, a case
 * gets a fresh program or an extra pass.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "modules/system_call_state.h"
#include "pc/bios_keyboard.h"
#include "pc/dos_services.h"
#include "pc/io_bus.h"
#include "support/module_program_fixture.h"

namespace zun::test {
namespace {

constexpr uint8_t kAscis = 0x83, kDomute = 0xE8, kXcall = 0x8A, kRcall = 0x88, kXkbd = 0xFB, kTstmob = 0xF9,
                  kMpuins = 0xAB, kOutpb = 0x95, kInptb = 0x8D, kPeek = 0x7D, kPoke = 0x7B;

class SystemHandlersTest : public ModuleProgramTest {
protected:
    SystemHandlersTest() : ModuleProgramTest(ProgramSetup{.families = {system_handlers()}}) {}

    // Solo off, no exchange bit, set A shown, every switch on.
    void mutes_all_on() {
        globals.set_u8(globals::mute_flags, 0x01);
        globals.set_u16(globals::mute_set, 0);
        // In the mute words a set bit means a muted switch, so zero turns all sixteen switches of
        // a set on.
        globals.set_mute_word(0, 0);
        globals.set_mute_word(1, 0);
    }
    // A new edge on input k of a strobe that is high now: a pass at 0, then one at 1.
    void restrobe(const ModuleRecord& rec, uint16_t k = 1) {
        set_input(rec, k, 0);
        // The pass at 0 is needed: the module notices an edge by what it saw in its last pass, so
        // writing 0 and then 1 with no pass between them would go unnoticed.
        cycle();
        set_input(rec, k, 1);
        cycle();
    }
};

// --- xcall and rcall --------------------------------------------------------------------

struct InterruptSeen {
    int calls = 0;
    pc::Regs in;
    // Sampled inside the interrupt handler, because the restriction is lifted again by the time
    // the pass returns.
    bool restricted = false;
};

// Installs a test interrupt that records the registers it receives and answers with known ones, so
// both directions of the register transfer can be checked.
class XcallTest : public SystemHandlersTest {
protected:
    static constexpr uint8_t kVector = 0x60;

    XcallTest() {
        const pc::FarPtr at = program.machine.register_handler("test", [this](pc::Regs& r) {
            ++seen.calls;
            seen.in = r;
            seen.restricted = program.machine.dos().restricted();
            // All eight result bytes differ, so a swapped half or register shows up in the stored
            // results.
            r.ax = 0x1122;
            r.bx = 0x3344;
            r.cx = 0x5566;
            r.dx = 0x7788;
            // Only the low byte can reach the 8-bit output: 80h for sign, 40h for zero, 02h
            // reserved and 01h for carry add up to C3h.
            r.flags = uint16_t(pc::kFlagsReserved | pc::kFlagCarry | pc::kFlagZero | 0x80);
        });
        program.machine.set_vector(kVector, at);
        xcall = place(kXcall);
        // Input k holds A0h + k, so every register byte names the word it came from: AX must be
        // A3A4h from words 3 and 4.
        for (uint16_t k = 3; k <= 10; ++k) set_input(xcall, k, uint8_t(0xA0 + k));
    }

    // Holds a provisional record until the constructor body assigns the placed one. Member
    // initialisers run before that body, so `seen` is also ready before the interrupt handler can
    // touch it.
    ModuleRecord xcall{program.ds, 0};
    InterruptSeen seen;
};

TEST_F(XcallTest, OneCallPerStrobeEdgeWithTheRegistersOfItsInputs) {
    set_input(xcall, 2, kVector);
    set_input(xcall, 1, 1);
    cycles(3);  // a strobe that stays high calls once
    ASSERT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.in.ax, 0xA3A4);  // AH row 5, AL row 6
    EXPECT_EQ(seen.in.bx, 0xA5A6);
    EXPECT_EQ(seen.in.cx, 0xA7A8);
    EXPECT_EQ(seen.in.dx, 0xA9AA);
    EXPECT_EQ(seen.in.ds, kDataSegment) << "a DS:DX service reads the program's data";
    EXPECT_TRUE(seen.restricted);
    EXPECT_FALSE(program.machine.dos().restricted());
    EXPECT_EQ(xcall.output(), 0xC3);  // sign, zero, carry and the always-set bit 1
    EXPECT_EQ(hex_at(xcall, 2), "C3");
    // Results are stored low byte first in the order AX, BX, CX, DX, so AL is at index 0 and AH at
    // index 1. These positions are the select numbers of rcall.
    EXPECT_EQ(program.part<SystemCallState>().xcall_results,
              (std::array<uint8_t, 8>{0x22, 0x11, 0x44, 0x33, 0x66, 0x55, 0x88, 0x77}));

    restrobe(xcall);
    EXPECT_EQ(seen.calls, 2);
}

TEST_F(XcallTest, InterruptZeroCallsNothingAndKeepsTheOutput) {
    // The output and the result bytes get nonzero marks, so that "left alone" can be told from
    // "cleared".
    xcall.set_output(0x5A);
    program.part<SystemCallState>().xcall_results.fill(0xEE);
    set_input(xcall, 2, 0);
    clock_edge(xcall);
    EXPECT_EQ(seen.calls, 0);
    EXPECT_EQ(xcall.output(), 0x5A);
    EXPECT_EQ(program.part<SystemCallState>().xcall_results[0], 0xEE);
}

TEST_F(XcallTest, RcallReadsTheSelectedRegisterOnItsStrobe) {
    set_input(xcall, 2, kVector);
    const ModuleRecord rcall = place(kRcall);
    // The interrupt must run first, since rcall only reads the results that the last xcall stored.
    clock_edge(xcall);
    const struct {
        uint8_t select;
        uint8_t expected;
    } cases[] = {{0, 0x22}, {1, 0x11}, {3, 0x33}, {6, 0x88}, {7, 0x77}, {9, 0x11}, {0xFE, 0x88}};
    for (const auto& c : cases) {
        set_input(rcall, 2, c.select);
        clock_edge(rcall);
        EXPECT_EQ(rcall.output(), c.expected) << int(c.select);
    }
    // Without a new edge the output stays, whatever the select.
    set_input(rcall, 2, 7);
    // This pass is itself an edge and brings 77h. In the next one the strobe is still high with
    // select 0, and a second read would show as 22h.
    set_input(rcall, 1, 1);
    cycle();
    set_input(rcall, 2, 0);
    cycle();
    EXPECT_EQ(rcall.output(), 0x77);
}

// --- xkbd -------------------------------------------------------------------------------

class XkbdTest : public SystemHandlersTest {
protected:
    // Members are initialised in the order of their declaration, so the keyboard exists before the
    // DOS services are installed, whatever the constructor line suggests.
    XkbdTest() : services(pc::install_dos_services(program.machine, {})) { xkbd = place(kXkbd); }

    pc::BiosKeyboard keyboard{program.machine};
    std::unique_ptr<pc::DosServices> services;
    ModuleRecord xkbd{program.ds, 0};
};

TEST_F(XkbdTest, TypedKeysShowBitSevenForOnePass) {
    const struct {
        uint16_t key;
        // One output per pass. A key word has the scan code in its high byte and the character in
        // its low byte: 1E61h gives 61h, shown first as 61h | 80h = E1h. With character 0, as for
        // 3B00h, a 0 comes first and the scan code follows as BBh, then 3Bh.
        std::vector<int> outputs;
    } cases[] = {
        {0x1E61, {0xE1, 0x61, 0x61}},        // "a"
        {0x3B00, {0x00, 0xBB, 0x3B, 0x3B}},  // F1: 0 first, then the scan code
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(keyboard.push_key(c.key));
        EXPECT_EQ(outputs(xkbd, int(c.outputs.size())), c.outputs) << std::hex << c.key;
    }
    EXPECT_EQ(hex_at(xkbd, 2), "3B");
}

TEST_F(XkbdTest, InputOrHoldLeavesTheKeyboardUnread) {
    cycle();
    // Seeded with bit 7 on, because an ordinary pass without a new key would turn E1h into 61h.
    // Finding E1h later proves that the held passes did not touch the output either.
    xkbd.set_output(0xE1);
    ASSERT_TRUE(keyboard.push_key(0x1F73));
    // A hold stops the reading with its lowest bit as well as with its highest.
    for (const uint8_t hold : std::initializer_list<uint8_t>{0x01, 0x80}) {
        globals.set_hold(hold);
        cycle();
    }
    globals.set_hold(0);
    set_input(xkbd, 1, 1);
    cycle();
    EXPECT_EQ(xkbd.output(), 0xE1);
    // The key was not lost but still waits in the buffer. The next free pass delivers it as 73h |
    // 80h = F3h.
    EXPECT_EQ(keyboard.pending(), 1);
    set_input(xkbd, 1, 0);
    cycle();
    EXPECT_EQ(xkbd.output(), 0xF3);
}

// --- domute -----------------------------------------------------------------------------

TEST_F(SystemHandlersTest, NewDomuteMutesItsWholeSetUnlessSoloOrADragStopsIt) {
    // The muting of the whole set belongs to a module's first pass, so each case builds its own
    // program. Flag value 00h stands for solo on, and it prevents the muting just as a running
    // value drag does.
    const struct {
        uint8_t mute_flags;
        uint8_t dragging;
        uint16_t set_a;
    } cases[] = {{0x01, 0, 0xFFFF}, {0x00, 0, 0x0000}, {0x01, 1, 0x0000}};
    for (const auto& c : cases) {
        ModuleProgram fresh(ProgramSetup{.families = {system_handlers()}});
        fresh.place(kDomute);
        fresh.globals.set_u8(globals::mute_flags, c.mute_flags);
        fresh.globals.set_mute_word(0, 0);
        fresh.globals.set_mute_word(1, 0);
        fresh.program.state.value_drag_active = c.dragging;
        fresh.cycle();
        EXPECT_EQ(fresh.globals.mute_word(0), c.set_a) << int(c.mute_flags) << int(c.dragging);
        EXPECT_EQ(fresh.globals.mute_word(1), 0);
    }
}

TEST_F(SystemHandlersTest, DomuteSwitchesOnlyWhereAnInputBitChanged) {
    mutes_all_on();
    const ModuleRecord m = place(kDomute);
    // Input 4 is a mask on the output, and FFh lets all of it through. Inputs 1 and 2 drive
    // switches 0-7 and 8-F, one bit per switch.
    set_input(m, 4, 0xFF);
    set_input(m, 1, 0xFF);
    set_input(m, 2, 0xFF);
    cycle();
    EXPECT_EQ(globals.mute_word(0), 0x0000);
    // Input 2 stays at FFh, so its bits have no change to pass on and the user's two mutes must
    // survive. Copying the inputs outright would clear them and give 0001h.
    globals.set_mute_word(0, 0x0300);  // the user mutes switches 8 and 9
    set_input(m, 1, 0xFE);             // input bit 0 falls: switch 0 off
    cycle();
    EXPECT_EQ(globals.mute_word(0), 0x0301);
    // The output is the inverse of the mute bits, as a 1 there means "on": the low byte 01h
    // becomes FEh.
    EXPECT_EQ(m.output(), 0xFE);  // switches 0-7: all on but 0
    // Bit 0 of the control input turns the output to the upper eight switches. Their mute byte is
    // 03h, so FCh is shown.
    set_input(m, 3, 0x01);
    cycle();
    EXPECT_EQ(m.output(), 0xFC);  // switches 8-F: all on but 8 and 9
    // The mask is applied last: FCh & 04h leaves 04h.
    set_input(m, 4, 0x04);
    cycle();
    EXPECT_EQ(m.output(), 0x04);
    EXPECT_EQ(hex_at(m, 2), "04");
}

TEST_F(SystemHandlersTest, DomuteControlPicksTheSetShownAndTheSetWorkedOn) {
    mutes_all_on();
    const ModuleRecord m = place(kDomute);
    set_input(m, 4, 0xFF);
    set_input(m, 3, 0x0E);
    cycle();
    // In this word bit 1 is the set on show, 0 for A and 1 for B, and bit 0 asks for the lamps to
    // be redrawn.
    EXPECT_EQ(globals.mute_set(), 0x03);  // set B, lamps to redraw
    EXPECT_EQ(globals.mute_word(0), 0x0000);
    // The first pass mutes the set the control selects, here B, and has to leave set A fully on.
    EXPECT_EQ(globals.mute_word(1), 0xFFFF);
    // Clears the redraw bit by hand, as the lamp drawing is not part of this test. If the module
    // asked again without a change, the value would return to 03h.
    globals.set_u16(globals::mute_set, 0x02);  // lamps redrawn
    cycle();
    EXPECT_EQ(globals.mute_set(), 0x02);  // no change, no redraw request
    set_input(m, 3, 0x08);
    cycle();
    EXPECT_EQ(globals.mute_set(), 0x01);
    EXPECT_EQ(globals.mute_word(0), 0x0000);  // inputs unchanged since the last pass
    // The module now works on set A, whose mute word is 0000h, so its output reads FFh. Set B
    // would have given 00h.
    EXPECT_EQ(m.output(), 0xFF);
}

TEST_F(SystemHandlersTest, DomuteNoExchangeBitIsSetByControlAndClearedByHold) {
    mutes_all_on();
    const ModuleRecord m = place(kDomute);
    // Control bit 7 raises bit 1 of the mute flags and leaves bit 0, the solo state, as it was:
    // 01h becomes 03h.
    set_input(m, 3, 0x80);
    cycle();
    EXPECT_EQ(globals.mute_flags(), 0x03);
    set_input(m, 3, 0x00);
    globals.set_hold(0x01);
    cycle();
    EXPECT_EQ(globals.mute_flags(), 0x01);
    set_input(m, 3, 0x80);
    cycle();  // the hold clears it and the control sets it again in one pass
    EXPECT_EQ(globals.mute_flags(), 0x03);
}

// --- ascis ------------------------------------------------------------------------------

TEST_F(SystemHandlersTest, AscisCopiesTwoNoteLinesIntoTheHelpAreaOfThePageOnShow) {
    const pc::Segment notes(program.machine.memory(), kSmallMemoriesSegment);
    // Each byte holds the low half of its own offset, so a character on the screen tells which
    // note cell it was copied from.
    for (uint16_t i = 0; i < 0x200; ++i) notes.set_u8(uint16_t(kStickyNoteMemory + i), uint8_t(i));
    const struct {
        uint8_t page;
        // The target differs between the pages: page 0 takes the text at row 23, column 5, and
        // page 3 at row 24, column 4.
        int row, column;
    } cases[] = {{0, 23, 5}, {3, 24, 4}};
    for (const auto& c : cases) {
        // The module of the first case stays in the program with its strobe high. Without a new
        // edge it does not write during the second case.
        const ModuleRecord m = place(kAscis);
        set_input(m, 1, 5);
        set_input(m, 2, 2);
        program.state.current_page = c.page;
        const TextPage screen(program.machine.memory(), page_segment(c.page));
        const uint16_t first = cell_offset(c.row, c.column);
        screen.set_attr(first, 0x4E);
        set_input(m, 3, 1);
        cycle();
        // Two lines of 33 make 66 characters, and the first one expected is A7h, which is 167 = 5
        // x 33 + 2 from inputs 5 and 2. Screen cells are two bytes wide, character then attribute,
        // hence the step of 2 * i.
        for (int i = 0; i < 66; ++i) ASSERT_EQ(screen.ch(uint16_t(first + 2 * i)), uint8_t(0xA7 + i)) << i;
        // The copy writes characters only, so the colour set beforehand must still be there.
        EXPECT_EQ(screen.attr(first), 0x4E);
        // The cell just after the 66 must not continue the sequence, which would mean that the
        // copy ran too far.
        EXPECT_NE(screen.ch(uint16_t(first + 2 * 66)), uint8_t(0xA7 + 66));
        // Only an edge copies: a held strobe leaves later changes on screen.
        screen.set_ch(first, '*');
        cycle();
        EXPECT_EQ(screen.ch(first), '*');
    }
}

// --- tstmob and mpuins ------------------------------------------------------------------

TEST_F(SystemHandlersTest, TstmobShowsThePageOnShowWithItsLamp) {
    const ModuleRecord m = place(kTstmob);
    cycle();
    EXPECT_EQ(m.output(), 0);
    // The lamp follows the output being nonzero, so page 0 leaves it dark although it is a valid
    // page.
    EXPECT_FALSE(lit(m, 0, 0));
    program.state.current_page = 5;
    cycle();
    EXPECT_EQ(m.output(), 5);
    EXPECT_EQ(hex_at(m, 2), "05");
    EXPECT_TRUE(lit(m, 0, 0));
}

TEST_F(SystemHandlersTest, MpuinsSetsTheInputMaskAndReportsTheLastPort) {
    const ModuleRecord m = place(kMpuins);
    program.received.input_port_mask = 0;
    program.received.last_input_port = 1;
    cycle();
    // The first pass wires input 2 of a new module to the constant 3. The receive mask, cleared
    // above, becomes 3 in that same pass.
    EXPECT_EQ(m.word(2), constant_cell(3));
    EXPECT_EQ(program.received.input_port_mask, 3);
    EXPECT_EQ(m.output(), 1);
    EXPECT_EQ(program.received.last_input_port, 0);  // unlatched: one pass only
    EXPECT_TRUE(lit(m, 0, 0));
    cycle();
    EXPECT_EQ(m.output(), 0);

    // Input 1 is the latch. With it on, the port number stays on the output for all three passes
    // instead of one.
    set_input(m, 1, 1);
    set_input(m, 2, 2);
    program.received.last_input_port = 1;
    cycles(3);
    EXPECT_EQ(m.output(), 1);  // latched
    EXPECT_EQ(program.received.input_port_mask, 2);
}

TEST_F(SystemHandlersTest, MpuinsMaskBitZeroAloneDecidesWhetherInputIsParsed) {
    const struct {
        uint8_t mask;
        bool parsed;
    } cases[] = {{0, false}, {1, true}, {2, false}, {3, true}};
    for (const auto& c : cases) {
        ModuleProgram fresh(ProgramSetup{.families = {system_handlers()}});
        const ModuleRecord m = fresh.place(kMpuins);
        // This pass lets the new module wire its default mask of 3. The mask of the case is
        // therefore set afterwards.
        fresh.cycle();
        fresh.set_input(m, 2, c.mask);
        fresh.cycle();
        // The low nibble of C3h is the channel counted from 0, so the program number 21h belongs
        // in table slot 3.
        midi_parse_input(fresh.program.received, fresh.program.memory_b, 0xC3);  // program change, channel 4
        midi_parse_input(fresh.program.received, fresh.program.memory_b, 0x21);
        EXPECT_EQ(fresh.program.received.rx_program_table[3], c.parsed ? 0x21 : 0x00) << int(c.mask);
        fresh.cycle();
        // The arrival of a byte is noted apart from its parsing: even with masks 0 and 2 the
        // module still reports port 1.
        EXPECT_EQ(m.output(), 1) << int(c.mask);  // the byte arrived either way
    }
}

// --- ports and memory -------------------------------------------------------------------

TEST_F(SystemHandlersTest, OutpbAndInptbReachTheAddressedPortOnTheirStrobe) {
    uint8_t latch = 0x42;
    int reads = 0;
    // Both callbacks capture the local variables by reference, so the test sees each read and
    // write on this port directly and can change the latch between passes.
    pc::PortMapping mapping = program.machine.io().map(
        0x0378, 1,
        [&](uint16_t) {
            ++reads;
            return latch;
        },
        [&](uint16_t, uint8_t v) { latch = v; });
    const ModuleRecord out = place(kOutpb);
    const ModuleRecord in = place(kInptb);
    set_input(out, 2, 0x99);
    set_input(out, 3, 0x03);
    // The port address comes as two inputs, high byte first: 03h and 78h make 0378h. For outpb
    // they follow the data word, for inptb they come right after the strobe.
    set_input(out, 4, 0x78);
    set_input(in, 2, 0x03);
    set_input(in, 3, 0x78);
    set_input(in, 1, 1);
    cycles(3);
    // The count tells more than the value here, since repeated reads of an unchanged latch would
    // also give 42h.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(in.output(), 0x42);
    EXPECT_EQ(hex_at(in, 2), "42");

    set_input(out, 1, 1);
    cycles(2);
    EXPECT_EQ(latch, 0x99);
    // The module that writes the port leaves its own output at 0, unlike poke, which shows the
    // byte it stored.
    EXPECT_EQ(out.output(), 0);
    // Overwrites the latch behind the module's back. A second write under the held strobe would
    // bring 99h back.
    latch = 0;
    cycle();
    EXPECT_EQ(latch, 0);  // one write per edge
    restrobe(in);
    EXPECT_EQ(in.output(), 0x00);
}

TEST_F(SystemHandlersTest, PeekAndPokeAddressSegmentHighByteTimes1000hPlusOffset) {
    pc::Memory& memory = program.machine.memory();
    const ModuleRecord poke = place(kPoke);
    const ModuleRecord peek = place(kPeek);
    for (const ModuleRecord& m : {poke, peek}) {
        // The record with five words is poke, which has a data word between the strobe and the
        // address. Its address therefore starts at word 3, and that of peek at word 2.
        const uint16_t seg = m.word_count() == 5 ? 3 : 2;
        set_input(m, seg, 0x0C);
        set_input(m, uint16_t(seg + 1), 0x12);
        set_input(m, uint16_t(seg + 2), 0x34);
    }
    set_input(poke, 2, 0x6B);
    // Segment byte 0Ch stands for 0Ch x 1000h = C000h, and the offset 1234h added to it gives
    // D234h.
    memory.write8(0xD234, 0x00);
    set_input(poke, 1, 1);
    cycle();
    EXPECT_EQ(memory.read8(0xD234), 0x6B);
    EXPECT_EQ(poke.output(), 0x6B);
    memory.write8(0xD234, 0x17);
    cycle();
    EXPECT_EQ(memory.read8(0xD234), 0x17);  // no new edge, no store

    set_input(peek, 1, 1);
    cycle();
    EXPECT_EQ(peek.output(), 0x17);
    // The held strobe must keep the old 17h on the output. Only the new edge further down may
    // fetch 29h.
    memory.write8(0xD234, 0x29);
    cycle();
    EXPECT_EQ(peek.output(), 0x17);
    restrobe(peek);
    EXPECT_EQ(peek.output(), 0x29);
    EXPECT_EQ(hex_at(peek, 2), "29");
}

}  // namespace
}  // namespace zun::test
