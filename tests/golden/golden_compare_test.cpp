// The golden test's report: the first cycle after which a run leaves its golden file, and
// what differs then.
#include <gtest/gtest.h>

#include <string>

#include "golden/golden_compare.h"

namespace zun::test {
namespace {

// The expected text that the cases alter, one piece at a time. Its page row opens like a cycle
// row, "0001 p1", so a parser that ignored the headings would take it for one. The MIDI of cycle 3
// runs over into an indented line without a cycle number, and cycle 2 sent nothing.
const std::string kFile =
    "work space t, 3 cycles\n"
    "page 0\n"
    "00 |0001 p1 looks like a row, but stands on a page|\n"
    "midi: cycle, card output, bytes\n"
    "0001 A: 90 3C 3F\n"
    "0001 B: F8\n"
    "0003 A: B0 7C 00 B0 7F 00 B0 79 00 B0 7B 00 B1 7C 00 B1\n"
    "        7F 00\n"
    "modules: number, type and the cell of the glyph, in calculation order\n"
    "m01 plus page 1 column 14 row 1\n"
    "m02 noteo page 1 column 18 row 1\n"
    "cycles: cycle, page on show and a digest of it, then the output of every module\n"
    "0001 p1 00000001  10 00\n"
    "0002 p1 00000002  10 3C\n"
    "0003 p1 00000003  10 3C\n";

// Changes only the first occurrence and leaves the caller's text alone, as it works on a copy. A
// piece that is not found makes replace throw std::out_of_range, so an edit that no longer fits
// the text cannot pass as an unchanged run.
std::string with(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

TEST(GoldenCompare, NamesTheFirstCycleAndWhatDiffersThen) {
    struct Case {
        const char* what;
        std::string run;
        std::string report;
    };
    // Reports go by cycle, not by section: with MIDI altered in cycle 1 and an output in cycle 3,
    // only cycle 1 is named. A change in the pages alone gives an empty report although the texts
    // differ, which the golden test words as a difference in the pages.
    const Case cases[] = {
        {"the same", kFile, ""},
        {"one output for one cycle", with(kFile, "0002 p1 00000002  10", "0002 p1 00000002  11"),
         "after cycle 2: m01 plus page 1 column 14 row 1 put out 11, the file has 10"},
        {"two outputs", with(kFile, "0003 p1 00000003  10 3C", "0003 p1 00000003  00 00"),
         "after cycle 3: m01 plus page 1 column 14 row 1 put out 00, the file has 10; "
         "m02 noteo page 1 column 18 row 1 put out 00, the file has 3C"},
        {"the page on show", with(kFile, "0002 p1 00000002", "0002 p2 00000002"),
         "after cycle 2: the page on show is p2 00000002, the file has p1 00000002"},
        {"the MIDI before a later output",
         with(with(kFile, "0001 B: F8", "0001 B: FC"), "0003 p1 00000003  10", "0003 p1 00000003  11"),
         "after cycle 1: the card sent other MIDI"},
        {"a continuation line", with(kFile, "        7F 00", "        7F 01"),
         "after cycle 3: the card sent other MIDI"},
        {"a run that stops early", with(kFile, "0003 p1 00000003  10 3C\n", ""),
         "after cycle 3: the run made no row"},
        {"a module placed elsewhere", with(kFile, "m02 noteo page 1 column 18", "m02 noteo page 1 column 22"),
         "the modules differ: the run has m02 noteo page 1 column 22 row 1, the file m02 noteo page 1 column "
         "18 row 1"},
        {"the pages alone", with(kFile, "stands on a page", "stands on a PAGE"), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(first_difference(kFile, c.run), c.report) << c.what;
}

TEST(GoldenCompare, TheLineDiffGivesEachLineItsHeading) {
    const std::string run = with(kFile, "0002 p1 00000002  10", "0002 p1 00000002  11");
    EXPECT_EQ(line_diff(kFile, run),
              "line 14 (cycles: cycle, page on show and a digest of it, then the output of every module)\n"
              "  - 0002 p1 00000002  10 3C\n"
              "  + 0002 p1 00000002  11 3C\n");
}

}  // namespace
}  // namespace zun::test
