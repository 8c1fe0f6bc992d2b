/*
 * Exercises the life of module records in the data segment: placing, deleting, reviving, and the
 * refusals at the limits. Placing ties three structures together: the record taken at the
 * allocation pointer, an entry in the calculation list, and the instance table of the type
 * descriptor. Deleting keeps the record and its list entry in place and marks the instance as free
 * for reviving, so later calculation numbers stay valid. The last test checks the default globals
 * that the fixture relies on, such as the allocation pointer 148Ah.
 */
#include "shared/workspace_records.h"

#include <gtest/gtest.h>

#include "shared/handler_slot.h"
#include "shared/workspace_globals.h"

namespace zun {
namespace {

// The word expected in the words of a fresh or revived record, and in the spare word of a record
// without words.
constexpr uint16_t kZero = 0xB83E;

class WorkspaceRecords : public ::testing::Test {
protected:
    WorkspaceRecords() : ds(memory, kDataSegment) {
        init_constant_cells(ds);
        write_globals_defaults_table(ds);
        restore_globals_defaults(ds);
        clear_records(ds);
    }
    // A type filled by hand: entry k with n words and calculation slot `slot`.
    uint16_t make_type(uint16_t k, uint16_t n, int slot, bool single = false) {
        // All 16 instance entries and the free mask are cleared, so the first placement gets
        // instance 0. With single set, the marker in the last entry limits the type to one
        // instance.
        TypeDescriptor t = TypeDescriptor::entry(ds, k);
        t.set_calc_slot(slot_address(slot));
        t.set_word_count(n);
        for (int i = 0; i < 16; ++i) t.set_instance(i, 0);
        if (single) t.set_instance(15, TypeDescriptor::kSingleMarker);
        t.set_free_instance_mask(0);
        return t.address();
    }
    // Dereferences the record unchecked, so use it just where placing must succeed; tests of a
    // refusal call place_module themselves.
    uint16_t place(uint16_t type, uint16_t glyph = 0x00A2) {
        return *place_module(ds, type, 0xB900, glyph).record;
    }

