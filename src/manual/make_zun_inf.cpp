// make_zun_inf OUTPUT SOURCE...: writes the HELP file from the screen sources, in the order
// given. A refused source fails with its file, line and reason, and leaves OUTPUT as it was.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "manual/manual_layout.h"
#include "manual/manual_source.h"

namespace {

using zun::manual::ManualError;

std::optional<std::string> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return s;
}

// Through a temporary file beside it, so that a failed write leaves no half file.
bool write_file(const std::filesystem::path& path, const zun::manual::ManualFile& bytes) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temporary);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) std::filesystem::remove(temporary);
    return !error;
}

int refuse(const ManualError& e) {
    std::cerr << e.where << ": error: " << e.message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: make_zun_inf OUTPUT SOURCE...\n";
        return 2;
    }
    std::vector<zun::manual::ManualScreen> screens;
    for (int i = 2; i < argc; ++i) {
        const std::optional<std::string> source = read_file(argv[i]);
        if (!source) return refuse({argv[i], "cannot be read"});
        auto parsed = zun::manual::parse_screen(argv[i], *source);
        if (const auto* e = std::get_if<ManualError>(&parsed)) return refuse(*e);
        screens.push_back(std::move(std::get<zun::manual::ManualScreen>(parsed)));
    }
    auto built = zun::manual::build_manual(std::move(screens));
    if (const auto* e = std::get_if<ManualError>(&built)) return refuse(*e);
    if (!write_file(argv[1], std::get<zun::manual::ManualFile>(built)))
        return refuse({argv[1], "cannot be written"});
    return 0;
}
