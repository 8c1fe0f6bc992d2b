// Locating the ConfigBlock area in ELF64 and MZ program files. Every field is read
// little-endian from bytes fetched with bounds checked against the file size first, so a
// damaged file gives an error text and never a read outside it.

#include "shared/config_file.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace zun {
namespace {

// ELF64 header and section header fields used here.
constexpr size_t kElfHeaderSize = 64;
constexpr size_t kElfClass = 4, kElfData = 5;
constexpr uint8_t kElfClass64 = 2, kElfDataLittle = 1;
constexpr size_t kElfShoff = 0x28, kElfShentsize = 0x3A, kElfShnum = 0x3C, kElfShstrndx = 0x3E;
constexpr uint16_t kSectionHeaderSize = 64;
constexpr size_t kShName = 0x00, kShType = 0x04, kShOffset = 0x18, kShSize = 0x20;
constexpr uint32_t kShtStrtab = 3, kShtNobits = 8;

// MZ header: the size of the header in paragraphs sits at 08h; the fixed part is 1Ch bytes.
constexpr size_t kMzFixedHeader = 0x1C;
constexpr size_t kMzHeaderParagraphs = 0x08;

// Starts at the highest byte and shifts it upwards, so bytes 30h 03h with width 2 give 0330h.
// Nothing is checked here: the caller must already hold off + width bytes in b.
uint64_t le(std::span<const uint8_t> b, size_t off, size_t width) {
    uint64_t v = 0;
    for (size_t i = width; i-- > 0;) v = (v << 8) | b[off + i];
    return v;
}

// Digits come out lowest first and go in front of the text. The loop runs at least once, so 0
// gives "0h" and 512 gives "200h".
std::string hex(uint64_t v) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    do {
        s.insert(s.begin(), digits[v & 15]);
        v >>= 4;
    } while (v != 0);
    return s + "h";
}

// A file seen through its reader; fetch fails rather than read past the end.
class Bytes {
public:
    Bytes(uint64_t size, const FileReader& read) : size_(size), read_(read) {}
    uint64_t size() const { return size_; }
    // Compares count with what is left after off instead of adding the two, because a damaged
    // 64-bit offset could wrap the sum back into range. In a file of 1000 bytes, offset 900 takes
    // a count of 100 but not 101.
    bool inside(uint64_t off, uint64_t count) const { return off <= size_ && count <= size_ - off; }
    bool fetch(uint64_t off, size_t count, std::vector<uint8_t>& out) const {
        // The buffer gets its full size even on failure, so callers must go by the result. A short
        // read counts as failure too.
        out.assign(count, 0);
        return inside(off, count) && read_(off, out) == count;
    }

private:
    uint64_t size_;
    const FileReader& read_;
};

ConfigArea fail(std::string text) { return {0, std::move(text)}; }

struct Section {
    uint32_t name = 0;
    uint32_t type = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
};

// Makes no check of index: find_in_elf first fetches shnum whole headers and passes only indexes
// below shnum.
Section section_at(std::span<const uint8_t> table, size_t index) {
    size_t base = index * kSectionHeaderSize;
    return {uint32_t(le(table, base + kShName, 4)), uint32_t(le(table, base + kShType, 4)),
            le(table, base + kShOffset, 8), le(table, base + kShSize, 8)};
}

// Whether the name at `name` in the string table is exactly ".zuncfg".
bool is_config_section(const Bytes& file, const Section& strtab, uint32_t name) {
    constexpr size_t len = sizeof kConfigSectionName;  // with its NUL
    // The first test keeps the subtraction from wrapping. A name with fewer than 8 bytes left in
    // the table cannot match and is passed over, not reported.
    if (name >= strtab.size || strtab.size - name < len) return false;
    std::vector<uint8_t> text;
    return file.fetch(strtab.offset + name, len, text) &&
           std::memcmp(text.data(), kConfigSectionName, len) == 0;
}

