#pragma once
// Building a golden work space into a file, and playing a file headless into golden text.

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "golden/golden_workspaces.h"

namespace zun::test {

// The work-space file name of a recipe: its name upper-cased, with ".ZPF".
std::string fixture_file_name(const GoldenRecipe& recipe);

// Builds the recipe's work space in a fresh program and returns the saved file.
std::vector<uint8_t> build_fixture(const GoldenRecipe& recipe);

// The eight pages of a work-space file just after a load, as golden text.
std::string loaded_pages(const std::filesystem::path& fixture);

// The descriptor entries of the module types that a work-space file has placed.
std::set<int> placed_types(const std::filesystem::path& fixture);

// Starts the program with the work-space file named on its command line, as a musician
// would, and plays the recipe's cycles on the fake clock: the golden text of the pages it
// leaves and of every MIDI byte it sent.
std::string golden_run(const GoldenRecipe& recipe, const std::vector<uint8_t>& file);

}  // namespace zun::test
