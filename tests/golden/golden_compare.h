#pragma once
// Telling a golden file and a run apart, in the terms of the run: the first cycle after which
// they differ and what differs then (the modules by their numbers, types and places, the page
// on show, the MIDI sent), and the differing lines under their headings.

#include <string>

namespace zun::test {

// "after cycle 13: m07 plus page 1 column 18 row 5 put out 11, the file has 10"; empty when
// the module lists, the cycle rows and the MIDI lines are the same in both.
std::string first_difference(const std::string& expected, const std::string& actual);

// The lines in which two texts differ, at most `limit` of them, each under the heading
// ("page n", "midi: ...", "cycles: ...") it stands below in the expected text.
std::string line_diff(const std::string& expected, const std::string& actual, int limit = 40);

}  // namespace zun::test
