// libFuzzer target: any bytes as a work-space file. A load never reads or writes out of
// bounds, and a file that loads saves and loads again to the same bytes.
//
// Given an empty corpus directory, it first puts a small saved work space there to start from.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "workspace/workspace_builders.h"
#include "workspace/workspace_files.h"
#include "workspace/workspace_fixture.h"
#include "workspace/workspace_image.h"

namespace {

void write_seed(const std::filesystem::path& dir) {
    zun::test::WorkspaceProgram w;
    zun::test::build_small_workspace(w.program);
    const std::vector<uint8_t> file = zun::build_workspace_image(w.program).file;
    if (FILE* f = std::fopen((dir / "small.zpf").c_str(), "wb")) {
        std::fwrite(file.data(), 1, file.size(), f);
        std::fclose(f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    for (int i = 1; i < *argc; ++i) {
        const std::filesystem::path dir((*argv)[i]);
        std::error_code ec;
        if ((*argv)[i][0] != '-' && std::filesystem::is_directory(dir, ec) &&
            std::filesystem::is_empty(dir, ec))
            write_seed(dir);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Building a program costs far more than a load, so one serves every input; each load
    // replaces or clears the whole work space anyway.
    static auto* w = new zun::test::WorkspaceProgram();
    w->dos.files.clear();
    w->dos.file("F.ZPF").assign(data, data + size);
    if (zun::load_workspace(w->program, "F.ZPF") != zun::LoadResult::loaded) return 0;
    if (!zun::save_workspace(w->program, "G.ZPF")) std::abort();
    const std::vector<uint8_t> saved = w->dos.file("G.ZPF");
    if (zun::load_workspace(w->program, "G.ZPF") != zun::LoadResult::loaded) std::abort();
    if (!zun::save_workspace(w->program, "H.ZPF") || w->dos.file("H.ZPF") != saved) std::abort();
    return 0;
}
