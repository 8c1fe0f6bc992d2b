// Each group of INT 21h functions answers while it is installed and takes exactly its own
// functions with it when it goes; a group cannot take functions another group answers.

#include <gtest/gtest.h>

#include <bitset>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "pc/dos_directories.h"
#include "pc/dos_services.h"
#include "support/test_pc.h"

namespace pc {
namespace {

// A fresh machine with the parts the groups are built on. Its own console is made but not
// installed, so the console functions stay free for the group under test.
struct Rig : pc_test::TestPc {
    DosDisk disk{std::filesystem::temp_directory_path().string()};
    DosHandles handles;
    DosConsole console{m, {}};  // what the file functions write the console handles to
};

// One group of functions, with the AH numbers it should answer and a way to install it on a given
// rig. The pointer is to void so that groups of unrelated types fit one list; shared_ptr still
// destroys the real type when the last reference goes.
struct DosGroup {
    std::string name;
    std::vector<uint8_t> functions;
    std::function<std::shared_ptr<void>(Rig&)> attach;
};

template <class Group, class... Args>
std::shared_ptr<void> installed(Rig& rig, Args&&... args) {
    auto group = std::make_shared<Group>(std::forward<Args>(args)...);
    // When install throws, the local pointer is the last reference, so unwinding destroys the
    // refused group before the caller sees the exception.
    group->install(rig.m.dos());
    return group;
}

// The table serves twice: for testing groups one at a time, and joined together as part of the set
// the full services must answer, so a function added to a group has to be listed here too.
std::vector<DosGroup> dos_groups() {
    const uint16_t psp = DosHost{}.psp_segment;
    // clang-format off
    return {
        {"console", {0x02, 0x06, 0x07, 0x08, 0x09, 0x0A},
         [](Rig& r) { return installed<DosConsole>(r, r.m, std::function<void(uint8_t)>{}); }},
        {"files", {0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x56, 0x57, 0x5B, 0x68, kDosLinkFunction},
         [](Rig& r) { return installed<DosFiles>(r, r.m, r.disk, r.handles, r.console); }},
        {"find", {0x1A, 0x2F, 0x4E, 0x4F},
         [psp](Rig& r) { return installed<DosFind>(r, r.m, r.disk, FarPtr{0x0080, psp}); }},
        {"memory blocks", {0x48, 0x49, 0x4A},
         [psp](Rig& r) { return installed<DosMemoryBlocks>(r, r.m.memory(), psp, uint16_t(0x80)); }},
        {"program start", {0x4B, 0x4D},
         [](Rig& r) { return installed<DosExec>(r, r.m, r.disk, ExecTerminal{}); }},
        {"drives and directories", {0x0E, 0x19, 0x36, 0x3B, 0x47},
         [](Rig& r) {
             // This group has no class to hold; its Registration is its lifetime, so that goes
             // behind the pointer and releases the functions when destroyed.
             return std::make_shared<Registration>(install_directory_services(r.m.dos(), r.m.memory(), r.disk));
         }},
    };
    // clang-format on
}

std::bitset<256> answered(const Dos& dos) {
    std::bitset<256> on;
    for (int ah = 0; ah < 256; ++ah) on[size_t(ah)] = dos.has_function(uint8_t(ah));
    return on;
}

std::bitset<256> set_of(const std::vector<uint8_t>& functions) {
    std::bitset<256> on;
    for (uint8_t f : functions) on[f] = true;
    return on;
}

// Makes the real interrupt call rather than asking has_function, so it shows what a program would
// get.
bool unknown(Machine& m, uint8_t ah) {
    Regs r;
    r.set_ah(ah);
    m.int86(kDosInterrupt, r);
    return r.carry() && r.ax == kDosErrorInvalidFunction;
}

TEST(DosGroups, AGroupAnswersExactlyItsFunctionsUntilItGoes) {
    for (const DosGroup& g : dos_groups()) {
        SCOPED_TRACE(g.name);
        Rig rig;
        Dos& dos = rig.m.dos();
        const std::bitset<256> before = answered(dos);
        // If a function were answered already, the union below would look right without the group
        // adding it.
        ASSERT_TRUE((before & set_of(g.functions)).none());
        for (int round = 0; round < 2; ++round) {  // a removed group can be installed again
            std::shared_ptr<void> group = g.attach(rig);
            EXPECT_EQ(answered(dos), before | set_of(g.functions));
            group.reset();
            EXPECT_EQ(answered(dos), before);
            for (uint8_t f : g.functions) EXPECT_TRUE(unknown(rig.m, f)) << std::hex << int(f);
        }
    }
}

TEST(DosGroups, ASecondGroupOverTheSameFunctionsIsRefusedAndTakesNothingWhenItGoes) {
    for (const DosGroup& g : dos_groups()) {
        SCOPED_TRACE(g.name);
        Rig rig;
        Dos& dos = rig.m.dos();
        const std::bitset<256> before = answered(dos);
        std::shared_ptr<void> first = g.attach(rig);
        EXPECT_THROW(g.attach(rig), std::invalid_argument);  // the refused group is gone again
        // The refused group has been destroyed by now, and that must not have released functions
        // the first one owns.
        EXPECT_EQ(answered(dos), before | set_of(g.functions));
        first.reset();
        EXPECT_EQ(answered(dos), before);
    }
}

TEST(DosGroups, AGroupThatOverlapsAnotherInOneFunctionAddsNone) {
    Rig rig;
    Dos& dos = rig.m.dos();
    const Registration owner = dos.add_functions({{0x30, [](Regs&) {}}});
    // 31h is free and listed before the taken 30h, so this catches a list that is added piece by
    // piece; the next call repeats 32h within one list.
    EXPECT_THROW((void)dos.add_functions({{0x31, [](Regs&) {}}, {0x30, [](Regs&) {}}}),
                 std::invalid_argument);
    EXPECT_THROW((void)dos.add_functions({{0x32, [](Regs&) {}}, {0x32, [](Regs&) {}}}),
                 std::invalid_argument);
    EXPECT_FALSE(dos.has_function(0x31));
    EXPECT_FALSE(dos.has_function(0x32));
    EXPECT_THROW((void)dos.add_functions({{0x25, [](Regs&) {}}}), std::invalid_argument);  // DOS's own
}

// A test's stand-in for one of a group's functions goes with the group, so that installing
// the services afresh gives the real function back; a function the group no longer holds
// is left alone.
TEST(DosGroups, StandInsGoWithTheGroupAndFreedFunctionsAreNotTheGroupsAnyMore) {
    Rig rig;
    Dos& dos = rig.m.dos();
    int calls = 0;
    auto count = [&calls](Regs&) { ++calls; };
    Registration group = dos.add_functions({{0x30, count}, {0x31, count}});
    dos.set_function(0x30, [](Regs& r) { r.ax = 0x1234; });  // a stand-in
    dos.set_function(0x31, nullptr);                         // taken out
    const Registration other = dos.add_functions({{0x31, count}});
    group.reset();
    EXPECT_TRUE(unknown(rig.m, 0x30));
    EXPECT_TRUE(dos.has_function(0x31));

    dos.set_function(0x33, [](Regs&) {});  // a bare stand-in is replaced by a group
    const Registration over = dos.add_functions({{0x33, count}});
    Regs r;
    r.set_ah(0x33);
    rig.m.int86(kDosInterrupt, r);
    EXPECT_EQ(calls, 1);
}

TEST(DosGroups, TheServicesTakeAllTheirFunctionsWithThemAndLeaveDosItsOwn) {
    Rig rig;
    Dos& dos = rig.m.dos();
    const std::bitset<256> before = answered(dos);
    EXPECT_EQ(before, set_of({0x25, 0x35}));
    std::unique_ptr<DosServices> services = install_dos_services(rig.m, DosHost{});
    std::bitset<256> expected = before;
    for (const DosGroup& g : dos_groups()) expected |= set_of(g.functions);
    expected |= set_of({0x2A, 0x2C, 0x4C});  // date, time and terminate
    EXPECT_EQ(answered(dos), expected);
    services.reset();
    EXPECT_EQ(answered(dos), before);
    services = install_dos_services(rig.m, DosHost{});
    EXPECT_EQ(answered(dos), expected);
    // A second set while the first is alive is refused, and cleaning up after the refusal must not
    // take the first set's functions.
    EXPECT_THROW(install_dos_services(rig.m, DosHost{}), std::invalid_argument);
    EXPECT_EQ(answered(dos), expected);
}

}  // namespace
}  // namespace pc
