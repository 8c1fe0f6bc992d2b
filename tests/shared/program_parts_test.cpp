// A subsystem's state exists only once its subsystem installed it, and lives as long as
// the program.
#include "shared/program_parts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "pc/clock.h"
#include "shared/program.h"

namespace zun::test {
namespace {

// Stands in for a state of a layer above; the slot is borrowed for the test. The token
// shows whether the state is still alive.
struct CountedState {
    static constexpr PartSlot kSlot = PartSlot::main_loop;
    int value = 7;
    std::shared_ptr<int> token = std::make_shared<int>(0);
};

TEST(ProgramParts, AnAccessBeforeInstallationIsAnErrorNamingTheState) {
    pc::FakeClock clock;
    Program p(clock);
    EXPECT_FALSE(p.parts.installed<CountedState>());
    try {
        p.part<CountedState>();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("MainLoopState"), std::string::npos) << e.what();
    }
}

TEST(ProgramParts, InstallingTwiceKeepsTheFirstStateAndTheProgramDestroysIt) {
    std::weak_ptr<int> token;
    {
        pc::FakeClock clock;
        Program p(clock);
        p.install_part<CountedState>().value = 42;
        token = p.part<CountedState>().token;
        CountedState& again = p.install_part<CountedState>();
        EXPECT_EQ(again.value, 42);
        EXPECT_EQ(&again, &p.part<CountedState>());
        const Program& read_only = p;
        EXPECT_EQ(read_only.part<CountedState>().value, 42);
        EXPECT_FALSE(token.expired());
    }
    EXPECT_TRUE(token.expired());
}

// A second type naming the same slot: it must never be handed the other's state.
struct SameSlotState {
    static constexpr PartSlot kSlot = PartSlot::main_loop;
    double other = 0.5;
};

void expect_wrong_type_error(const std::function<void()>& access) {
    try {
        access();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("another type"), std::string::npos) << e.what();
    }
}

TEST(ProgramParts, AStateIsReachableOnlyAsTheTypeInstalledInItsSlot) {
    pc::FakeClock clock;
    Program p(clock);
    p.install_part<CountedState>().value = 42;
    EXPECT_FALSE(p.parts.installed<SameSlotState>());
    expect_wrong_type_error([&] { p.part<SameSlotState>(); });
    expect_wrong_type_error([&] { static_cast<const Program&>(p).part<SameSlotState>(); });
    expect_wrong_type_error([&] { p.install_part<SameSlotState>(); });
    EXPECT_TRUE(p.parts.installed<CountedState>());
    EXPECT_EQ(p.part<CountedState>().value, 42) << "the installed state is left as it was";
}

}  // namespace
}  // namespace zun::test
