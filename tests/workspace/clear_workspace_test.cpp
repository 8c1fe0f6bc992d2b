// Clearing the work space: every default back, what clearing leaves alone left, and the
// types placeable again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/text_pages.h"
#include "shared/sticky_note_memory.h"
#include "workspace/clear_workspace.h"
#include "workspace/type_state.h"
#include "workspace/workspace_builders.h"
#include "workspace/workspace_fixture.h"
#include "workspace/workspace_header.h"
#include "workspace/workspace_image.h"

namespace zun {
namespace {

using test::WorkspaceProgram;

// Dirties a work space, clears it and compares memory, text pages and state with the expected
// defaults. Filling beforehand matters, since a region that clearing skipped would otherwise look
// correct in a new program. Some values are read before the clear and compared afterwards, to
// prove that they are left alone. The expected AP settings byte depends only on the top four bits
// of its address: 0x3000 to 0x3FFF hold 0x06, for example.
uint8_t ap_settings_default(uint8_t row) {
    switch (row >> 4) {
    case 0x3: return 0x06;
    case 0x4: return 0x0F;
    case 0x6:
    case 0xA: return 0x30;
    default: return 0x00;
    }
}

// Copies all 4096 bytes of a page, of which 25 rows of 80 two-byte cells use the first 4000.
std::vector<uint8_t> page_bytes(Program& p, uint8_t page) {
    std::vector<uint8_t> b(0x1000);
    pc::Segment(p.machine.memory(), page_segment(page)).read_bytes(0, b.data(), uint32_t(b.size()));
    return b;
}

class ClearWorkspace : public ::testing::Test {
protected:
    WorkspaceProgram w;
    Program& p = w.program;
};

TEST_F(ClearWorkspace, EveryDefaultComesBack) {
    test::build_small_workspace(p);
    test::fill_incompressible(p);
    p.state.changed = 1;
    p.state.current_page = 3;
    const pc::Segment notes = sticky_note_memory(p.machine.memory());
    const uint16_t saved_cells = 0x2000, editor_state = 0x4AC8;
    // Read after the fill and before the clear, so equality later shows that clearing does not
    // write these two words.
    const uint16_t kept_cells = notes.u16(saved_cells), kept_state = notes.u16(editor_state);
    WorkspaceHeader header;
    header.set_version(0x07, 0x09);
    set_workspace_header(p, header);
    // Clearing puts the end address into slot 0 only; a slot behind it keeps its old content.
    const uint16_t behind_end = CalcList(p.ds).slot(5);

    clear_workspace(p);

    EXPECT_EQ(p.state.changed, 0);
    for (int e = 0; e < kDescriptorEntries; ++e) {
        const TypeDescriptor d = TypeDescriptor::entry(p.ds, uint16_t(e));
        // An entry may have no module type; the null check counts it as not single.
        const bool single = module_type(e) && module_type(e)->single;
        for (int i = 0; i < 15; ++i) ASSERT_EQ(d.instance(i), 0) << e;
        // For a single type the last of the 16 instance words is 0xFFFF instead of 0, and its
        // template shows '$' where other types show the count '0'.
        EXPECT_EQ(d.instance(15), single ? 0xFFFF : 0) << e;
        EXPECT_EQ(d.free_instance_mask(), 0) << e;
        EXPECT_EQ(p.ds.u8(uint16_t(d.template_offset() + kTemplateCountCell)), single ? '$' : '0') << e;
    }
    for (uint16_t a = kRecordArea; a < kRecordAreaEnd; ++a) ASSERT_EQ(p.ds.u8(a), 0) << a;
    // The expected values come from the defaults table in the same data segment, so a changed
    // default needs no change here.
    for (uint16_t i = 0; i < kGlobalsDefaultsSize; ++i)
        ASSERT_EQ(p.ds.u8(uint16_t(kWorkspaceGlobals + i)), p.ds.u8(uint16_t(kGlobalsDefaults + i))) << i;
    for (uint16_t a = globals::chord_pages; a < kCalcList; ++a) ASSERT_EQ(p.ds.u8(a), 0) << a;
    EXPECT_EQ(CalcList(p.ds).slot(0), kEndSlotAddress);
    EXPECT_EQ(CalcList(p.ds).record(0), 0);
    EXPECT_EQ(CalcList(p.ds).slot(5), behind_end);

    // The counter is wider than 16 bits because a uint16_t would wrap from 0xFFFF to 0 and the
    // loop would never end.
    for (uint32_t a = 0; a < 0x10000; ++a) {
        ASSERT_EQ(p.ap_settings.u8(uint16_t(a)), ap_settings_default(uint8_t(a >> 8))) << a;
        for (pc::Segment s : {p.ap_values, p.memory_a, p.memory_b, p.memory_r})
            ASSERT_EQ(s.u8(uint16_t(a)), 0) << a;
    }
    const pc::Segment small(p.machine.memory(), kSmallMemoriesSegment);
    for (uint16_t a = kDelayMemory; a < kDelayMemorySize; ++a) ASSERT_EQ(small.u8(a), 0) << a;
    for (uint16_t i = 0; i < 48; ++i) EXPECT_EQ(notes.u16(uint16_t(2 * i)), 0x0004) << i;
    for (uint16_t a = kStickyTextsStart; a < kStickyTextsEnd; ++a) ASSERT_EQ(notes.u8(a), ' ') << a;
    EXPECT_EQ(notes.u16(saved_cells), kept_cells);
    EXPECT_EQ(notes.u16(editor_state), kept_state);
    EXPECT_EQ(notes.u16(uint16_t(kStickyNoteTable + 12 + 2)), 0x0480);

    EXPECT_EQ(workspace_header(p).bytes(), header.bytes());
    EXPECT_EQ(p.state.current_page, 0);
    EXPECT_EQ(p.state.previous_page, 1);
}

// The pages of a cleared work space are those of any freshly cleared one: blank work pages
// with their frames and a new palette page; pages past the configured last one stay.
TEST_F(ClearWorkspace, PagesUpToTheLastConfiguredOneAreRedrawn) {
    WorkspaceProgram fresh;
    clear_workspace(fresh.program);
    test::fill_incompressible(p);
    clear_workspace(p);
    for (uint8_t page = 0; page < 8; ++page) {
        const std::vector<uint8_t> got = page_bytes(p, page), want = page_bytes(fresh.program, page);
        // Only the 4000 bytes of visible cells are compared; the 96 bytes behind them may differ.
        EXPECT_TRUE(std::equal(want.begin(), want.begin() + 4000, got.begin())) << int(page);
    }
    // Guards the comparison above, which two all-zero pages would also pass.
    EXPECT_NE(page_bytes(p, 0), std::vector<uint8_t>(0x1000, 0));

    WorkspaceProgram cga;
    // With 3 as the last page, page 5 must keep its filled bytes while page 2, inside the range,
    // is blanked.
    ConfigBlock(cga.program.ds).set_last_page(3);
    test::fill_incompressible(cga.program);
    const std::vector<uint8_t> page5 = page_bytes(cga.program, 5);
    clear_workspace(cga.program);
    EXPECT_EQ(page_bytes(cga.program, 5), page5);
    EXPECT_EQ(page_bytes(cga.program, 2)[cell_offset(12, 40)], 0);
}

// The screen after clearing: page 0 refilled with the palette and its fields and frames
// drawn over it, the work pages framed, and page 0 shown with the right button leading to
// page 1.
TEST_F(ClearWorkspace, RedrawsPageZeroAndTheFramesAndShowsPageZero) {
    auto text = [this](uint8_t page, int row, int column, int length) {
        std::string t;
        for (int i = 0; i < length; ++i)
            t.push_back(char(page_view(p, page).ch(cell_offset(row, column + i))));
        return t;
    };
    ConfigBlock(p.ds).set_last_page(3);
    p.state.current_page = 2;
    clear_workspace(p);
    EXPECT_EQ(p.state.current_page, 0);
    EXPECT_EQ(p.state.previous_page, 1);
    EXPECT_EQ(text(0, 1, 4, 6), "SWITCH");
    EXPECT_EQ(text(0, 16, 4, 4), "QUIT");
    EXPECT_EQ(text(0, 12, 0, 3), "DEL");
    // Page 3 is the last configured page here, so this checks that the upper limit is inclusive.
    EXPECT_EQ(text(3, 12, 0, 3), "DEL");
    EXPECT_EQ(page_view(p, 1).ch(cell_offset(8, 3)), 0x1E);
}

TEST_F(ClearWorkspace, TypesCanBePlacedAsOftenAsInANewWorkSpace) {
    const int normal = test::type_entry_where(false), single = test::type_entry_where(true);
    // Uses up all 16 instances, in columns 2, 6 and so on up to 62, so that the placements after
    // the clear succeed only if each instance was released.
    for (int i = 0; i < 16; ++i) ASSERT_NE(test::place(p, normal, 1, 2, 2 + 4 * (i % 16)), 0);
    // The single module is placed and deleted before the clear, which must leave its type
    // placeable exactly once.
    delete_module(p.ds, test::place(p, single, 2, 2, 10));
    clear_workspace(p);
    for (int i = 0; i < 16; ++i) EXPECT_NE(test::place(p, normal, 1, 2, 2 + 4 * i), 0) << i;
    // The sixteen placements above exhaust the type again, so a seventeenth is refused.
    EXPECT_EQ(placement_refusal(p.ds, type_descriptor(uint16_t(normal))), PlaceRefusal::no_free_instance);
    EXPECT_NE(test::place(p, single, 2, 2, 10), 0);
    EXPECT_EQ(placement_refusal(p.ds, type_descriptor(uint16_t(single))), PlaceRefusal::no_free_instance);
}

}  // namespace
}  // namespace zun
