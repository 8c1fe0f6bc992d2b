/*
 * Checks the list of module types against fixed tables of codes, click slots and single-instance
 * names, then checks what installation makes of that list in the data segment. A type code leads
 * through the TypeTable to a descriptor, and the descriptor leads to the handler slots, the help
 * record, the template and the instance list. Codes without a type lead to entry 0, which is
 * inert. The last test fills two instance lists with stray values and resets them.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "modules/module_types.h"
#include "modules/slot_names.h"
#include "shared/handler_slot.h"
#include "shared/module_record.h"
#include "support/module_program_fixture.h"

namespace zun {
namespace {

// Together with the 181 type codes these 75 make up the 256 values of a byte, so adding a type
// means taking its code out of this set and raising the counts in the tests.
const std::set<int> kCodesWithoutType = {
    0x00, 0x02, 0x08, 0x0A, 0x16, 0x1C, 0x20, 0x24, 0x27, 0x28, 0x29, 0x2C, 0x30, 0x31, 0x32,
    0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x56, 0x5B, 0x5D, 0x5F, 0x60, 0x61, 0x62, 0x63,
    0x64, 0x7E, 0x82, 0x85, 0x89, 0x94, 0x9C, 0xA0, 0xA1, 0xA3, 0xB4, 0xB5, 0xB6, 0xB9, 0xC0,
    0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD2, 0xD3, 0xD4, 0xD7,
    0xD8, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE2, 0xEA, 0xF2, 0xF3, 0xF5, 0xFA, 0xFD, 0xFF,
};

// The click slots and the types each serves.
const std::map<int, std::set<std::string>> kClickSlots = {
    {183, {"chanl"}},
    {184, {"chans", "chanz"}},
    {185, {"mapo"}},
    {186, {"noteo2"}},
    {187, {"noteo"}},
    {188, {"pcouta", "pcoutb", "pcoutc", "pcoutd", "pcoute", "pcoutf"}},
    {189, {"pcoutg", "pcouth"}},
    {190, {"psadde", "psaddf"}},
    {191, {"pcoutw", "pcoutx", "pcouty", "pcoutz"}},
    {192, {"pswch"}},
    {193, {"pswcho"}},
    {194, {"pusha"}},
    {195, {"pushb"}},
    {196, {"pushc"}},
    {197, {"psaddg", "psaddh"}},
    {198, {"stikya"}},
    {199, {"stikyb"}},
    {200, {"stikyc"}},
    {201, {"xpseq"}},
};

// These types get '$' as their instance character and FFFFh in the last word of their instance
// list.
const std::set<std::string> kSingleInstance = {"alpha", "xkbd", "tstmob", "mpuins", "bopo", "stopo", "mapo"};

TEST(ModuleTypes, CodesAreDistinctAndTheOthersAreExactlyTheInertOnes) {
    ASSERT_EQ(module_types().size(), 181u);
    std::set<int> codes;
    for (const ModuleType& t : module_types()) codes.insert(t.code);
    EXPECT_EQ(codes.size(), 181u);
    EXPECT_EQ(kCodesWithoutType.size(), 75u);
    for (int code = 0; code < 256; ++code) {
        const bool inert = kCodesWithoutType.contains(code);
        // The two must differ, so a code has to be in exactly one of the sets: both fails, and so
        // does neither.
        EXPECT_NE(codes.contains(code), inert) << std::hex << code;
        const int entry = entry_of_code(uint8_t(code));
        if (inert) {
            EXPECT_EQ(entry, 0) << std::hex << code;
        } else {
            // Going from code to entry and back must give the same code. The assertion stops the
            // test before a null type is read.
            ASSERT_NE(module_type(entry), nullptr);
            EXPECT_EQ(module_type(entry)->code, code);
        }
    }
}

TEST(ModuleTypes, CalculationSlotsAreUsedOnceAndNamedAsTheirTypes) {
    std::map<int, const ModuleType*> by_slot;
    for (const ModuleType& t : module_types()) {
        EXPECT_TRUE(is_calc_slot(t.calc_slot)) << t.name;
        // emplace refuses a key that is already there, so two types with the same slot are
        // reported at the second one.
        EXPECT_TRUE(by_slot.emplace(t.calc_slot, &t).second) << "slot " << int(t.calc_slot) << " twice";
        EXPECT_EQ(slot_name(t.calc_slot), t.name);
    }
    EXPECT_EQ(by_slot.size(), 181u);
    // The two envm types are told apart by code, slot and entry.
    EXPECT_EQ(by_slot.at(57)->code, 0x6D);
    EXPECT_EQ(by_slot.at(58)->code, 0x6E);
    EXPECT_EQ(entry_of_code(0x6D), 65);
    EXPECT_EQ(entry_of_code(0x6E), 66);
    EXPECT_EQ(slot_name(0), "end");
    EXPECT_EQ(slot_name(1), "next_module");
    // Numbers outside the slot range give an empty name: 202 is one past the last click slot, and
    // -1 lies below the first slot.
    EXPECT_EQ(slot_name(202), "");
    EXPECT_EQ(slot_name(-1), "");
}

TEST(ModuleTypes, ClickSlotsServeTheirTypes) {
    std::map<int, std::set<std::string>> served;
    int with_click = 0;
    for (const ModuleType& t : module_types()) {
        // Slot 0 means that the type takes no clicks.
        if (t.click_slot == 0) continue;
        ++with_click;
        served[t.click_slot].insert(t.name);
    }
    EXPECT_EQ(served, kClickSlots);
    // Counts types where the sets above count names, so two types of the same name in one slot
    // would show up here.
    EXPECT_EQ(with_click, 31);
    for (const auto& [slot, names] : kClickSlots) EXPECT_TRUE(is_click_slot(slot));
}

TEST(ModuleTypes, SingleInstanceTypes) {
    std::set<std::string> single;
    for (const ModuleType& t : module_types())
        if (t.single) single.insert(t.name);
    EXPECT_EQ(single, kSingleInstance);
}

TEST(InstalledTypeTable, EveryCodeNamesItsDescriptor) {
    test::ModuleProgram p;
    for (int code = 0; code < 256; ++code) {
        const uint16_t want = type_descriptor(uint16_t(entry_of_code(uint8_t(code))));
        EXPECT_EQ(type_table_entry(p.program.ds, uint8_t(code)), want) << std::hex << code;
    }
    // Descriptors are 2Ch bytes apart, so entry n is at 9596h + 2Ch * n: entry 1 at 95C2h and
    // entry 181 at B4B2h.
    EXPECT_EQ(type_table_entry(p.program.ds, 0xE1), 0x9596 + 0x2C);        // beta, entry 1
    EXPECT_EQ(type_table_entry(p.program.ds, 0x20), 0x9596);               // the space: entry 0
    EXPECT_EQ(type_table_entry(p.program.ds, 0x5A), 0x9596 + 0x2C * 181);  // pcoutz
    // The constant cells hold each byte value as a full word, so an input that points at a cell
    // reads that value with a zero high byte.
    for (int v = 0; v < 256; ++v) EXPECT_EQ(p.program.ds.u16(constant_cell(uint8_t(v))), v);
}

TEST(InstalledTypeTable, DescriptorsHoldSlotsCountsAndInstanceLists) {
    test::ModuleProgram p;
    for (int entry = 1; entry <= 181; ++entry) {
        const ModuleType& t = *module_type(entry);
        const TypeDescriptor d = TypeDescriptor::entry(p.program.ds, uint16_t(entry));
        // The descriptor stores the address of a slot while the type stores its number, so
        // slot_number() converts before the comparison.
        EXPECT_EQ(slot_number(d.calc_slot()), t.calc_slot) << t.name;
        EXPECT_EQ(d.word_count(), t.word_count) << t.name;
        if (t.click_slot)
            EXPECT_EQ(slot_number(d.click_slot()), t.click_slot) << t.name;
        else
            EXPECT_EQ(d.click_slot(), 0) << t.name;
        EXPECT_EQ(d.free_instance_mask(), 0);
        for (int i = 0; i < 15; ++i) EXPECT_EQ(d.instance(i), 0);
        // The last of the 16 instance words doubles as the marker of a single-instance type: FFFFh
        // there, zero for other types.
        EXPECT_EQ(d.instance(15), t.single ? 0xFFFF : 0) << t.name;
        EXPECT_EQ(d.single_instance(), t.single);
        EXPECT_EQ(d.template_offset(), p.lib.template_offset[size_t(entry)]);
    }
    // Slots 113 and 114 straddle the gap in the slot addresses.
    EXPECT_EQ(TypeDescriptor::entry(p.program.ds, 156).calc_slot(), 0x0164);  // progin, slot 113
    // These neighbouring slots are 6 bytes apart, so an address can't be worked out from the slot
    // number with one fixed step across this pair.
    EXPECT_EQ(TypeDescriptor::entry(p.program.ds, 166).calc_slot(), 0x016A);  // psadde, slot 114
}

TEST(InstalledTypeTable, InertEntriesRunNextModuleWithBetasHelpAndOneTemplate) {
    test::ModuleProgram p;
    const uint16_t beta_help = TypeDescriptor::entry(p.program.ds, 1).help_record();
    // Entry 0 and the eight entries after the last type are inert. They share one template and run
    // the next_module slot, so they still hold valid values if a cycle or the editor meets one.
    for (int entry : {0, 182, 183, 184, 185, 186, 187, 188, 189}) {
        const TypeDescriptor d = TypeDescriptor::entry(p.program.ds, uint16_t(entry));
        EXPECT_EQ(d.calc_slot(), kNextModuleSlotAddress);
        EXPECT_EQ(d.click_slot(), 0);
        EXPECT_EQ(d.word_count(), 0);
        EXPECT_EQ(d.help_record(), beta_help);
        EXPECT_EQ(d.template_offset(), kModuleTemplates);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(d.instance(i), 0);
    }
}

TEST(InstalledTypeTable, ResetKeepsTheSingleInstanceMarker) {
    test::ModuleProgram p;
    const TypeDescriptor alpha = TypeDescriptor::entry(p.program.ds, 9);
    const TypeDescriptor beta = TypeDescriptor::entry(p.program.ds, 1);
    alpha.set_instance(0, 0x148A);
    // Erases the marker by hand, so the reset has to write FFFFh again and can't pass by leaving
    // the word alone.
    alpha.set_instance(15, 0);
    // beta is not a single-instance type, so the same word holds an ordinary instance here and
    // must end up zero. The mask sets its lowest and highest bits to show that the whole word is
    // cleared.
    beta.set_instance(15, 0x1500);
    beta.set_free_instance_mask(0x8001);
    reset_instance_lists(p.program.ds);
    EXPECT_EQ(alpha.instance(0), 0);
    EXPECT_EQ(alpha.instance(15), 0xFFFF);
    EXPECT_EQ(beta.instance(15), 0);
    EXPECT_EQ(beta.free_instance_mask(), 0);
}

}  // namespace
}  // namespace zun
