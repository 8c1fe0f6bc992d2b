/*
 * Holds the module types, their boxes and their installed templates to one another, so that a
 * change to one which the others don't follow fails here. A type is joined to its box by its code,
 * through find_box, and to its template by its entry number, through the library's template
 * offsets. The first four tests compare tables alone; the last two build a ModuleProgram and read
 * the template cells back from its data segment.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "modules/module_families.h"
#include "modules/module_templates.h"
#include "modules/module_types.h"
#include "support/module_program_fixture.h"

namespace zun {
namespace {

// clang-format off
// The page-0 palette, box by box; every type has exactly one entry.
const std::vector<std::string> kPaletteEntries = {
    "pswch", "pswcho", "xpseq", "wseq", "xseq", "yseq", "zseq", "passt", "passq", "bitsp", "bitsq",
    "klock", "clock", "syclk", "muclk", "beta", "mclk", "mclock", "secs",
    "icount", "jcount", "kcount", "lcount", "mcount", "ncount", "ocount",
    "andl", "mask", "orl", "maskl", "maskr", "value", "notl", "negate", "decin",
    "plus", "plusm", "times", "scale", "modulo", "lshift", "rshift", "twopwr",
    "psadde", "psaddf", "psaddg", "psaddh", "sumit", "mixit",
    "noteo", "noteo2", "chanl", "chanz", "patcho", "ctrlo", "sxput", "chans", "progin", "ctrlin",
    "sxget", "sysxo",
    "oseq", "pseq", "puseq", "rythm0", "rythm1", "rythm2", "rythm3", "qseq", "rseq", "sseq", "tseq",
    "change", "union", "fflop", "kclock", "iclock", "nrand",
    "ltimel", "ctimer", "atimer", "stimer", "pushb", "pusha", "pushc",
    "zerop", "equal", "nequal", "great", "lessp", "rangep", "truep", "minusp", "sort",
    "maxf", "minf", "limit", "quant", "mul12", "div12", "apprx", "mod12", "fold",
    "euseq", "delay", "sampl", "sandh", "higher", "lower",
    "pcouta", "pcoutb", "pcoutc", "pcoutd", "pcoute", "pcoutf", "pcoutg", "pcouth", "pcoutw",
    "pcoutx", "pcouty", "pcoutz",
    "rand", "rrand", "xran4", "xran8", "randp", "ddithr", "dithzr", "dither", "odds", "oddz",
    "ratiz", "randc",
    "variz", "variy", "slew", "variv", "varix", "xslew", "envm", "envm", "filter",
    "domute", "plusn", "lastv", "gout", "compar", "delta", "deltat", "slope",
    "emeter", "imeter", "gatel", "decim", "noter", "ascis", "stikya", "stikyb", "stikyc",
    "alpha", "stopo", "bopo", "tstmob", "xkbd", "mpuins", "mapo",
    "xcall", "rcall", "outpb", "inptb", "@@peek", "poke",
    "cgen", "cmak", "cstor", "cplay", "cplai", "bassd", "rwalk", "trand", "ratio",
};
// clang-format on

// The frame 07h (with attribute 04h) marks the MIDI note and channel outputs.
const std::set<std::string> kMidiFrames = {"noteo", "noteo2", "chanl", "chanz", "chans"};

// Multisets ignore order but keep counts: "envm" stands twice in the list, so exactly two types
// must carry that name, where a plain set would be content with one.
TEST(Palette, ListsEveryTypeOnceAndNoOther) {
    std::multiset<std::string> palette(kPaletteEntries.begin(), kPaletteEntries.end());
    std::multiset<std::string> types;
    for (const ModuleType& t : module_types()) types.insert(t.name);
    EXPECT_EQ(palette, types);
}

TEST(ModuleBoxes, EveryTypeHasExactlyOneBox) {
    // Counting by code catches two boxes that claim the same type, even from different families. A
    // type without a box never enters this map, so the last loop looks from the types' side.
    std::map<int, int> boxes_per_code;
    for (const ModuleFamily& f : module_families())
        for (const ModuleBox& box : f.boxes()) ++boxes_per_code[box.code];
    for (const auto& [code, count] : boxes_per_code) {
        EXPECT_EQ(count, 1) << "code " << std::hex << code;
        // Entry 0 is the answer for a code that belongs to no type; real types start at entry 1.
        EXPECT_NE(entry_of_code(uint8_t(code)), 0) << "box for a code without a type: " << std::hex << code;
    }
    for (const ModuleType& t : module_types())
        EXPECT_NE(find_box(t.code), nullptr) << t.name << " has no box";
}

TEST(ModuleBoxes, FramesAndTitles) {
    for (const ModuleType& t : module_types()) {
        const ModuleBox* box = find_box(t.code);
        ASSERT_NE(box, nullptr);
        SCOPED_TRACE(t.name);
        if (kMidiFrames.contains(t.name)) {
            EXPECT_EQ(box->frame, 0x07);
        } else {
            EXPECT_TRUE(box->frame == ':' || box->frame == 0x04) << int(box->frame);
        }
        // The colon is part of the match, so a longer name can't pass for a shorter one: for
        // "plus" the title must start "plus: ", and "plusm: " fails at its fifth character.
        const std::string title = std::string(t.name) + ": ";
        EXPECT_EQ(std::string(box->title).substr(0, title.size()), title);
    }
}

TEST(ModuleBoxes, RowsUseWordsThatExist) {
    for (const ModuleType& t : module_types()) {
        const ModuleBox* box = find_box(t.code);
        ASSERT_NE(box, nullptr);
        SCOPED_TRACE(t.name);
        // Gathered over the cells of all rows and judged after the loop, since one click slot
        // serves the whole box.
        bool magenta = false;
        for (size_t r = 0; r < box->rows.size(); ++r) {
            const BoxRow& row = box->rows[r];
            // Numbered as in the template, where rows 0 and 1 are the head: the first box row is
            // row 2.
            SCOPED_TRACE("row " + std::to_string(r + 2));
            EXPECT_TRUE(row.word <= t.word_count || row.word == kSpareWord) << int(row.word);
            // The middle cell's attribute tells what the row is: 01h or 02h is an input and has to
            // name a word, 03h is an output or readout and must have word 0. Rows with other
            // attributes are held only to the range above.
            const uint8_t value_attr = row.cells[1].attr;
            if (value_attr == 0x01 || value_attr == 0x02) {
                EXPECT_NE(row.word, 0) << "input without a word";
            }
            if (value_attr == 0x03) {
                EXPECT_EQ(row.word, 0) << "an output or readout uses no word";
            }
            for (const TemplateCell& c : row.cells) magenta = magenta || c.attr == 0x05;
        }
        if (magenta) {
            EXPECT_NE(t.click_slot, 0) << "magenta cells without a click handler";
        }
    }
}

TEST(InstalledTemplates, FollowTheRowRulesAndTheBoxes) {
    test::ModuleProgram p;
    // Entry 0 is the inert template, which has its own test below.
    for (int entry = 1; entry <= 181; ++entry) {
        const ModuleType& t = *module_type(entry);
        SCOPED_TRACE(t.name);
        const uint16_t at = p.lib.template_offset[size_t(entry)];
        const ModuleBox* box = find_box(t.code);
        EXPECT_EQ(p.program.ds.u16(uint16_t(at + 2)), 0) << "palette position";
        const TemplateCell frame = template_cell(p.program.ds, at, 0, 0);
        // The frame's colour follows from its character: 07h goes with attribute 04h, the other
        // frames with 06h.
        EXPECT_EQ(frame.attr, frame.ch == 0x07 ? 0x04 : 0x06);
        EXPECT_EQ(template_cell(p.program.ds, at, 0, 1).ch, t.code);
        EXPECT_EQ(template_cell(p.program.ds, at, 0, 1).attr, 0x07);
        EXPECT_EQ(template_cell(p.program.ds, at, 0, 2).ch, t.single ? '$' : '0');
        EXPECT_EQ(template_cell(p.program.ds, at, 0, 2).attr, 0x07);
        EXPECT_EQ(template_cell(p.program.ds, at, 1, 0).ch, 0xF9);
        EXPECT_EQ(template_cell(p.program.ds, at, 1, 0).attr, 0x06);
        for (int c : {1, 2}) {
            EXPECT_EQ(template_cell(p.program.ds, at, 1, c).ch, '0');
            EXPECT_EQ(template_cell(p.program.ds, at, 1, c).attr, 0x08);
        }
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(template_rows(p.program.ds, at), t.rows);
        EXPECT_EQ(frame.ch, box->frame);
        for (size_t r = 0; r < box->rows.size(); ++r)
            for (int c = 0; c < 3; ++c) {
                const TemplateCell cell = template_cell(p.program.ds, at, int(r + 2), c);
                EXPECT_EQ(cell.ch, box->rows[r].cells[size_t(c)].ch) << "row " << r + 2;
                EXPECT_EQ(cell.attr, box->rows[r].cells[size_t(c)].attr) << "row " << r + 2;
            }
    }
}

TEST(InstalledTemplates, InertTemplateAndThePlaceTheyTake) {
    test::ModuleProgram p;
    const uint16_t at = kModuleTemplates;
    ASSERT_EQ(template_rows(p.program.ds, at), 2);
    const std::vector<std::pair<int, int>> want = {{0x04, 0x06}, {0x00, 0x07}, {'0', 0x07},
                                                   {0xF9, 0x06}, {'0', 0x08},  {'0', 0x08}};
    // Six cells in reading order, three to a row: i = 4 is row 1, cell 1.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(template_cell(p.program.ds, at, i / 3, i % 3).ch, want[size_t(i)].first);
        EXPECT_EQ(template_cell(p.program.ds, at, i / 3, i % 3).attr, want[size_t(i)].second);
    }
    // Templates follow one another without overlap and end inside the data segment.
    uint32_t next = kModuleTemplates;
    // Each template takes 4 bytes of header and 6 a row, three cells of character and attribute.
    // The inert template's 2 rows make 16 bytes, so entry 1 must start at kModuleTemplates + 16.
    // Since next grows by the row counts and not by the recorded offsets, a gap fails as well as
    // an overlap.
    for (int entry = 0; entry <= 181; ++entry) {
        EXPECT_EQ(p.lib.template_offset[size_t(entry)], next);
        next += 4 + 6u * template_rows(p.program.ds, uint16_t(next));
    }
    EXPECT_EQ(p.lib.templates_end, next);
    // An end of exactly 10000h is allowed: the last template byte is then at FFFFh.
    EXPECT_LE(p.lib.templates_end, 0x10000u);
    // Starts with the inert template's 2 rows. The total below takes its row counts from the type
    // table, whereas the walk above took them from the templates.
    uint32_t rows = 2;
    for (const ModuleType& t : module_types()) rows += t.rows;
    EXPECT_EQ(p.lib.templates_end, kModuleTemplates + 4u * 182 + 6u * rows);
}

}  // namespace
}  // namespace zun
