/*
 * Gathers the help texts of the module boxes and the one-line messages, gives each distinct text a
 * single place in one segment, and writes them there with tables of offsets that point at them.
 * The work runs in a fixed order: make_plan collects the records and decides which one holds each
 * text, lay_out turns that into offsets, and write_plan copies the result to memory.
 * build_help_segment drives these steps and returns an index of where the records start. The
 * reading functions at the end need just the segment and a record offset from that index.
 */
#include "modules/help_segment.h"

#include <map>
#include <stdexcept>

#include "modules/module_families.h"

namespace zun {
namespace {

constexpr std::array<std::string_view, 11> kSharedLines = {
    kOrderLine,
    "Hold input: when non-zero will hold output to zero",
    "Hold input: when non-zero will freeze output",
    "Offset input: added to the current output",
    "Value input: any value",
    "Dither: 0=off, 10=6.25%, 20=12.5%, 40=25%, 80=50%, C0=75% FF=99+%",
    "Scale: 0=off, 10=6.25%, 20=12.5%, 40=25%, 80=50%, C0=75% FF=99+%",
    "Clock input: nz-after-0 generates a new output",
    "Strobe input: nz-after-0 generates a new output",
    "Number of MIDI clocks before the next output value is calculated",
    "AND mask (set 1, 2, 4, 8, etc. to isolate a bit; FF for no mask)",
};

constexpr int kBetaEntry = 1;
constexpr int kSharedHome = -1;

// Lines and map keys are views, not copies, so the texts behind them must outlive the plan.
struct Plan {
    std::vector<std::vector<std::string_view>> records;  // module records, then one-line
    std::map<std::string_view, int> home;                // record holding a text, or shared
    std::vector<uint16_t> record_offset;
    std::map<std::string_view, uint16_t> text_offset;
    uint32_t size = 0;
};

// Messages with the same wording share one record; the order of first appearance is kept.
std::vector<std::string_view> distinct_one_line_texts() {
    std::vector<std::string_view> texts;
    for (const HelpTextEntry& entry : help_texts()) {
        const std::string_view text = entry.text;
        bool seen = false;
        for (std::string_view t : texts) seen = seen || t == text;
        if (!seen) texts.push_back(text);
    }
    return texts;
}

uint16_t checked(uint32_t offset) {
    if (offset > 0xFFFF) throw std::length_error("help texts do not fit their segment");
    return uint16_t(offset);
}

// The extra byte is the terminating NUL that write_plan stores. The check covers where the text
// starts, not where it ends.
void place_text(Plan& plan, std::string_view text, uint32_t& offset) {
    plan.text_offset[text] = checked(offset);
    offset += uint32_t(text.size()) + 1;
}

// Each record's table, then the texts it is home to; the shared lines last.
void lay_out(Plan& plan) {
    uint32_t offset = 0;
    for (size_t r = 0; r < plan.records.size(); ++r) {
        plan.record_offset.push_back(checked(offset));
        // Two bytes per line: a five-line record at offset 0 has its table in bytes 0 to 9, and
        // the first text it is home to starts at 10.
        offset += 2 * uint32_t(plan.records[r].size());
        for (std::string_view line : plan.records[r])
            if (plan.home[line] == int(r) && !plan.text_offset.contains(line)) place_text(plan, line, offset);
    }
    for (std::string_view line : kSharedLines) place_text(plan, line, offset);
    plan.size = offset;
    // Tests the last byte used, so a text running past the end is caught while a segment filled to
    // exactly 10000h bytes is accepted.
    checked(offset - 1);
}

// Each distinct text has one home: the shared lines first, then the one-line records (whose
// table must point just past itself), then the first module record that uses it.
Plan make_plan() {
    Plan plan;
    for (const ModuleType& type : module_types()) plan.records.push_back(type_help_lines(box_of(type.code)));
    const size_t module_records = plan.records.size();
    for (std::string_view text : distinct_one_line_texts()) plan.records.push_back({text});

    // The order of these three passes sets the priority, because try_emplace leaves an existing
    // home alone.
    for (std::string_view line : kSharedLines) plan.home[line] = kSharedHome;
    for (size_t r = module_records; r < plan.records.size(); ++r)
        plan.home.try_emplace(plan.records[r][0], int(r));
    for (size_t r = 0; r < module_records; ++r)
        for (std::string_view line : plan.records[r]) plan.home.try_emplace(line, int(r));
    lay_out(plan);
    return plan;
}

// Table entries may point at texts in other records, so every offset must be settled by lay_out
// before this runs.
void write_plan(pc::Segment help, const Plan& plan) {
    for (size_t r = 0; r < plan.records.size(); ++r) {
        uint16_t at = plan.record_offset[r];
        for (std::string_view line : plan.records[r]) {
            help.set_u16(at, plan.text_offset.at(line));
            at = uint16_t(at + 2);
        }
    }
    for (const auto& [text, offset] : plan.text_offset) {
        help.write_bytes(offset, reinterpret_cast<const uint8_t*>(text.data()), uint32_t(text.size()));
        help.set_u8(uint16_t(offset + text.size()), 0);
    }
}

}  // namespace

std::span<const std::string_view> shared_help_lines() { return kSharedLines; }

std::vector<std::string_view> type_help_lines(const ModuleBox& box) {
    std::vector<std::string_view> lines = {box.title, kOrderLine};
    for (const BoxRow& row : box.rows) lines.push_back(row.help ? row.help : "");
    // Row i is line i + 2, so the last line belongs to row size - 3. Four rows with no help on the
    // last two shrink from six lines to four. With extra lines present nothing is trimmed, which
    // keeps them starting right after the last row.
    if (box.extra_help.empty())
        while (lines.size() > 2 && box.rows[lines.size() - 3].help == nullptr) lines.pop_back();
    for (const char* line : box.extra_help) lines.push_back(line);
    return lines;
}

HelpIndex build_help_segment(pc::Segment help) {
    const Plan plan = make_plan();
    write_plan(help, plan);

    HelpIndex index;
    for (int k = 0; k < kModuleTypeCount; ++k) {
        index.type_record[size_t(k + 1)] = plan.record_offset[size_t(k)];
        index.type_lines[size_t(k + 1)] = uint8_t(plan.records[size_t(k)].size());
    }
    // Entry 0 has no record of its own, so it is filled after the loop has set the entry it
    // copies.
    index.type_record[0] = index.type_record[kBetaEntry];
    index.type_lines[0] = index.type_lines[kBetaEntry];
    for (const HelpTextEntry& entry : help_texts()) {
        const auto text = std::string_view(entry.text);
        index.text_record[size_t(entry.id)] = plan.record_offset[size_t(plan.home.at(text))];
    }
    index.size = plan.size;
    return index;
}

// The line must be below the record's line count; beyond the table lie text bytes, not offsets.
uint16_t help_line_offset(pc::Segment help, uint16_t record, int line) {
    return help.u16(uint16_t(record + 2 * line));
}

std::string help_string(pc::Segment help, uint16_t offset) {
    std::string text;
    // The offset wraps at 64 KB, so the length limit ends the loop if the segment holds no NUL at
    // all.
    for (uint16_t at = offset; help.u8(at) != 0 && text.size() < 0x10000; at = uint16_t(at + 1))
        text.push_back(char(help.u8(at)));
    return text;
}

std::string help_line(pc::Segment help, uint16_t record, int line) {
    return help_string(help, help_line_offset(help, record, line));
}

}  // namespace zun
