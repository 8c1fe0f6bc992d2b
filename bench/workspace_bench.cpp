// Saving and loading the largest work space that loads: every memory and page without two
// equal neighbouring words, so that only the type state packs. Files go through the
// tests' in-memory DOS, so the figures are the work space's own cost, not the disk's.

#include <benchmark/benchmark.h>

#include "shared/sticky_note_memory.h"
#include "workspace/workspace_builders.h"
#include "workspace/workspace_files.h"
#include "workspace/workspace_fixture.h"

namespace {

void build_largest(zun::test::WorkspaceProgram& w) {
    zun::test::build_small_workspace(w.program);
    zun::test::fill_incompressible(w.program);
    zun::write_sticky_note_table(w.program.machine.memory());
}

void BM_SaveLargestWorkspace(benchmark::State& state) {
    zun::test::WorkspaceProgram w;
    build_largest(w);
    for (auto _ : state)
        if (!zun::save_workspace(w.program, "BIG.ZPF")) state.SkipWithError("save failed");
    state.counters["file_bytes"] = double(w.dos.file("BIG.ZPF").size());
}
BENCHMARK(BM_SaveLargestWorkspace)->Unit(benchmark::kMillisecond);

void BM_LoadLargestWorkspace(benchmark::State& state) {
    zun::test::WorkspaceProgram w;
    build_largest(w);
    if (!zun::save_workspace(w.program, "BIG.ZPF")) state.SkipWithError("save failed");
    for (auto _ : state)
        if (zun::load_workspace(w.program, "BIG.ZPF") != zun::LoadResult::loaded)
            state.SkipWithError("load failed");
    state.counters["file_bytes"] = double(w.dos.file("BIG.ZPF").size());
}
BENCHMARK(BM_LoadLargestWorkspace)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
