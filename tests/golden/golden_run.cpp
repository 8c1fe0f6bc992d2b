#include "golden/golden_run.h"

#include <iterator>
#include <stdexcept>

#include "golden/cycle_log.h"
#include "golden/golden_program.h"
#include "golden/golden_text.h"
#include "main/program_start.h"
#include "modules/module_types.h"
#include "shared/data_layout.h"
#include "shared/workspace_records.h"
#include "support/temp_dir.h"
#include "workspace/workspace_files.h"

namespace zun::test {

namespace {

constexpr uint8_t kPages = 8;

std::string all_pages(Program& p) {
    std::string out;
    for (uint8_t n = 0; n < kPages; ++n) out += page_text(p, n);
    return out;
}

// Into the card's input socket, which the card takes at the next poll point and hands to the
// layer's interrupt handler byte by byte.
void feed_midi_input(CardSockets& card, const GoldenRecipe& recipe, int cycle) {
    for (const MidiInput& in : recipe.midi_in)
        if (in.cycle == cycle) card.incoming.insert(card.incoming.end(), in.bytes.begin(), in.bytes.end());
}

// The recipe's clicks, one step after each pass: the pointer moves to the cell, the button
// goes down, then up. The passes are the run's own, so every cycle is still seen.
class ScriptedClicks {
public:
    ScriptedClicks(GoldenProgram& gp, const std::vector<Click>& clicks) : gp_(gp), clicks_(clicks) {}

    void after_pass(int cycles) {
        if (next_ == clicks_.size() || clicks_[next_].cycle > cycles) return;
        const Click& c = clicks_[next_];
        constexpr uint8_t kButtons[] = {0, 1, 0};
        gp_.mouse.host_mouse(uint8_t(c.column), uint8_t(c.row), kButtons[step_]);
        gp_.program.machine.poll();
        if (++step_ == std::size(kButtons)) {
            step_ = 0;
            ++next_;
        }
    }

private:
    GoldenProgram& gp_;
    const std::vector<Click>& clicks_;
    size_t next_ = 0;
    size_t step_ = 0;
};

void load_fixture(GoldenProgram& gp, const TempDir& dir, const std::filesystem::path& fixture) {
    // The program's DOS starts in this directory, so the fixture is copied in under a name it can
    // open.
    write_file(dir / "LOADED.ZPF", read_file(fixture));
    if (load_workspace(gp.program, "LOADED.ZPF") != LoadResult::loaded)
        throw std::runtime_error("cannot load " + fixture.string());
}

}  // namespace

std::string fixture_file_name(const GoldenRecipe& recipe) {
    std::string name = recipe.name;
    // Only ASCII a to z change, whatever the locale; digits and signs stay.
    for (char& c : name) c = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return name + ".ZPF";
}

std::vector<uint8_t> build_fixture(const GoldenRecipe& recipe) {
    const TempDir dir;
    GoldenProgram gp(dir.path().string());
    start_program(gp.program, recipe.name);  // no such file yet: an empty work space of that name
    WorkspaceBuilder builder(gp);
    // The musician switches every voice on while nothing else switches them (a domute does,
    // and so does a move of the autoprogrammer index), builds, and lets it play a moment:
    // the switches settle into the autoprogrammer, which the first cycles after a load take
    // them from.
    builder.unmute_all();
    recipe.build(builder);
    builder.play_for(8);
    builder.save(fixture_file_name(recipe));
    return read_file(dir / fixture_file_name(recipe));
}

std::string loaded_pages(const std::filesystem::path& fixture) {
    const TempDir dir;
    GoldenProgram gp(dir.path().string());
    load_fixture(gp, dir, fixture);
    return all_pages(gp.program);
}

std::set<int> placed_types(const std::filesystem::path& fixture) {
    const TempDir dir;
    GoldenProgram gp(dir.path().string());
    load_fixture(gp, dir, fixture);
    std::set<int> placed;
    // Entries count from 1. A nonzero first instance is enough to call a type placed.
    for (int entry = 1; entry <= kModuleTypeCount; ++entry)
        if (TypeDescriptor(gp.program.ds, type_descriptor(uint16_t(entry))).instance(0) != 0)
            placed.insert(entry);
    return placed;
}

std::string golden_run(const GoldenRecipe& recipe, const std::vector<uint8_t>& file) {
    const TempDir dir;
    write_file(dir / fixture_file_name(recipe), file);
    GoldenProgram gp(dir.path().string());
    Program& p = gp.program;
    start_program(p, recipe.name);
    MidiLog midi;
    CycleLog cycles(p);
    ScriptedClicks clicks(gp, recipe.clicks);
    int fed = 0;
    int seen = 0;
    const auto after_pass = [&](int ran) {
        midi.take(gp.sockets, ran);
        if (ran > seen) cycles.take(p, ran);
        seen = ran;
        // Input for cycle c arrives before the pass that runs it.
        for (; fed <= ran; ++fed) feed_midi_input(gp.sockets, recipe, fed + 1);
        clicks.after_pass(ran);
    };
    after_pass(0);
    play(gp, recipe.cycles, after_pass);
    hide_host_facts(p);
    return "work space " + std::string(recipe.name) + ", " + std::to_string(recipe.cycles) + " cycles\n" +
           all_pages(p) + "midi: cycle, card output, bytes\n" + midi.text() + cycles.text();
}

}  // namespace zun::test
