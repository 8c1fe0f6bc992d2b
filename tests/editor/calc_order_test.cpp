// The CalcList operations of the order change on a full list: nothing is ever written past
// its 1024 entries.
#include "editor/calc_order.h"
#include "modules/magenta_edit_state.h"
#include "modules/module_types.h"
#include "shared/workspace_records.h"
#include "work_page_fixture.h"

namespace zun::test {
namespace {

// Fills the calculation list until it holds kMaxModules modules, then checks that opening a gap is
// refused and that moving a module between its last two places only reorders it. The constructor
// does the filling, so the test body starts from a full list. The bytes between the list's end and
// the record area are copied first and compared after each operation, which exposes a write past
// the list.
class FullCalcList : public WorkPageTest {
protected:
    FullCalcList() {
        // One type is placed until placement yields no record, then the next type takes over, so
        // running out of one type does not leave the list short.
        for (int entry = 1; entry <= kModuleTypeCount && g.calc_count() < kMaxModules; ++entry)
            while (g.calc_count() < kMaxModules && place_module(program.ds, type_descriptor(uint16_t(entry)),
                                                                page_segment(1), cell_offset(5, 40))
                                                       .record) {}
    }
    std::vector<uint8_t> past_the_list() {
        std::vector<uint8_t> bytes;
        for (uint16_t a = CalcList::entry_offset(kCalcListEntries); a < kRecordArea; ++a)
            bytes.push_back(program.ds.u8(a));
        return bytes;
    }
};

TEST_F(FullCalcList, NoGapOpensAndAnOrderChangeKeepsTheEndEntry) {
    ASSERT_EQ(g.calc_count(), kMaxModules);
    const CalcList list(program.ds);
    // The end entry sits in the slot after the last module, so it must survive each move.
    ASSERT_EQ(list.slot(kMaxModules), kEndSlotAddress);
    const std::vector<uint8_t> guard = past_the_list();
    const uint16_t first = list.record(0);
    const uint16_t last = list.record(kMaxModules - 1);

    const std::vector<uint16_t> order = calc_order();
    EXPECT_FALSE(calc_list_open_gap(program, 5));
    EXPECT_EQ(calc_order(), order);
    EXPECT_EQ(g.calc_count(), kMaxModules);
    EXPECT_EQ(past_the_list(), guard);

    // action_record names the module to move, and the argument is the module it is moved against.
    program.part<MagentaEditState>().action_record = first;
    change_calc_order(program, last);  // the first module goes after the last one
    EXPECT_EQ(list.record(kMaxModules - 1), first);
    EXPECT_EQ(list.record(kMaxModules - 2), last);
    EXPECT_EQ(ModuleRecord(program.ds, first).calc_index(), kMaxModules - 1);
    EXPECT_EQ(list.slot(kMaxModules), kEndSlotAddress);
    EXPECT_EQ(g.calc_count(), kMaxModules);
    EXPECT_EQ(past_the_list(), guard);

    // The same call now moves the module forward, because it currently stands behind its target.
    program.part<MagentaEditState>().action_record = first;
    change_calc_order(program, last);  // and back before it
    EXPECT_EQ(list.record(kMaxModules - 2), first);
    EXPECT_EQ(list.record(kMaxModules - 1), last);
    EXPECT_EQ(past_the_list(), guard);
}

}  // namespace
}  // namespace zun::test
