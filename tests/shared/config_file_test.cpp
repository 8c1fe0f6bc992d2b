/*
 * Checks how the 256-byte settings area is found, read and rewritten inside a program file, either
 * as the .zuncfg section of an ELF file or right behind the header of an MZ file. The tests build
 * tiny valid files in memory with a known pattern in the area, then damage one property at a time
 * and look for the matching error text. One test replaces the file by a reader callback that stops
 * early. The last ones go through real files in a temporary directory, where a write may change
 * the area alone and a refused file must stay as it was.
 */
#include "shared/config_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace zun {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes v with its low byte first: value 3Eh with width 2 becomes 3Eh, 00h. It does not grow the
// vector, so off + width must already lie within it.
void put(Bytes& b, size_t off, uint64_t v, size_t width) {
    for (size_t i = 0; i < width; ++i) b[off + i] = uint8_t(v >> (8 * i));
}

// Because 7 is odd, the 256 bytes are all different modulo 256 (03h, 0Ah, 11h and so on), so an
// area read from a slightly wrong offset cannot match.
ConfigImage pattern_image() {
    ConfigImage img{};
    for (size_t i = 0; i < img.size(); ++i) img[i] = uint8_t(i * 7 + 3);
    return img;
}

// A minimal ELF64 file: header, the 256 bytes at 40h, the name table, three section headers
// (null, .zuncfg, .shstrtab).
constexpr size_t kElfData = 0x40;
// Directly behind the area: 40h + 100h.
constexpr size_t kStrtab = 0x140;
constexpr char kNames[] = "\0.shstrtab\0.zuncfg";  // .shstrtab at 1, .zuncfg at 11
constexpr size_t kStrtabSize = sizeof kNames;      // 19, the final NUL included
// The name table ends at 153h; the headers start at the next multiple of 8.
constexpr size_t kShdrs = 0x158;
constexpr size_t kElfSize = kShdrs + 3 * 64;
// File position of a field in section header i. For example, shdr(1, 0x18) is 158h + 40h + 18h =
// 1B0h, the file offset of .zuncfg.
constexpr size_t shdr(size_t i, size_t field) { return kShdrs + 64 * i + field; }

// Everything not set here stays zero, which also makes section header 0 the null section that ELF
// requires. The damage cases overwrite single fields of this file, so it has to be valid as built.
Bytes make_elf() {
    Bytes b(kElfSize, 0);
    const uint8_t ident[] = {0x7F, 'E', 'L', 'F', 2, 1, 1};
    std::memcpy(b.data(), ident, sizeof ident);
    put(b, 0x10, 2, 2);       // e_type
    put(b, 0x12, 0x3E, 2);    // e_machine
    put(b, 0x28, kShdrs, 8);  // e_shoff
    put(b, 0x34, 64, 2);      // e_ehsize
    put(b, 0x3A, 64, 2);      // e_shentsize
    put(b, 0x3C, 3, 2);       // e_shnum
    put(b, 0x3E, 2, 2);       // e_shstrndx
    ConfigImage img = pattern_image();
    std::memcpy(b.data() + kElfData, img.data(), img.size());
    std::memcpy(b.data() + kStrtab, kNames, kStrtabSize);
    // A section's name is an offset into the name table, here 11 for .zuncfg.
    put(b, shdr(1, 0x00), 11, 4);
    put(b, shdr(1, 0x04), 1, 4);  // SHT_PROGBITS
    put(b, shdr(1, 0x08), 3, 8);  // SHF_WRITE | SHF_ALLOC
    put(b, shdr(1, 0x18), kElfData, 8);
    put(b, shdr(1, 0x20), 256, 8);
    put(b, shdr(2, 0x00), 1, 4);
    put(b, shdr(2, 0x04), 3, 4);  // SHT_STRTAB
    put(b, shdr(2, 0x18), kStrtab, 8);
    put(b, shdr(2, 0x20), kStrtabSize, 8);
    return b;
}

// The size must be at least 1Ch, because the header bytes are written without a check. The 90h
// filler makes bytes outside the area easy to tell from a zeroed header.
Bytes make_mz(uint16_t paragraphs, size_t size) {
    Bytes b(size, 0x90);
    b[0] = 'M';
    b[1] = 'Z';
    // MZ stores its length as the bytes in the last 512-byte page and the number of pages, rounded
    // up. A size of 900h gives 256 and 5.
    put(b, 0x02, size % 512, 2);
    put(b, 0x04, (size + 511) / 512, 2);
    put(b, 0x08, paragraphs, 2);
    for (size_t i = 0x0A; i < 0x1C; ++i) b[i] = 0;
    // With 0 or 1 paragraphs the header size would point into the header itself, so the pattern is
    // moved behind its 28 bytes and the fields stay intact.
    size_t area = std::max<size_t>(size_t(paragraphs) * 16, 0x1C);
    ConfigImage img = pattern_image();
    // Stops at the end of the file, which lets the damage cases ask for a file too short to hold
    // the area.
    for (size_t i = 0; i < img.size() && area + i < size; ++i) b[area + i] = img[i];
    return b;
}