// Needs all 64 header bytes, which find_config_area makes sure of. The name table has to be
// validated before the search, since each section is recognised through it.
ConfigArea find_in_elf(const Bytes& file, std::span<const uint8_t> header) {
    if (header[kElfClass] != kElfClass64 || header[kElfData] != kElfDataLittle)
        return fail("not a 64-bit little-endian ELF file");
    uint64_t shoff = le(header, kElfShoff, 8);
    uint16_t shentsize = uint16_t(le(header, kElfShentsize, 2));
    uint16_t shnum = uint16_t(le(header, kElfShnum, 2));
    uint16_t shstrndx = uint16_t(le(header, kElfShstrndx, 2));
    if (shnum == 0 || shoff == 0) return fail("ELF file has no section headers");
    // section_at steps in fixed strides of 64, so with another entry size it would take fields
    // from the wrong places.
    if (shentsize != kSectionHeaderSize)
        return fail("ELF section header size is " + std::to_string(shentsize) + ", not 64");
    std::vector<uint8_t> table;
    if (!file.fetch(shoff, size_t(shnum) * kSectionHeaderSize, table))
        return fail("ELF section headers lie outside the file");
    if (shstrndx >= shnum) return fail("ELF section name table index is out of range");
    Section strtab = section_at(table, shstrndx);
    if (strtab.type != kShtStrtab) return fail("ELF section name table is not a string table");
    if (!file.inside(strtab.offset, strtab.size)) return fail("ELF section name table lies outside the file");

    int found = -1;
    for (size_t i = 0; i < shnum; ++i) {
        if (!is_config_section(file, strtab, section_at(table, i).name)) continue;
        // The scan goes on after a match because, with two candidates, a later write might change
        // the wrong one.
        if (found >= 0) return fail("more than one .zuncfg section");
        found = int(i);
    }
    if (found < 0) return fail("no .zuncfg section");
    Section cfg = section_at(table, size_t(found));
    // Such a section has an offset and a size in its header but occupies no file space, so the
    // offset would lead to unrelated bytes.
    if (cfg.type == kShtNobits) return fail(".zuncfg section has no bytes in the file");
    if (cfg.size != kConfigBlockSize)
        return fail(".zuncfg section is " + std::to_string(cfg.size) + " bytes, not 256");
    if (!file.inside(cfg.offset, kConfigBlockSize)) return fail(".zuncfg section lies outside the file");
    return {cfg.offset, {}};
}

ConfigArea find_in_mz(const Bytes& file, std::span<const uint8_t> header) {
    uint16_t paragraphs = uint16_t(le(header, kMzHeaderParagraphs, 2));
    // A paragraph is 16 bytes, so 20h paragraphs give offset 512. Two paragraphs are the least
    // that pass the next test: one gives 16, below the 28 bytes of the fixed part.
    uint64_t offset = uint64_t(paragraphs) * 16;
    // A smaller header would put the area over the header's own fields.
    if (offset < kMzFixedHeader)
        return fail("MZ header size of " + std::to_string(paragraphs) + " paragraphs is too small");
    if (!file.inside(offset, kConfigBlockSize))
        return fail("configuration area at offset " + hex(offset) + " lies outside the file");
    return {offset, {}};
}

}  // namespace

ConfigArea find_config_area(uint64_t file_size, const FileReader& read) {
    Bytes file{file_size, read};
    if (file_size == 0) return fail("file is empty");
    std::vector<uint8_t> header;
    // A file shorter than 64 bytes is fetched whole, and the size tests below then tell a
    // truncated program file from some other file.
    if (!file.fetch(0, size_t(std::min<uint64_t>(file_size, kElfHeaderSize)), header))
        return fail("file could not be read");
    std::span<const uint8_t> h{header};
    if (h.size() >= 4 && h[0] == 0x7F && h[1] == 'E' && h[2] == 'L' && h[3] == 'F') {
        if (h.size() < kElfHeaderSize) return fail("ELF header is truncated");
        return find_in_elf(file, h);
    }
    if (h.size() >= 2 && h[0] == 'M' && h[1] == 'Z') {
        if (h.size() < kMzFixedHeader) return fail("MZ header is truncated");
        return find_in_mz(file, h);
    }
    return fail("not a program file (neither ELF nor MZ)");
}

ConfigArea find_config_area(std::span<const uint8_t> file) {
    FileReader read = [file](uint64_t off, std::span<uint8_t> out) -> size_t {
        if (off >= file.size()) return 0;
        size_t n = std::min<size_t>(out.size(), file.size() - off);
        std::memcpy(out.data(), file.data() + off, n);
        return n;
    };
    return find_config_area(file.size(), read);
}

ConfigRead read_config_area(std::span<const uint8_t> file) {
    ConfigArea area = find_config_area(file);
    ConfigRead r;
    r.offset = area.offset;
    r.error = area.error;
    // The search has already checked that the 256 bytes lie in the file, so the copy needs no
    // test. On an error the image stays all zeros.
    if (area.ok()) std::memcpy(r.image.data(), file.data() + area.offset, kConfigBlockSize);
    return r;
}

}  // namespace zun
