// The headless golden run: each golden work space is built through the editor and must come
// out as its checked-in fixture (tests/golden/fixtures), and the program, started with that
// fixture and played for the recipe's cycles, must show and send what the checked-in golden
// file (tests/golden/expected) holds: the eight text pages after the last cycle, every byte
// the MIDI card sent, and after every cycle the page on show and every module's output. A
// failure names the first cycle after which the run and the file part, and what differs then.
//
// After a change that is meant to alter what a musician sees or hears, regenerate both and
// review the diff like code:
//     ZUN_REGENERATE_GOLDEN=1 ctest --test-dir build -R Golden
// While they are rewritten, the tests that write them report skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "golden/golden_compare.h"
#include "golden/golden_run.h"
#include "modules/module_types.h"
#include "support/regenerate_switch.h"
#include "support/temp_dir.h"

namespace zun::test {
namespace {

const std::filesystem::path kGoldenDir = ZUN_GOLDEN_DIR;
constexpr const char* kRegenerate = "ZUN_REGENERATE_GOLDEN=1 ctest --test-dir build -R Golden";

bool regenerating() { return regenerate_switch_on("ZUN_REGENERATE_GOLDEN"); }

std::filesystem::path fixture_path(const GoldenRecipe& r) {
    return kGoldenDir / "fixtures" / (std::string(r.name) + ".zpf");
}
std::filesystem::path expected_path(const GoldenRecipe& r) {
    return kGoldenDir / "expected" / (std::string(r.name) + ".txt");
}

std::string as_text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
std::vector<uint8_t> as_bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

// A failing case names its work space rather than the recipe's bytes.
void PrintTo(const GoldenRecipe& recipe, std::ostream* out) { *out << recipe.name; }

namespace {

class Golden : public ::testing::TestWithParam<GoldenRecipe> {};

TEST_P(Golden, TheBuilderMakesTheCheckedInFixture) {
    const GoldenRecipe& recipe = GetParam();
    const std::vector<uint8_t> built = build_fixture(recipe);
    if (regenerating()) {
        std::filesystem::create_directories(fixture_path(recipe).parent_path());
        write_file(fixture_path(recipe), built);
        GTEST_SKIP() << "rewrote " << fixture_path(recipe);
    }
    const std::vector<uint8_t> checked_in = read_file(fixture_path(recipe));
    if (built == checked_in) return;
    const TempDir dir;
    write_file(dir / "BUILT.ZPF", built);
    ADD_FAILURE() << fixture_path(recipe) << " is not what the editor builds now; the pages differ in\n"
                  << line_diff(loaded_pages(fixture_path(recipe)), loaded_pages(dir / "BUILT.ZPF"))
                  << "If the change is meant, regenerate and review: " << kRegenerate;
}

TEST_P(Golden, ThePlayedFixtureShowsAndSendsTheGoldenFile) {
    const GoldenRecipe& recipe = GetParam();
    // While regenerating, the fixture test writes the fixture; this one plays what it builds.
    const std::string played =
        golden_run(recipe, regenerating() ? build_fixture(recipe) : read_file(fixture_path(recipe)));
    if (regenerating()) {
        std::filesystem::create_directories(expected_path(recipe).parent_path());
        write_file(expected_path(recipe), as_bytes(played));
        GTEST_SKIP() << "rewrote " << expected_path(recipe);
    }
    const std::string expected = as_text(read_file(expected_path(recipe)));
    if (played == expected) return;
    const std::string first = first_difference(expected, played);
    ADD_FAILURE() << expected_path(recipe) << " differs from the run, first "
                  << (first.empty() ? "in the pages after the last cycle" : first) << "\n"
                  << line_diff(expected, played)
                  << "If the change is meant, regenerate and review: " << kRegenerate;
}

INSTANTIATE_TEST_SUITE_P(WorkSpaces, Golden,
                         ::testing::ValuesIn(golden_recipes().begin(), golden_recipes().end()),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// A type missing from every fixture would escape the golden run.
TEST(GoldenCoverage, TheFixturesTogetherPlaceEveryModuleType) {
    if (regenerating()) GTEST_SKIP() << "the fixtures are being rebuilt";
    std::set<int> placed;
    for (const GoldenRecipe& recipe : golden_recipes()) {
        const std::set<int> in_this = placed_types(fixture_path(recipe));
        placed.insert(in_this.begin(), in_this.end());
    }
    EXPECT_EQ(int(placed.size()), kModuleTypeCount);
}

}  // namespace
}  // namespace zun::test