TEST(ConfigFileFind, ElfSectionGivesItsOffsetAndBytes) {
    ConfigRead r = read_config_area(make_elf());
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.offset, kElfData);
    EXPECT_EQ(r.image, pattern_image());
}

TEST(ConfigFileFind, MzAreaLiesBehindTheHeader) {
    // The header size counts 16-byte paragraphs, so 22h paragraphs put the area at 220h.
    for (auto [paragraphs, offset] : {std::pair{0x22, 0x220}, std::pair{0x19, 0x190}}) {
        ConfigRead r = read_config_area(make_mz(uint16_t(paragraphs), 0x1000));
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.offset, uint64_t(offset));
        EXPECT_EQ(r.image, pattern_image());
    }
    // The area may end exactly at the end of the file.
    EXPECT_TRUE(find_config_area(make_mz(0x19, 0x190 + 256)).ok());
}

// The file is built by a function, so each case starts from its own new copy.
struct Damage {
    const char* what;
    std::function<Bytes()> make;
    const char* error;  // a part of the expected text
};

// Applies one change to an otherwise valid file, so the error can only come from that change.
Bytes elf_with(const std::function<void(Bytes&)>& change) {
    Bytes b = make_elf();
    change(b);
    return b;
}

// Takes the vector by value, so the caller's bytes keep their length.
Bytes cut(Bytes b, size_t size) {
    b.resize(size);
    return b;
}

// Several cases sit right at a limit. A section at kElfSize - 255 ends one byte past the file. The
// wrapping offsets test the arithmetic: 2^64 - 101 plus 256 overflows to 155, which would look
// like a position inside the file if the sum were simply compared with the size.
TEST(ConfigFileFind, DamagedAndForeignFilesGiveAClearError) {
    // clang-format off
    const Damage cases[] = {
        {"empty file", [] { return Bytes{}; }, "file is empty"},
        {"text file", [] { return Bytes{'#', '!', '/', 'b', 'i', 'n', '\n'}; }, "neither ELF nor MZ"},
        {"partial ELF magic", [] { return Bytes{0x7F, 'E', 'L'}; }, "neither ELF nor MZ"},
        {"ELF header cut", [] { return cut(make_elf(), 40); }, "ELF header is truncated"},
        {"32-bit ELF", [] { return elf_with([](Bytes& b) { b[4] = 1; }); }, "64-bit little-endian"},
        {"big-endian ELF", [] { return elf_with([](Bytes& b) { b[5] = 2; }); }, "64-bit little-endian"},
        {"no section headers", [] { return elf_with([](Bytes& b) { put(b, 0x3C, 0, 2); }); },
         "no section headers"},
        {"odd header size", [] { return elf_with([](Bytes& b) { put(b, 0x3A, 40, 2); }); },
         "header size is 40"},
        {"headers past the end", [] { return elf_with([](Bytes& b) { put(b, 0x28, kElfSize, 8); }); },
         "section headers lie outside"},
        {"headers offset wraps", [] { return elf_with([](Bytes& b) { put(b, 0x28, ~0ull - 8, 8); }); },
         "section headers lie outside"},
        {"headers cut", [] { return cut(make_elf(), kElfSize - 1); }, "section headers lie outside"},
        {"name table index", [] { return elf_with([](Bytes& b) { put(b, 0x3E, 3, 2); }); },
         "index is out of range"},
        {"name table type", [] { return elf_with([](Bytes& b) { put(b, shdr(2, 4), 1, 4); }); },
         "not a string table"},
        {"name table past the end",
         [] { return elf_with([](Bytes& b) { put(b, shdr(2, 0x18), kElfSize - 4, 8); }); },
         "name table lies outside"},
        {"name table too long",
         [] { return elf_with([](Bytes& b) { put(b, shdr(2, 0x20), ~0ull, 8); }); },
         "name table lies outside"},
        {"section missing", [] { return elf_with([](Bytes& b) { b[kStrtab + 17] = 'h'; }); },
         "no .zuncfg section"},
        {"longer name", [] { return elf_with([](Bytes& b) { b[kStrtab + 18] = 'x'; }); },
         "no .zuncfg section"},
        {"name without its NUL",
         [] { return elf_with([](Bytes& b) { put(b, shdr(2, 0x20), kStrtabSize - 1, 8); }); },
         "no .zuncfg section"},
        {"name offset past the table",
         [] { return elf_with([](Bytes& b) { put(b, shdr(1, 0), 0xFFFFFFF0, 4); }); },
         "no .zuncfg section"},
        {"two sections", [] { return elf_with([](Bytes& b) { put(b, shdr(0, 0), 11, 4); }); },
         "more than one"},
        {"NOBITS section", [] { return elf_with([](Bytes& b) { put(b, shdr(1, 4), 8, 4); }); },
         "no bytes in the file"},
        {"short section", [] { return elf_with([](Bytes& b) { put(b, shdr(1, 0x20), 255, 8); }); },
         "255 bytes, not 256"},
        {"long section", [] { return elf_with([](Bytes& b) { put(b, shdr(1, 0x20), 512, 8); }); },
         "512 bytes, not 256"},
        {"section past the end",
         [] { return elf_with([](Bytes& b) { put(b, shdr(1, 0x18), kElfSize - 255, 8); }); },
         "section lies outside"},
        {"section offset wraps",
         [] { return elf_with([](Bytes& b) { put(b, shdr(1, 0x18), ~0ull - 100, 8); }); },
         "section lies outside"},
        {"MZ header cut", [] { return cut(make_mz(0x19, 0x400), 0x1B); }, "MZ header is truncated"},
        {"MZ without header", [] { return make_mz(0, 0x400); }, "0 paragraphs is too small"},
        {"MZ header of one paragraph", [] { return make_mz(1, 0x400); }, "too small"},
        {"MZ area cut", [] { return make_mz(0x22, 0x220 + 255); }, "220h lies outside the file"},
        {"MZ header past the end", [] { return make_mz(0xFFFF, 0x400); }, "FFFF0h lies outside"},
    };
    // clang-format on
    for (const Damage& c : cases) {
        Bytes file = c.make();
        ConfigArea area = find_config_area(file);
        EXPECT_FALSE(area.ok()) << c.what;
        EXPECT_NE(area.error.find(c.error), std::string::npos) << c.what << ": " << area.error;
        // Reading has to fail on whatever finding refuses.
        ConfigRead r = read_config_area(file);
        EXPECT_FALSE(r.ok()) << c.what;
    }
}

