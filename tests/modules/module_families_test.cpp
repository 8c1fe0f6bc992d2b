// The family registry: each family's handlers bind exactly the slots its own boxes name, no
// slot is bound by two families, and binding them all leaves no type without its handlers.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "modules/module_families.h"
#include "modules/module_types.h"
#include "support/module_program_fixture.h"

namespace zun {
namespace {

TEST(ModuleFamilies, EachBindsTheSlotsOfItsOwnBoxesAndNoOther) {
    // Outlives the loop over the families, so a slot bound by an earlier family is still known
    // when a later one binds it.
    std::map<Slot, std::string> bound_by;
    for (const ModuleFamily& f : module_families()) {
        SCOPED_TRACE(f.name);
        std::set<Slot> calc_named, click_named, calc_bound, click_bound;
        for (const ModuleBox& box : f.boxes()) {
            calc_named.insert(box.calc_slot);
            if (box.click_slot != kNoClickSlot) click_named.insert(box.click_slot);
        }
        const HandlerFamily handlers = f.handlers();
        for (const CalcBinding& b : handlers.calc) {
            EXPECT_NE(b.handler, nullptr) << slot_index(b.slot);
            calc_bound.insert(b.slot);
        }
        for (const ClickBinding& b : handlers.click) {
            EXPECT_NE(b.handler, nullptr) << slot_index(b.slot);
            click_bound.insert(b.slot);
        }
        // Equality cuts both ways: a slot that a box names but no handler binds fails, and so does
        // a handler for a slot that no box of this family names.
        EXPECT_EQ(calc_bound, calc_named);
        EXPECT_EQ(click_bound, click_named);
        // Both kinds of slot go into the same map, so a slot bound for calculation and for clicks
        // fails too, even within one family.
        for (const auto& bindings : {calc_bound, click_bound})
            for (Slot s : bindings) {
                // emplace leaves an existing entry alone, so on a clash at->second still names the
                // family that came first.
                const auto [at, fresh] = bound_by.emplace(s, f.name);
                EXPECT_TRUE(fresh) << "slot " << slot_index(s) << " also bound by " << at->second;
            }
    }
}

TEST(ModuleFamilies, BindingThemAllGivesEveryTypeItsHandlers) {
    test::ModuleProgram m;
    bind_module_handlers(m.program);
    const ClickHandlers& clicks = m.program.part<ClickHandlers>();
    for (const ModuleType& t : module_types()) {
        SCOPED_TRACE(t.name);
        EXPECT_NE(m.program.calc_handlers[t.calc_slot], nullptr);
        // Click slot 0 marks a type without a click handler.
        if (t.click_slot != 0) {
            EXPECT_NE(clicks.handler[t.click_slot], nullptr);
        }
    }
    // The click table is indexed by the common slot numbers, so its entries below kFirstClickSlot
    // have to stay empty.
    for (int slot = 0; slot < kFirstClickSlot; ++slot)
        EXPECT_EQ(clicks.handler[size_t(slot)], nullptr) << "click handler on calculation slot " << slot;
}

}  // namespace
}  // namespace zun