    // The order of these members matters: ds views memory, and g and list are built on ds.
    pc::Memory memory;
    pc::Segment ds;
    WorkspaceGlobals g{ds};
    CalcList list{ds};
};

TEST_F(WorkspaceRecords, NewWorkSpaceIsEmpty) {
    EXPECT_EQ(g.calc_count(), 0);
    // 0011h stands in the slot behind the last used one. It is in slot 0 of an empty list and
    // moves to slot 1 after one placement.
    EXPECT_EQ(list.slot(0), 0x0011);
    EXPECT_EQ(list.record(0), 0);
    EXPECT_EQ(g.alloc_pointer(), 0x148A);
    for (int v : {0, 1, 0x7F, 0xFF}) EXPECT_EQ(ds.u8(constant_cell(uint8_t(v))), v);
}

TEST_F(WorkspaceRecords, PlacingFillsRecordListAndInstance) {
    const uint16_t type = make_type(42, 3, 46);
    ds.fill(0x148A, 64, 0x5A);  // what placing does not write must not matter here
    clear_records(ds);
    const uint16_t a = place(type, 0x0144);
    ModuleRecord r(ds, a);
    EXPECT_EQ(a, 0x148A);
    EXPECT_EQ(r.descriptor(), type);
    EXPECT_EQ(r.calc_index(), 0);
    EXPECT_EQ(r.page_segment(), 0xB900);
    EXPECT_EQ(r.glyph_offset(), 0x0144);
    EXPECT_EQ(r.word_count(), 3);
    for (uint16_t k = 1; k <= 3; ++k) EXPECT_EQ(r.word(k), kZero);
    EXPECT_EQ(r.input(2), 0);
    EXPECT_EQ(r.spare_word(), 0);
    EXPECT_EQ(r.flags(), 0);
    // A record takes 16 bytes plus 2 per word, here 22, so the next one starts at 14A0h.
    EXPECT_EQ(g.alloc_pointer(), 0x148A + 16 + 6);
    EXPECT_EQ(g.calc_count(), 1);
    EXPECT_EQ(list.slot(0), slot_address(46));
    EXPECT_EQ(list.record(0), a);
    EXPECT_EQ(list.slot(1), 0x0011);
    EXPECT_EQ(TypeDescriptor(ds, type).instance(0), a);

    const uint16_t b = place(type);
    EXPECT_EQ(b, 0x148A + 22);
    EXPECT_EQ(ModuleRecord(ds, b).instance(), 1);
    EXPECT_EQ(ModuleRecord(ds, b).calc_index(), 1);
    EXPECT_EQ(g.last_instance(), 1);
}

TEST_F(WorkspaceRecords, TypeWithoutWordsGetsConstantZeroInItsSpareWord) {
    const uint16_t a = place(make_type(11, 0, 164));
    EXPECT_EQ(ModuleRecord(ds, a).spare_word(), kZero);
    EXPECT_EQ(g.alloc_pointer(), 0x148A + 16);
}

TEST_F(WorkspaceRecords, DeletedInstanceIsRevivedLowestFirstAndNeverReallocated) {
    const uint16_t type = make_type(42, 2, 46);
    uint16_t r[3];
    for (auto& a : r) a = place(type);
    // Gives the record a non-default output, flags and first word, to show which of them deletion
    // keeps and which reviving resets.
    ModuleRecord(ds, r[1]).set_output(0x33);
    ModuleRecord(ds, r[1]).set_flags(0x03);
    ModuleRecord(ds, r[1]).set_word(1, constant_cell(9));
    // Instance 2 goes first, so getting instance 1 back shows that the lowest number is chosen,
    // not the earliest deletion.
    delete_module(ds, r[2]);
    delete_module(ds, r[1]);
    // The entries are not removed from the list but get slot 0014h, which keeps the calculation
    // index of other records unchanged.
    EXPECT_EQ(list.slot(1), 0x0014);
    EXPECT_EQ(list.slot(2), 0x0014);
    EXPECT_EQ(ModuleRecord(ds, r[1]).page_segment(), 0xB000);
    EXPECT_EQ(ModuleRecord(ds, r[1]).glyph_offset(), 0xFFFF);
    EXPECT_EQ(ModuleRecord(ds, r[1]).flags(), 0x02);
    EXPECT_EQ(ModuleRecord(ds, r[1]).output(), 0x33);  // wired readers keep seeing it
    // Bit k stands for instance k, so deleting 1 and 2 gives 110b; reviving 1 then leaves 100b.
    EXPECT_EQ(TypeDescriptor(ds, type).free_instance_mask(), 0b110);

    // A new placement takes instance 3, never a deleted number.
    const uint16_t fresh = place(type);
    EXPECT_EQ(ModuleRecord(ds, fresh).instance(), 3);

    const uint16_t before = g.alloc_pointer();
    auto revived = revive_module(ds, type, 0xBA00, 0x0200);
    ASSERT_TRUE(revived);
    EXPECT_EQ(*revived, r[1]);
    EXPECT_EQ(g.alloc_pointer(), before);
    ModuleRecord rv(ds, *revived);
    EXPECT_EQ(rv.calc_index(), 1);
    EXPECT_EQ(list.slot(1), slot_address(46));
    EXPECT_EQ(rv.page_segment(), 0xBA00);
    EXPECT_EQ(rv.glyph_offset(), 0x0200);
    EXPECT_EQ(rv.output(), 0);
    EXPECT_EQ(rv.word(1), kZero);
    EXPECT_EQ(rv.flags(), 0x02);  // bits 1-7 kept, first run repeated
    EXPECT_EQ(TypeDescriptor(ds, type).free_instance_mask(), 0b100);
    EXPECT_EQ(ModuleRecord(ds, r[2]).calc_index(), 2);  // later numbers unchanged
}

TEST_F(WorkspaceRecords, ReviveWithoutDeletedInstanceDoesNothing) {
    const uint16_t type = make_type(42, 2, 46);
    place(type);
    EXPECT_FALSE(revive_module(ds, type, 0xB900, 0));
}

TEST_F(WorkspaceRecords, PlacingIsRefusedAtTheLimitsAndLeavesEverythingIntact) {
    struct Case {
        const char* what;
        uint16_t calc_count;
        uint16_t alloc_pointer;
        uint16_t n;
        PlaceRefusal refusal;
    };
    // A record with 2 words needs 20 bytes. In the second case it would end at 948Bh, one byte
    // beyond the limit 948Ah. The third pointer lies below the start of the area at 148Ah and is
    // refused as well.
    const Case cases[] = {
        {"list full", 1023, 0x148A, 2, PlaceRefusal::calc_list_full},
        {"area full", 5, 0x948A - 16 - 2 * 2 + 1, 2, PlaceRefusal::record_area_full},
        {"bad pointer", 5, 0x0100, 2, PlaceRefusal::record_area_full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint16_t type = make_type(42, c.n, 46);
        g.set_calc_count(c.calc_count);
        g.set_alloc_pointer(c.alloc_pointer);
        // Puts the end mark where a new entry would go, so that a refused placement that wrote
        // there would be noticed.
        list.set_slot(c.calc_count, 0x0011);
        auto result = place_module(ds, type, 0xB900, 0);
        EXPECT_FALSE(result.record);
        EXPECT_EQ(result.refusal, c.refusal);
        EXPECT_EQ(g.calc_count(), c.calc_count);
        EXPECT_EQ(g.alloc_pointer(), c.alloc_pointer);
        EXPECT_EQ(list.slot(c.calc_count), 0x0011);
        EXPECT_EQ(TypeDescriptor(ds, type).instance(0), 0);
    }
    // The last record that fits exactly is placed.
    const uint16_t type = make_type(42, 2, 46);
    // With 1022 entries one more fits, because slot 1023 is still left for the end mark. The
    // record ends exactly at 948Ah, which is allowed.
    g.set_calc_count(1022);
    g.set_alloc_pointer(0x948A - 20);
    EXPECT_TRUE(place_module(ds, type, 0xB900, 0).record);
    EXPECT_EQ(g.alloc_pointer(), 0x948A);
    EXPECT_EQ(list.slot(1023), 0x0011);
}

TEST_F(WorkspaceRecords, InstanceLimits) {
    const uint16_t single = make_type(9, 12, 3, true);
    place(single);
    EXPECT_EQ(place_module(ds, single, 0xB900, 0).refusal, PlaceRefusal::no_free_instance);
    const uint16_t many = make_type(42, 1, 46);
    // Fills instances 0 to 15, so the next placement finds no free entry although list and area
    // have room.
    for (int i = 0; i < 16; ++i) place(many);
    EXPECT_EQ(place_module(ds, many, 0xB900, 0).refusal, PlaceRefusal::no_free_instance);
}

TEST(WorkspaceGlobals, DefaultsAndClearing) {
    pc::Memory memory;
    pc::Segment ds(memory, kDataSegment);
    write_globals_defaults_table(ds);
    // Covers 0300h to 0483h with EEh, so a default that is not restored shows up, zeros included.
    // The calculation list begins right behind, at 0484h.
    ds.fill(0x0300, 388, 0xEE);
    restore_globals_defaults(ds);
    WorkspaceGlobals g(ds);
    char name[13];
    ds.read_bytes(0x0300, reinterpret_cast<uint8_t*>(name), 13);
    EXPECT_STREQ(name, "temp.zpf");
    EXPECT_EQ(g.cycle_period(), 0x0C);
    EXPECT_EQ(g.alloc_pointer(), 0x148A);
    EXPECT_EQ(g.u16(0x0311), 0x148A);
    EXPECT_EQ(g.u16(0x0313), 0x148A);
    EXPECT_EQ(g.u8(0x0315), 2);
    EXPECT_EQ(g.u8(0x0316), 1);
    EXPECT_EQ(g.rhythm_write_enable(), 1);
    EXPECT_EQ(g.bookmark(0), 0x00FF);
    // Bookmark 0 differs from the rest; the others count from 0, so bookmark 10 holds 9.
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(g.bookmark(i), i - 1);
    EXPECT_EQ(g.ap_reload(), 2);
    EXPECT_EQ(g.hold(), 0);
    EXPECT_EQ(g.u8(0x0337), 4);
    EXPECT_EQ(g.u8(0x0338), 0x18);
    EXPECT_EQ(g.u8(0x0339), 0x78);
    EXPECT_EQ(g.ticks_per_measure(), 96);
    const uint8_t controllers[8] = {0x07, 0x0A, 0x01, 0x02, 0x04, 0x05, 0x41, 0x42};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(g.u8(uint16_t(0x033C + i)), controllers[i]);
    EXPECT_EQ(g.mute_flags(), 1);
    EXPECT_EQ(g.mute_set(), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.mute_word(i), 0xFFFF);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(g.u8(uint16_t(0x03B4 + i)), i);
    for (uint16_t off : std::initializer_list<uint16_t>{0x0333, 0x0344, 0x03A8, 0x03C0, 0x040B})
        EXPECT_EQ(g.u8(off), 0) << off;
    for (uint16_t off = 0x040C; off < 0x0484; ++off) ASSERT_EQ(g.u8(off), 0) << off;
    EXPECT_EQ(ds.u8(0x0484), 0);  // the CalcList is not touched by restoring
}

}  // namespace
}  // namespace zun
