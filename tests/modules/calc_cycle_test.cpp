// The handler protocol seen through the cycle runner: evaluation order, deleted modules,
// TickBits and the placing values of edge flags.

#include <gtest/gtest.h>

#include "modules/box_cells.h"
#include "shared/endings.h"
#include "support/module_program_fixture.h"

namespace zun {
namespace {

constexpr int kIcountEntry = 42;  // slot 46, n 3: stands in for any source
constexpr int kValueEntry = 70;   // slot 167, n 1: stands in for any reader
constexpr int kSourceSlot = 46;
constexpr int kReaderSlot = 167;

class CalcCycle : public test::ModuleProgramTest {
protected:
    CalcCycle() {
        // A source that counts every pass, a reader that copies its input 1.
        program.calc_handlers[kSourceSlot] = [](Program&, const ModuleRecord& r) {
            r.set_output(uint8_t(r.output() + 1));
            return Ending::show_output;
        };
        program.calc_handlers[kReaderSlot] = [](Program&, const ModuleRecord& r) {
            r.set_output(r.input(1));
            return Ending::show_output_if_changed;
        };
    }
};

TEST_F(CalcCycle, ALaterSourceIsSeenOneCycleLate) {
    const ModuleRecord reader = place_at(kValueEntry, 0x0200);
    const ModuleRecord source = place_at(kIcountEntry, 0x0220);
    wire(reader, 1, source);
    for (int cycle = 1; cycle <= 3; ++cycle) {
        run_calc_list(program);
        EXPECT_EQ(source.output(), cycle);
        EXPECT_EQ(reader.output(), cycle - 1);
    }
    EXPECT_EQ(midi->pumps, 6) << "one pump per module";
}

TEST_F(CalcCycle, AnEarlierSourceIsSeenInTheSameCycle) {
    const ModuleRecord source = place_at(kIcountEntry, 0x0220);
    const ModuleRecord reader = place_at(kValueEntry, 0x0200);
    wire(reader, 1, source);
    for (int cycle = 1; cycle <= 3; ++cycle) {
        run_calc_list(program);
        EXPECT_EQ(reader.output(), source.output());
    }
}

TEST_F(CalcCycle, ADeletedModuleKeepsItsOutputUntilRevived) {
    const ModuleRecord source = place_at(kIcountEntry, 0x0220);
    const ModuleRecord reader = place_at(kValueEntry, 0x0200);
    wire(reader, 1, source);
    run_calc_list(program);
    run_calc_list(program);
    delete_module(program.ds, source.address());
    midi->pumps = 0;
    for (int cycle = 0; cycle < 3; ++cycle) run_calc_list(program);
    EXPECT_EQ(source.output(), 2);
    EXPECT_EQ(reader.output(), 2);
    EXPECT_EQ(midi->pumps, 6) << "a deleted module still costs its pump";
    revive_module(program.ds, type_descriptor(kIcountEntry), page_segment(1), 0x0220);
    EXPECT_EQ(source.output(), 0);
}

TEST_F(CalcCycle, TickTestZeroIsTrueOnceIn256Cycles) {
    int zero = 0, four = 0, one = 0;
    for (int cycle = 0; cycle < 512; ++cycle) {
        tick_dividers(program);
        zero += tick_test(program.scheduler, 0);
        four += tick_test(program.scheduler, 4);
        one += tick_test(program.scheduler, 1);
    }
    EXPECT_EQ(zero, 2);
    EXPECT_EQ(four, 128);
    EXPECT_EQ(one, 512);
}

// A placed record's private words read B83Eh and its spare word 0: a non-zero input is an
// edge at once through a flag in bit 0 of a low byte or in the spare word, and only after a
// zero through bits 1-5.
TEST_F(CalcCycle, PlacingValuesSeenThroughAnEdgeFlag) {
    const ModuleRecord rec = place_at(kIcountEntry, 0x0220);
    const uint16_t word3_low = low_byte(rec, 3).address();
    const uint16_t spare_low = zun::spare_low(rec).address();
    ASSERT_EQ(program.ds.u8(word3_low), 0x3E);
    ASSERT_EQ(program.ds.u8(spare_low), 0x00);
    EXPECT_TRUE(strobe_edge(program.ds, spare_low, 0x01, 0x80));
    EXPECT_TRUE(strobe_edge(program.ds, uint16_t(spare_low + 1), 0x20, 0x80));
    EXPECT_TRUE(strobe_edge(program.ds, word3_low, 0x01, 0x80));
    EXPECT_FALSE(strobe_edge(program.ds, word3_low, 0x04, 0x80));
    EXPECT_FALSE(strobe_edge(program.ds, word3_low, 0x04, 0x00));
    EXPECT_TRUE(strobe_edge(program.ds, word3_low, 0x04, 0x80));
}

}  // namespace
}  // namespace zun
