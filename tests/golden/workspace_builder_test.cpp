// The builder's promise to the recipes: what they set or wire right after `add` is what the
// work space plays, because a module's first run, which stores its defaults, is over by then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden/golden_program.h"
#include "golden/workspace_builder.h"
#include "main/program_start.h"
#include "modules/module_types.h"
#include "shared/data_layout.h"
#include "support/temp_dir.h"

namespace zun::test {
namespace {

constexpr uint8_t kKlock = 0x0D, kNoteo = 0x99, kNoteo2 = 0x93;
constexpr uint16_t kChannelWord = 1, kMuteWord = 2;
constexpr uint8_t kFirstRunDone = 0x01;

struct StartedProgram {
    StartedProgram() : gp(dir.path().string()) { start_program(gp.program, "builder"); }
    TempDir dir;
    GoldenProgram gp;
    WorkspaceBuilder builder{gp};
};

// Both note outputs set their channel and mute inputs from their instance on the first run.
TEST(WorkspaceBuilder, ASetOrAWiringRightAfterAddOutlastsTheFirstRun) {
    StartedProgram s;
    WorkspaceBuilder& b = s.builder;
    const ModuleRecord pulse = b.add(kKlock);
    for (const uint8_t code : {kNoteo, kNoteo2}) {
        SCOPED_TRACE(std::to_string(code));
        const ModuleRecord voice = b.add(code);
        b.set(voice, kChannelWord, 5);
        b.wire(pulse, voice, kMuteWord);
        b.play_for(3);
        EXPECT_EQ(voice.word(kChannelWord), constant_cell(5));
        EXPECT_EQ(voice.word(kMuteWord), pulse.output_address());
    }
}

// A type whose first run came later than the cycle that `add` lets run would set its
// first-run bit afterwards.
TEST(WorkspaceBuilder, EveryTypesFirstRunIsOverWhenAddReturns) {
    constexpr size_t kTypesPerProgram = 30;  // well within the seven work pages
    const auto types = module_types();
    for (size_t from = 0; from < types.size(); from += kTypesPerProgram) {
        StartedProgram s;
        std::vector<std::pair<ModuleRecord, uint8_t>> placed;
        for (size_t i = from; i < types.size() && i < from + kTypesPerProgram; ++i) {
            const ModuleRecord rec = s.builder.add(types[i].code);
            placed.emplace_back(rec, uint8_t(rec.flags() & kFirstRunDone));
        }
        s.builder.play_for(3);
        for (const auto& [rec, after_add] : placed)
            EXPECT_EQ(rec.flags() & kFirstRunDone, after_add)
                << module_type(int((rec.descriptor() - type_descriptor(0)) / kTypeDescriptorSize))->name;
    }
}

}  // namespace
}  // namespace zun::test
