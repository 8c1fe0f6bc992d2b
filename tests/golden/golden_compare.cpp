/*
 * Explains in words how a run's golden text differs from the kept file. first_difference parses
 * both texts into a CycleRecord each, checks the module lists and then walks the cycles in rising
 * order up to the first that differs in its row or its MIDI. line_diff knows nothing of cycles and
 * sets the raw lines side by side by number, so it also shows differences in sections that parse
 * drops.
 */
#include "golden/golden_compare.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

namespace zun::test {

namespace {

constexpr size_t kNamedAtMost = 8;  // modules named for one cycle
// Index 0 is the cycle, 1 the page and 2 the digest, so field 3 belongs to modules[0] and field 4
// to modules[1].
constexpr size_t kFirstOutput = 3;  // after the cycle, the page on show and its digest

// The parts of a golden text that are kept cycle by cycle.
struct CycleRecord {
    std::vector<std::string> modules;
    std::map<int, std::string> midi;               // a cycle's lines, continuations included
    std::map<int, std::vector<std::string>> rows;  // a cycle's row, split into its fields
};

std::vector<std::string> fields_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string f; in >> f;) out.push_back(f);
    return out;
}

enum class Section { other, midi, modules, cycles };

// The section a heading line starts, if it is one.
std::optional<Section> heading_of(const std::string& line) {
    if (line.starts_with("midi:")) return Section::midi;
    if (line.starts_with("modules:")) return Section::modules;
    if (line.starts_with("cycles:")) return Section::cycles;
    if (line.starts_with("page ")) return Section::other;
    return std::nullopt;
}

// Lines before the first heading and those under a page heading are dropped. A row, or a MIDI line
// that is no continuation, must begin with its cycle number, as std::stoi throws where it finds
// none; it stops at the first character that is no digit, so "0012 p1" is filed under 12.
CycleRecord parse(const std::string& text) {
    Section section = Section::other;
    CycleRecord r;
    std::istringstream in(text);
    int midi_cycle = -1;
    for (std::string line; std::getline(in, line);) {
        if (const auto heading = heading_of(line)) {
            section = *heading;
            continue;
        }
        if (line.empty()) continue;
        switch (section) {
        case Section::modules: r.modules.push_back(line); break;
        case Section::cycles: r.rows[std::stoi(line)] = fields_of(line); break;
        case Section::midi:
            if (line[0] != ' ') midi_cycle = std::stoi(line);
            r.midi[midi_cycle] += line + "\n";
            break;
        case Section::other: break;
        }
    }
    return r;
}

std::string module_name(const CycleRecord& r, size_t k) {
    // Past the end of the list the bare number serves, so k = 2 gives "m3"; this keeps lists of
    // different length from comparing equal.
    return k < r.modules.size() ? r.modules[k] : "m" + std::to_string(k + 1);
}

std::string field(const std::vector<std::string>& row, size_t i) {
    return i < row.size() ? row[i] : "nothing";
}

// What differs in the rows of one cycle, module by module.
std::vector<std::string> row_differences(const CycleRecord& e, const std::vector<std::string>& want,
                                         const std::vector<std::string>& got) {
    std::vector<std::string> out;
    if (want.empty() || got.empty()) {
        out.push_back(want.empty() ? "the file has no row" : "the run made no row");
        return out;
    }
    if (field(want, 1) != field(got, 1) || field(want, 2) != field(got, 2))
        out.push_back("the page on show is " + field(got, 1) + " " + field(got, 2) + ", the file has " +
                      field(want, 1) + " " + field(want, 2));
    const size_t outputs = std::max(want.size(), got.size());
    size_t named = 0;
    for (size_t i = kFirstOutput; i < outputs; ++i) {
        if (field(want, i) == field(got, i)) continue;
        // The count goes up after the test: eight modules are named, then the ninth difference
        // adds "and more" and ends the loop.
        if (named++ == kNamedAtMost) {
            out.push_back("and more");
            break;
        }
        out.push_back(module_name(e, i - kFirstOutput) + " put out " + field(got, i) + ", the file has " +
                      field(want, i));
    }
    return out;
}

template <class Map>
void add_keys(std::set<int>& keys, const Map& m) {
    for (const auto& [k, v] : m) keys.insert(k);
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
    return out;
}

}  // namespace

std::string first_difference(const std::string& expected, const std::string& actual) {
    const CycleRecord e = parse(expected), a = parse(actual);
    // Checked before the rows, since a column is named by its place in the list: with different
    // lists the same column would stand for different modules.
    for (size_t k = 0; k < std::max(e.modules.size(), a.modules.size()); ++k)
        if (module_name(e, k) != module_name(a, k))
            return "the modules differ: the run has " + module_name(a, k) + ", the file " + module_name(e, k);
    // Sorted and without duplicates, so the walk below meets the lowest cycle first, even one that
    // only one of the texts has.
    std::set<int> cycles;
    add_keys(cycles, e.rows), add_keys(cycles, a.rows), add_keys(cycles, e.midi), add_keys(cycles, a.midi);
    static const std::vector<std::string> kNone;
    for (const int c : cycles) {
        const auto want = e.rows.find(c), got = a.rows.find(c);
        const std::vector<std::string>& w = want == e.rows.end() ? kNone : want->second;
        const std::vector<std::string>& g = got == a.rows.end() ? kNone : got->second;
        std::vector<std::string> what;
        if (w != g) what = row_differences(e, w, g);
        const auto midi_of = [c](const CycleRecord& r) { return r.midi.contains(c) ? r.midi.at(c) : ""; };
        if (midi_of(e) != midi_of(a)) what.push_back("the card sent other MIDI");
        if (!what.empty()) return "after cycle " + std::to_string(c) + ": " + joined(what);
    }
    return "";
}

std::string line_diff(const std::string& expected, const std::string& actual, int limit) {
    std::istringstream a(expected), b(actual);
    std::string la, lb, heading, out;
    for (int n = 1, shown = 0; shown < limit; ++n) {
        // Both texts are read before the test, so they stay in step; once one has ended, its line
        // variable no longer holds a new line, hence the checks of more_a and more_b.
        const bool more_a = bool(std::getline(a, la));
        const bool more_b = bool(std::getline(b, lb));
        if (!more_a && !more_b) break;
        // Taken before equal lines are skipped, so a difference far below is still shown under its
        // section's heading.
        if (more_a && (la.starts_with("page ") || la.starts_with("midi:") || la.starts_with("modules:") ||
                       la.starts_with("cycles:")))
            heading = la;
        if (more_a && more_b && la == lb) continue;
        out += "line " + std::to_string(n) + " (" + heading + ")\n  - " + (more_a ? la : "(none)") +
               "\n  + " + (more_b ? lb : "(none)") + "\n";
        ++shown;
    }
    return out;
}

}  // namespace zun::test
