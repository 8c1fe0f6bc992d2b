/*
 * Translates host directories into DOS paths for the PATH value and lays out environment entries
 * in a program's memory. Each directory is converted by spelling and then resolved back through
 * the disk, so an entry appears in the list only if a DOS program would reach the same directory
 * by it.
 */
#include "pc/dos_environment.h"

#include "pc/dos_memory.h"
#include "pc/dos_names.h"

namespace pc {

std::optional<std::string> dos_path_of_host_directory(std::string_view host_directory, const DosDisk& disk) {
    if (host_directory.empty() || host_directory[0] != '/') return std::nullopt;
    std::string dos = "C:";
    size_t start = 1;
    while (start < host_directory.size()) {
        size_t end = host_directory.find('/', start);
        if (end == std::string_view::npos) end = host_directory.size();
        const std::string_view part = host_directory.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        if (!is_plain_dos_name(part)) return std::nullopt;
        dos += '\\' + dos_upper(part);
    }
    if (dos == "C:") dos += '\\';
    const HostPath back = disk.resolve_directory(dos + (dos.back() == '\\' ? "" : "\\"));
    std::string wanted(host_directory);
    while (wanted.size() > 1 && wanted.back() == '/') wanted.pop_back();
    // Upper-casing can lose the way back. If /Bin and /BIN both exist, "C:\BIN" resolves to /BIN,
    // so /Bin has no DOS path and is refused.
    if (back.error || back.directory != wanted) return std::nullopt;
    return dos;
}

std::string dos_path_list(std::string_view host_path, const DosDisk& disk) {
    std::string out;
    size_t start = 0;
    while (start <= host_path.size()) {
        size_t end = host_path.find(':', start);
        if (end == std::string_view::npos) end = host_path.size();
        const std::optional<std::string> dos =
            dos_path_of_host_directory(host_path.substr(start, end - start), disk);
        if (dos) out += (out.empty() ? "" : ";") + *dos;
        start = end + 1;
    }
    return out;
}

void write_environment(Memory& memory, uint16_t segment, uint32_t bytes, std::vector<std::string> entries) {
    auto size_of = [&entries] {
        // Starts at 1 for the empty entry that ends the block. "A=1" and "B=22" need 4 + 5 + 1 =
        // 10 bytes, so with room for 9 the second is dropped.
        uint32_t n = 1;
        for (const std::string& e : entries) n += uint32_t(e.size()) + 1;
        return n;
    };
    while (!entries.empty() && size_of() > bytes) entries.pop_back();
    const Segment s(memory, segment);
    uint16_t at = 0;
    for (const std::string& e : entries) {
        write_asciiz(memory, segment, at, e);
        at = uint16_t(at + e.size() + 1);
    }
    s.set_u8(at, 0);
}

}  // namespace pc
