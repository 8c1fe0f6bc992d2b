/*
 * Checks the layout and the wording of the help segment that a freshly built program contains.
 * Records lead to lines by 16-bit offsets, so the tests resolve an offset from a record and a line
 * number, read the string there, and compare it with the box tables or the message table. Module
 * types have records with several lines, numbered by type entry from 1 to 181, while messages have
 * records of one line. Lines may be shared between records, which is why offsets are compared as
 * well as texts.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "modules/help_segment.h"
#include "modules/help_texts.h"
#include "modules/module_families.h"
#include "modules/module_types.h"
#include "shared/module_record.h"
#include "support/module_program_fixture.h"

namespace zun {
namespace {

// Every text a line offset reaches, with where it starts.
std::map<uint16_t, std::string> reachable_texts(const test::ModuleProgram& p) {
    // Keyed by offset, so a line shared by many records appears once. Two entries with equal text
    // then mean that the text was really stored twice.
    std::map<uint16_t, std::string> texts;
    // Entries count from 1, so slot 0 of the per-type arrays is not read.
    for (int entry = 1; entry <= 181; ++entry)
        for (int line = 0; line < p.lib.help.type_lines[size_t(entry)]; ++line) {
            const uint16_t off = help_line_offset(p.help, p.lib.help.type_record[size_t(entry)], line);
            texts[off] = help_string(p.help, off);
        }
    for (uint16_t record : p.lib.help.text_record) {
        const uint16_t off = help_line_offset(p.help, record, 0);
        texts[off] = help_string(p.help, off);
    }
    return texts;
}

TEST(HelpSegment, NoLineIsLongerThanTheHelpBar) {
    test::ModuleProgram p;
    for (const auto& [off, text] : reachable_texts(p)) EXPECT_LE(text.size(), kMaxHelpLine) << text;
    // The source tables are measured as well as the stored lines, so a text that is too long is
    // found even where no record leads to it.
    for (const HelpTextEntry& e : help_texts()) EXPECT_LE(std::string_view(e.text).size(), kMaxHelpLine);
    for (std::string_view line : shared_help_lines()) EXPECT_LE(line.size(), kMaxHelpLine);
}

TEST(HelpSegment, EachTextIsStoredOnce) {
    test::ModuleProgram p;
    std::set<std::string> seen;
    // `insert` reports false for a text already seen at another offset, and the message then names
    // the duplicate.
    for (const auto& [off, text] : reachable_texts(p))
        EXPECT_TRUE(seen.insert(text).second) << '"' << text << '"';
    // Offsets are 16 bits wide and reach 0000h to FFFFh, so exactly 64 KB still fits and one byte
    // more would not.
    EXPECT_LE(p.lib.help.size, 0x10000u);
}

TEST(HelpSegment, OneLineRecordsHoldTheirTextRightAfterThemselves) {
    test::ModuleProgram p;
    for (const HelpTextEntry& e : help_texts()) {
        const uint16_t record = p.lib.help.record(e.id);
        // A record with one line consists of a single two-byte offset. It must point just behind
        // itself, so a record at 0100h has its text at 0102h.
        EXPECT_EQ(help_line_offset(p.help, record, 0), record + 2) << e.text;
        EXPECT_EQ(help_line(p.help, record, 0), e.text);
    }
    EXPECT_EQ(help_line(p.help, p.lib.help.record(HelpText::blank_line), 0), "");
    EXPECT_EQ(help_text(HelpText::banner), "  " + std::string(kProductLine));
}

TEST(HelpSegment, MessagesWordForWord) {
    test::ModuleProgram p;
    // The comparison is exact, so the leading blank of the label line and the trailing blank of
    // the note readout are part of what is checked.
    const std::map<HelpText, std::string> want = {
        {HelpText::midi_driver_not_found, "MIDI Driver Not Found - ZUN will exit.  Press any key...."},
        {HelpText::mouse_driver_not_found, "Mouse Driver Not Found - ZUN will exit.  Press any key...."},
        {HelpText::file_write_error, "File Write Error - Work space was not saved.  Press any key...."},
        {HelpText::file_read_error, "File Read Error - Work space cleared.  Press any key...."},
        {HelpText::transfer_error, "File Error - Transfer incomplete.  Press any key...."},
        {HelpText::label_line, " Label and/or indicator."},
        {HelpText::note_readout, "Note value translation of hexadecimal module input values. "},
        {HelpText::command_quit, "Exit without saving files.  Changed work saved in file \"_LAST_\"."},
    };
    for (const auto& [id, text] : want) EXPECT_EQ(help_line(p.help, p.lib.help.record(id), 0), text);
}

TEST(HelpSegment, SectionsComeInOrderModulesMessagesSharedLines) {
    test::ModuleProgram p;
    EXPECT_EQ(p.lib.help.type_record[1], 0);
    for (int entry = 2; entry <= 181; ++entry)
        EXPECT_GT(p.lib.help.type_record[size_t(entry)], p.lib.help.type_record[size_t(entry - 1)]);
    const uint16_t last_module = p.lib.help.type_record[181];
    uint16_t first_message = 0xFFFF;
    // Takes the smallest offset instead of the first element, so the test does not depend on the
    // order of the message array.
    for (uint16_t r : p.lib.help.text_record) first_message = std::min(first_message, r);
    EXPECT_GT(first_message, last_module);
    const uint16_t order_line = help_line_offset(p.help, p.lib.help.type_record[1], 1);
    for (uint16_t r : p.lib.help.text_record) EXPECT_GT(order_line, r);
}

// Line 0 is the title, line 1 the shared order line, line r the line of box row r.
TEST(HelpSegment, ModuleRecordsFollowTheirBoxes) {
    test::ModuleProgram p;
    const uint16_t order_line = help_line_offset(p.help, p.lib.help.type_record[1], 1);
    for (int entry = 1; entry <= 181; ++entry) {
        const ModuleType& t = *module_type(entry);
        SCOPED_TRACE(t.name);
        const uint16_t record = p.lib.help.type_record[size_t(entry)];
        // The type descriptor in the data segment keeps its own copy of the record offset, and it
        // has to agree with the one in the library.
        EXPECT_EQ(TypeDescriptor::entry(p.program.ds, uint16_t(entry)).help_record(), record);
        // Compares offsets and not texts: every module must point to the same stored order line.
        EXPECT_EQ(help_line_offset(p.help, record, 1), order_line);
        const ModuleBox* box = find_box(t.code);
        // Stops the test on a missing box, because the pointer is followed right after.
        ASSERT_NE(box, nullptr);
        const int lines = p.lib.help.type_lines[size_t(entry)];
        EXPECT_EQ(help_line(p.help, record, 0), box->title);
        EXPECT_GE(lines, 2);
        // The upper limit is the title, the order line, one line per box row and the box's extra
        // lines. A record may be shorter when its last rows have no help.
        EXPECT_LE(lines, int(2 + box->rows.size() + box->extra_help.size()));
        for (int line = 2; line < lines && line - 2 < int(box->rows.size()); ++line) {
            const char* want = box->rows[size_t(line - 2)].help;
            EXPECT_EQ(help_line(p.help, record, line), want ? want : "") << "line " << line;
        }
        // Rows past the record's end have no line of their own.
        for (size_t r = size_t(std::max(0, lines - 2)); r < box->rows.size(); ++r)
            EXPECT_EQ(box->rows[r].help, nullptr) << "row " << r + 2 << " lost its line";
    }
}

TEST(HelpSegment, RecordsWithFewerOrMoreLinesThanRows) {
    test::ModuleProgram p;
    const std::map<std::string, std::pair<int, std::string>> cases = {
        {"alpha", {13, "System Halt - FF exits to DOS, any other nz is same as menu HLT"}},
        {"delay", {6, "Offset input: added to the current output"}},
        {"tstmob", {4, "Output: Current video page 0-7"}},
    };
    for (const auto& [name, want] : cases) {
        int entry = 0;
        for (int k = 1; k <= 181; ++k)
            if (module_type(k)->name == name) entry = k;
        SCOPED_TRACE(name);
        EXPECT_EQ(p.lib.help.type_lines[size_t(entry)], want.first);
        EXPECT_EQ(help_line(p.help, p.lib.help.type_record[size_t(entry)], want.first - 1), want.second);
    }
}

}  // namespace
}  // namespace zun
