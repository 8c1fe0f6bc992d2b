/*
 * Checks the environment lookup: the first of several matching entries wins, and a name that is
 * absent gives the same empty string as one that is set to nothing.
 */
#include "install/environment.h"

#include "install_fixture.h"

namespace {

using install_test::InstallFixture;

TEST_F(InstallFixture, VariablesMatchByTheirWholeNameWithoutRegardToCase) {
    const uint16_t env = pc::Segment(m.memory(), layout.psp).u16(pc::kPspEnvironment);
    set_environment({"PATHX=C:\\X", "path=C:\\BIN;C:\\DOS", "PATH=second", "EMPTY="});
    EXPECT_EQ(zun::get_env(m.memory(), env, "PATH"), "C:\\BIN;C:\\DOS");
    EXPECT_EQ(zun::get_env(m.memory(), env, "Pathx"), "C:\\X");
    EXPECT_EQ(zun::get_env(m.memory(), env, "PAT"), "");
    EXPECT_EQ(zun::get_env(m.memory(), env, "EMPTY"), "");
    EXPECT_EQ(zun::get_env(m.memory(), env, "COMSPEC"), "");
}

}  // namespace
