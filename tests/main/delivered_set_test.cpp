// What a build delivers is what a user installs from: the five files and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

TEST(DeliveredSet, DistHoldsTheInstallerBothBuildsSetupAndTheManualOnly) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ZUN_DIST_PATH)) {
        names.insert(entry.path().filename().string());
        EXPECT_TRUE(entry.is_regular_file()) << entry.path();
    }
    EXPECT_EQ(names, (std::set<std::string>{"install.exe", "setzun.exe", "zun.inf", "zun.key", "zun.mpu"}));
}

}  // namespace