// The size passed in is the full 536 bytes, so the range checks have nothing to object to; only
// the count returned by the reader reveals that the section headers never arrived.
TEST(ConfigFileFind, AReaderThatDeliversLessThanTheSizeIsAnError) {
    Bytes file = make_elf();
    // The file claims its full size but the reader stops short of the section headers.
    FileReader read = [&file](uint64_t off, std::span<uint8_t> out) -> size_t {
        size_t end = kShdrs;
        // Comes before the subtraction below, which would wrap for an offset past the end.
        if (off >= end) return 0;
        size_t n = std::min<size_t>(out.size(), end - off);
        std::memcpy(out.data(), file.data() + off, n);
        return n;
    };
    ConfigArea area = find_config_area(file.size(), read);
    EXPECT_FALSE(area.ok());
}

TEST(ConfigFileDisk, WriteRewritesOnlyTheAreaThenReadsBack) {
    test::TempDir dir;
    // The shipped block differs from the pattern already in the file, so reading it back proves
    // that the write took place.
    ConfigImage img = shipped_config_block(Build::key);
    for (const Bytes& original : {make_elf(), make_mz(0x22, 0x900)}) {
        auto path = dir / "ZUN.EXE";
        test::write_file(path, original);
        ASSERT_EQ(write_config_file(path, img), "");
        ConfigRead r = read_config_file(path);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.image, img);

        Bytes now = test::read_file(path);
        // Stops the test on a size change, before the loop indexes both vectors together.
        ASSERT_EQ(now.size(), original.size());
        for (size_t i = 0; i < now.size(); ++i) {
            if (i < r.offset || i >= r.offset + 256) {
                ASSERT_EQ(now[i], original[i]) << i;
            }
        }
    }
}

TEST(ConfigFileDisk, RefusedFilesAreLeftUntouched) {
    test::TempDir dir;
    auto path = dir / "ZUN.EXE";
    // The area would run from 220h to 320h, but the file ends at 300h.
    Bytes damaged = make_mz(0x22, 0x300);
    test::write_file(path, damaged);
    std::string error = write_config_file(path, shipped_config_block(Build::mpu));
    EXPECT_NE(error.find("ZUN.EXE"), std::string::npos) << error;
    EXPECT_NE(error.find("outside the file"), std::string::npos) << error;
    EXPECT_EQ(test::read_file(path), damaged);

    // Neither a path that does not exist nor a directory can be read or written, and the read
    // error must name the path.
    for (const auto& p : {dir / "missing.exe", dir.path()}) {
        ConfigRead r = read_config_file(p);
        EXPECT_FALSE(r.ok()) << p;
        EXPECT_NE(r.error.find(p.string()), std::string::npos) << r.error;
        EXPECT_NE(write_config_file(p, shipped_config_block(Build::mpu)), "") << p;
    }
    // The failed write must not have created the file.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.exe"));
}

}  // namespace
}  // namespace zun
