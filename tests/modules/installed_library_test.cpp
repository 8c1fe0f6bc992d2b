// The module library as installation leaves it, byte for byte: descriptors, TypeTable,
// constants and templates in the data segment, the HelpSegment, the help index and the slot
// names. Work-space files and the editor depend on every one of these bytes, so the checked-in
// picture only changes on purpose: ZUN_REGENERATE_FIXTURES=1 rewrites it, and the new file is
// reviewed like code.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "modules/slot_names.h"
#include "shared/data_layout.h"
#include "support/module_program_fixture.h"
#include "support/regenerate_switch.h"

namespace zun {
namespace {

const std::string kFixture = std::string(ZUN_MODULES_FIXTURES) + "/installed_library.txt";

constexpr uint32_t kDumpLine = 32;
constexpr uint32_t kHashBlock = 256;

std::string hex(uint32_t v, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", digits, v);
    return buf;
}

// Every byte in lines of 32, for the regions a reader wants to see when they differ.
void dump(std::vector<std::string>& out, pc::Segment seg, uint32_t from, uint32_t to) {
    for (uint32_t at = from; at < to; at += kDumpLine) {
        std::string line = hex(at, 4) + " ";
        for (uint32_t i = at; i < to && i < at + kDumpLine; ++i) line += hex(seg.u8(uint16_t(i)), 2);
        out.push_back(line);
    }
}

// FNV-1a per block of 256, so a difference still points at its block.
void hash_blocks(std::vector<std::string>& out, pc::Segment seg, uint32_t from, uint32_t to) {
    for (uint32_t at = from; at < to; at += kHashBlock) {
        uint64_t h = 0xCBF29CE484222325ull;
        for (uint32_t i = at; i < to && i < at + kHashBlock; ++i) {
            h ^= seg.u8(uint16_t(i));
            h *= 0x100000001B3ull;
        }
        out.push_back(hex(at, 4) + " " + hex(uint32_t(h >> 32), 8) + hex(uint32_t(h), 8));
    }
}

std::vector<std::string> installed_picture() {
    test::ModuleProgram p;
    std::vector<std::string> out;
    out.push_back("data " + hex(kTypeDescriptors, 4) + "-" + hex(p.lib.templates_end, 4));
    dump(out, p.program.ds, kTypeDescriptors, p.lib.templates_end);
    out.push_back("help 0000-" + hex(p.lib.help.size, 4));
    hash_blocks(out, p.help, 0, p.lib.help.size);
    for (size_t e = 0; e < p.lib.template_offset.size(); ++e)
        out.push_back("type " + std::to_string(e) + " template " + hex(p.lib.template_offset[e], 4) +
                      " help " + hex(p.lib.help.type_record[e], 4) + " lines " +
                      std::to_string(p.lib.help.type_lines[e]));
    for (size_t t = 0; t < p.lib.help.text_record.size(); ++t)
        out.push_back("text " + std::to_string(t) + " " + hex(p.lib.help.text_record[t], 4));
    for (int slot = 0; slot < kSlotCount; ++slot)
        out.push_back("slot " + std::to_string(slot) + " " + std::string(slot_name(slot)));
    return out;
}

std::vector<std::string> read_lines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

TEST(InstalledLibrary, IsByteIdenticalToTheCheckedInPicture) {
    const std::vector<std::string> now = installed_picture();
    if (test::regenerate_switch_on("ZUN_REGENERATE_FIXTURES")) {
        std::ofstream out(kFixture);
        out << "# The installed module library; see installed_library_test.cpp.\n";
        for (const std::string& line : now) out << line << '\n';
        GTEST_SKIP() << "rewrote " << kFixture;
    }
    const std::vector<std::string> want = read_lines(kFixture);
    ASSERT_FALSE(want.empty()) << "no picture at " << kFixture;
    int shown = 0;
    for (size_t i = 0; i < std::max(now.size(), want.size()) && shown < 10; ++i) {
        const std::string got = i < now.size() ? now[i] : "(nothing)";
        const std::string exp = i < want.size() ? want[i] : "(nothing)";
        if (got != exp) {
            ADD_FAILURE() << "line " << i << "\n  installed: " << got << "\n  expected:  " << exp;
            ++shown;
        }
    }
    EXPECT_EQ(now.size(), want.size());
}

}  // namespace
}  // namespace zun
