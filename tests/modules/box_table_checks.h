#pragma once
// Checks of a family table against figures written down from the type table: code, slots,
// word count, row count and frame per type, and the rules every row must follow so that the
// editor's row-to-word rules, the hover help and the click handlers find what they expect.
// Arrow and pad rows carry the word their type names for them, so they are checked by the
// family tests, not here.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <span>
#include <string>

#include "modules/module_box.h"

namespace zun::box_table_checks {

struct Expected {
    const char* name;
    uint8_t code;
    uint8_t calc_slot;
    uint8_t click_slot;  // 0 = none
    uint8_t word_count;
    uint8_t rows;  // template rows, rows 0 and 1 included
    uint8_t frame;
    uint32_t red_labels = 0;  // bit r: the label of box row r is a red lamp (0Ch)
};

inline constexpr uint8_t kLabelAttr = 0x06;
inline constexpr uint8_t kOutputAttr = 0x03;
inline constexpr uint8_t kConstantAttr = 0x01;
inline constexpr uint8_t kMagentaAttr = 0x05;
inline constexpr size_t kMaxLine = 67;

inline bool is_hex(uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }
inline bool is_input(const BoxRow& r) { return r.cells[1].attr == kConstantAttr; }
inline bool is_magenta(const BoxRow& r) { return r.cells[1].attr == kMagentaAttr; }
inline bool is_value_cells(const BoxRow& r) {
    return is_magenta(r) && is_hex(r.cells[1].ch) && is_hex(r.cells[2].ch);
}

// The editor's input rule: the run of input rows ending at row i, counted upward.
inline int input_rule(std::span<const BoxRow> rows, size_t i) {
    int k = 0;
    for (size_t j = i + 1; j-- > 0 && is_input(rows[j]);) ++k;
    return k;
}

// The editor's magenta rule: the rows above row i from the order-number row on, output
// rows not counted.
inline int magenta_rule(std::span<const BoxRow> rows, size_t i) {
    int k = 1;
    for (size_t j = 0; j < i; ++j) k += rows[j].cells[1].attr != kOutputAttr;
    return k;
}

inline void check_line(const char* line) {
    ASSERT_NE(line, nullptr);
    EXPECT_GT(std::strlen(line), 0u);
    EXPECT_LE(std::strlen(line), kMaxLine) << line;
}

inline void check_row(const ModuleBox& box, size_t i, uint32_t red_labels) {
    const BoxRow& r = box.rows[i];
    SCOPED_TRACE("box row " + std::to_string(i + 2));
    EXPECT_EQ(r.cells[0].attr, (red_labels >> (i + 2) & 1) ? 0x0C : kLabelAttr);
    EXPECT_EQ(r.cells[1].attr, r.cells[2].attr) << "both value cells are of one kind";
    check_line(r.help);
    const int word = r.word == kSpareWord ? box.word_count + 1 : r.word;
    EXPECT_LE(word, box.word_count + 1);
    switch (r.cells[1].attr) {
    case kOutputAttr:
        EXPECT_EQ(i, 0u) << "only box row 2 can be the output";
        EXPECT_EQ(r.word, 0);
        EXPECT_EQ(r.cells[1].ch, '0');
        EXPECT_EQ(r.cells[2].ch, '0');
        break;
    case kConstantAttr:
        EXPECT_TRUE(is_hex(r.cells[1].ch) && is_hex(r.cells[2].ch));
        EXPECT_GE(r.word, 1);
        EXPECT_LE(r.word, box.word_count);
        EXPECT_EQ(r.word, input_rule(box.rows, i)) << "the editor wires another word";
        break;
    case kMagentaAttr:
        if (is_value_cells(r)) {
            EXPECT_EQ(word, magenta_rule(box.rows, i)) << "the editor drags another word";
        }
        break;
    default:
        ADD_FAILURE() << "value cells of attribute " << int(r.cells[1].attr);
    }
}

inline void check_box(const ModuleBox& box, const Expected& want) {
    SCOPED_TRACE(std::string(want.name) + " " + std::to_string(want.code));
    EXPECT_STREQ(box.name, want.name);
    EXPECT_EQ(box.code, want.code);
    EXPECT_EQ(box.calc_slot, want.calc_slot);
    EXPECT_EQ(box.word_count, want.word_count);
    EXPECT_EQ(box.frame, want.frame);
    ASSERT_EQ(box.rows.size() + 2, want.rows);
    check_line(box.title);
    EXPECT_EQ(std::string(box.title).rfind(std::string(want.name) + ": ", 0), 0u);
    EXPECT_TRUE(box.extra_help.empty());

    std::set<int> inputs;
    bool magenta = false;
    for (size_t i = 0; i < box.rows.size(); ++i) {
        check_row(box, i, want.red_labels);
        magenta = magenta || is_magenta(box.rows[i]);
        if (is_input(box.rows[i])) {
            EXPECT_TRUE(inputs.insert(box.rows[i].word).second)
                << "two inputs on word " << int(box.rows[i].word);
        }
    }
    EXPECT_EQ(magenta, want.click_slot != 0) << "magenta cells need a click handler";
}

inline void check_family(std::span<const ModuleBox> boxes, std::span<const Expected> want) {
    ASSERT_EQ(boxes.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) check_box(boxes[i], want[i]);
}

inline const ModuleBox& box_of(std::span<const ModuleBox> boxes, uint8_t code) {
    for (const ModuleBox& b : boxes) {
        if (b.code == code) return b;
    }
    ADD_FAILURE() << "no box of code " << int(code);
    return boxes[0];
}

// Box row r, counted as on screen (2 is the first listed row).
inline const BoxRow& row(const ModuleBox& box, size_t r) {
    if (r < 2 || r - 2 >= box.rows.size()) {
        ADD_FAILURE() << box.name << " has no row " << r;
        return box.rows[0];
    }
    return box.rows[r - 2];
}

// A row's three cells as written down in a test: label, attribute, value characters, kind.
struct Cells {
    uint8_t label;
    uint8_t label_attr;
    uint8_t c1;
    uint8_t c2;
    uint8_t value_attr;
};

inline void expect_cells(const BoxRow& r, const Cells& want) {
    EXPECT_EQ(r.cells[0].ch, want.label);
    EXPECT_EQ(r.cells[0].attr, want.label_attr);
    EXPECT_EQ(r.cells[1].ch, want.c1);
    EXPECT_EQ(r.cells[2].ch, want.c2);
    EXPECT_EQ(r.cells[1].attr, want.value_attr);
    EXPECT_EQ(r.cells[2].attr, want.value_attr);
}

}  // namespace zun::box_table_checks
