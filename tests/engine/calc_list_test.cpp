/*
 * Runs calculation cycles on hand-made data and checks what they call, send and store. The list
 * runner walks pairs of handler slot and record address up to an end entry, pumping MIDI once per
 * entry and calling the handler where one is bound. The bookkeeping then moves the mute words to
 * or from the autoprogrammer settings, depending on the mute flags and the reload state, and
 * lights the switch lamps. The tests enter at the level they need: the list alone, the bookkeeping
 * alone or a whole cycle.
 */
#include "engine/engine_fixture.h"
#include "shared/screen_text.h"
#include "shared/workspace_records.h"

namespace zun::test {
namespace {

// The handler is a plain function and can't reach the fixture, so it records through the static
// pointer. SetUp aims it at this test's vector and TearDown clears it, so no pointer to a dead
// fixture remains.
class CalcListRunner : public EngineTest {
protected:
    static inline std::vector<uint16_t>* calls = nullptr;
    static Ending record_call(Program&, const ModuleRecord& rec) {
        calls->push_back(rec.address());
        return Ending::next_module;
    }
    void SetUp() override { calls = &seen; }
    void TearDown() override { calls = nullptr; }
    std::vector<uint16_t> seen;
    CalcList list{program.ds};
};

TEST_F(CalcListRunner, EmptyListReturnsAtOnce) {
    run_calc_list(program);
    // The end of the list itself costs no pump.
    EXPECT_EQ(midi->pumps, 0);
}

TEST_F(CalcListRunner, EveryEntryPumpsOnceAndOnlyBoundSlotsRun) {
    program.calc_handlers[46] = record_call;
    // clang-format off
    const uint16_t entries[][2] = {
        {slot_address(46), 0x148A},
        {0x0014, 0x1500},          // deleted module
        {0x0167, 0x1600},          // no slot at all
        {slot_address(47), 0x1700},  // a calculation slot nobody bound yet
        {slot_address(190), 0x1800},  // a click slot is no calculation handler
        {slot_address(46), 0x1900},
        {0x0011, 0},
        {slot_address(46), 0x2000},  // past the end entry
    };
    // clang-format on
    for (uint16_t i = 0; i < std::size(entries); ++i) {
        list.set_slot(i, entries[i][0]);
        list.set_record(i, entries[i][1]);
    }
    run_calc_list(program);
    EXPECT_EQ(seen, (std::vector<uint16_t>{0x148A, 0x1900}));
    // Six entries stand before the end entry and each is pumped, including the four that call
    // nothing. The entry after the end adds neither a pump nor a call.
    EXPECT_EQ(midi->pumps, 6);
}

TEST_F(CalcListRunner, ListWithoutEndEntryStopsAfter1024Entries) {
    program.calc_handlers[46] = record_call;
    // The record addresses are just distinct labels; record_call notes them without reading the
    // record.
    for (uint16_t i = 0; i < kCalcListEntries; ++i) {
        list.set_slot(i, slot_address(46));
        list.set_record(i, uint16_t(0x148A + i));
    }
    // What follows the list in memory looks like more entries.
    program.ds.set_u16(0x1484, slot_address(46));
    run_calc_list(program);
    // The count must stop the walk, as the slot value written after the list would otherwise pass
    // for entry 1025.
    EXPECT_EQ(seen.size(), 1024u);
    EXPECT_EQ(midi->pumps, 1024);
}

TEST_F(CalcListRunner, DeletedModuleCostsOnePumpAndKeepsItsOutput) {
    TypeDescriptor t = TypeDescriptor::entry(program.ds, 42);
    // The type needs its slot and word count before place_module uses it, so that both modules get
    // list entries leading to record_call.
    t.set_calc_slot(slot_address(46));
    t.set_word_count(2);
    program.calc_handlers[46] = record_call;
    const uint16_t a = *place_module(program.ds, t.address(), 0xB900, 0x00A2).record;
    const uint16_t b = *place_module(program.ds, t.address(), 0xB900, 0x01E2).record;
    ModuleRecord(program.ds, a).set_output(0x42);
    delete_module(program.ds, a);
    run_calc_list(program);
    EXPECT_EQ(seen, std::vector<uint16_t>{b});
    // Deleting leaves the entry in the list, so two pumps are made for the one call. The record
    // keeps its last output.
    EXPECT_EQ(midi->pumps, 2);
    EXPECT_EQ(ModuleRecord(program.ds, a).output(), 0x42);
}

TEST_F(CalcListRunner, MidiClockGoesToPortZeroBeforeTheModules) {
    program.state.clock_out = 1;
    // A port other than 0 is selected beforehand, so the port 0 in the queued byte shows that the
    // clock ignores the selection. F8h is MIDI's timing clock.
    midi->out_port_select = 0x13;
    run_cycle(program);
    ASSERT_EQ(midi->queued.size(), 1u);
    EXPECT_EQ(midi->queued[0], (QueuedByte{0, 0xF8}));
}

class MuteExchange : public EngineTest {
protected:
    // Each setting has a row of 256 bytes, and the autoprogrammer index picks the byte within it.
    uint8_t aps(int row) { return program.ap_settings.u8(uint16_t(row * 256 + g.ap_index())); }
    void set_aps(int row, uint8_t v) { program.ap_settings.set_u8(uint16_t(row * 256 + g.ap_index()), v); }
};

TEST_F(MuteExchange, ReloadTakesTheSetsFromTheAutoprogrammerThenStoresThemBack) {
    g.set_u8(globals::ap_index, 7);
    set_aps(0xE0, 0x0F);
    set_aps(0xE1, 0x00);
    set_aps(0xE2, 0x01);
    set_aps(0xE3, 0x80);
    ASSERT_EQ(g.ap_reload(), 2);
    cycle_bookkeeping(program);
    // The settings hold the inverse of the mute words, low byte in the even row. 0Fh and 00h make
    // 000Fh, inverted FFF0h; 01h and 80h make 8001h, inverted 7FFEh.
    EXPECT_EQ(g.mute_word(0), 0xFFF0);
    EXPECT_EQ(g.mute_word(1), 0x7FFE);
    // Without a reload, changes of the words go to the autoprogrammer each cycle.
    g.set_ap_reload(0);
    g.set_mute_word(0, 0x1234);
    cycle_bookkeeping(program);
    // The way back inverts as well: 1234h becomes EDCBh, CBh to row E0h and EDh to row E1h.
    EXPECT_EQ(aps(0xE0), 0xCB);
    EXPECT_EQ(aps(0xE1), 0xED);
    EXPECT_EQ(g.mute_word(0), 0x1234);
}

TEST_F(MuteExchange, SoloStoresNothingAndReloadsTheSavedPair) {
    g.set_u8(globals::mute_flags, 0);  // solo on
    set_aps(0xE0, 0xFF);
    set_aps(0xE1, 0xFF);
    g.set_mute_word(0, 0x5555);
    cycle_bookkeeping(program);
    // In solo the reload goes to the saved pair, which starts at word 2: FFFFh inverted is 0. Word
    // 0 keeps 5555h, and row E0h stays FFh instead of becoming AAh.
    EXPECT_EQ(g.mute_word(2), 0x0000);
    EXPECT_EQ(g.mute_word(0), 0x5555);
    EXPECT_EQ(aps(0xE0), 0xFF);
    g.set_u8(globals::mute_flags, 0x03);  // no exchange at all
    // A reload is requested, yet these flags stop it: word 0 would otherwise turn from 1111h to 0.
    g.set_ap_reload(2);
    g.set_mute_word(0, 0x1111);
    cycle_bookkeeping(program);
    EXPECT_EQ(g.mute_word(0), 0x1111);
    EXPECT_EQ(aps(0xE0), 0xFF);
}

TEST_F(MuteExchange, LampsShowTheSelectedSet) {
    program.state.current_page = 1;
    g.set_ap_reload(0);
    // Keeps the exchange out, so the words set here reach the lamps unchanged.
    g.set_u8(globals::mute_flags, 0x03);
    // A clear bit means playing, and its lamp is lit. Bit 0 belongs to row 17, column 0 and bit 15
    // to row 24, column 2.
    g.set_mute_word(0, 0xFFFE);  // switch 0 playing
    g.set_mute_word(1, 0x7FFF);  // switch F playing
    cycle_bookkeeping(program);
    TextPage page(program.machine.memory(), page_segment(1));
    EXPECT_TRUE(page.attr(cell_offset(17, 0)) & 0x08);
    EXPECT_FALSE(page.attr(cell_offset(17, 2)) & 0x08);
    EXPECT_FALSE(page.attr(cell_offset(24, 2)) & 0x08);
    // The set is chosen by byte offset, so 2 selects mute word 1.
    g.set_u16(globals::mute_set, 2);
    cycle_bookkeeping(program);
    EXPECT_FALSE(page.attr(cell_offset(17, 0)) & 0x08);
    EXPECT_TRUE(page.attr(cell_offset(24, 2)) & 0x08);
}

}  // namespace
}  // namespace zun::test
