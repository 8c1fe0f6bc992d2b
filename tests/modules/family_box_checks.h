#pragma once
// Checks of a family table against figures written down from the type table (code, slots,
// word count, row count and, where the family lists them, click slot and frame), and the
// rules every row must follow so that the editor's row-to-word rules, the hover help and the
// click handlers find what they expect.
//
// Row forms: output (row 2 only), constant inputs, magenta value cells, arrow pairs, pads and
// buttons (B0h, B1h), and readouts (label or red value cells, no word). A label may be a red
// lamp (0Ch) where the figures say so.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "modules/module_box.h"

namespace zun::box_checks {

struct TypeFigures {
    const char* name;
    uint8_t code;
    uint8_t calc_slot;
    uint8_t word_count;
    uint8_t rows;                         // template rows, rows 0 and 1 included
    std::optional<uint8_t> click_slot{};  // 0 = none; unset: not listed by the family
    std::optional<uint8_t> frame{};       // unset: checked by the family test
    uint32_t red_labels = 0;              // bit r: the label of box row r is a red lamp (0Ch)
    // bit r: the magenta row r acts on a word its type names (or on none), which the family
    // test checks; every other magenta row follows the editor's magenta rule.
    uint32_t named_word_rows = 0;
    uint8_t extra_lines = 0;  // help lines after the row lines that no row shows
};

inline constexpr uint8_t kLabel = 0x06;
inline constexpr uint8_t kRedLabel = 0x0C;
inline constexpr uint8_t kOutput = 0x03;
inline constexpr uint8_t kConstant = 0x01;
inline constexpr uint8_t kRedReadout = 0x04;
inline constexpr uint8_t kMagenta = 0x05;
inline constexpr size_t kMaxHelp = 67;

// A mask of box rows, for red_labels and named_word_rows.
constexpr uint32_t rows_mask(std::initializer_list<int> rows) {
    uint32_t m = 0;
    for (int r : rows) m |= 1u << r;
    return m;
}

inline bool is_hex_digit(uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }
// A template's inputs are all constants; wiring happens in the work space.
inline bool is_input(const BoxRow& r) { return r.cells[1].attr == kConstant; }
inline bool is_magenta(const BoxRow& r) { return r.cells[1].attr == kMagenta; }
inline bool is_readout(const BoxRow& r) {
    return r.cells[1].attr == kLabel || r.cells[1].attr == kRedReadout;
}
inline bool is_value_cells(const BoxRow& r) {
    return is_magenta(r) && is_hex_digit(r.cells[1].ch) && is_hex_digit(r.cells[2].ch);
}

// The editor's input rule: the run of input rows that ends at row i, counted upward.
inline int input_rule_word(std::span<const BoxRow> rows, size_t i) {
    int k = 0;
    for (size_t j = i + 1; j-- > 0 && is_input(rows[j]);) ++k;
    return k;
}

// The editor's magenta rule: the rows above row i from the order-number row on, output rows
// not counted.
inline int magenta_rule_word(std::span<const BoxRow> rows, size_t i) {
    int k = 1;  // row 1, the order number
    for (size_t j = 0; j < i; ++j) k += rows[j].cells[1].attr != kOutput;
    return k;
}

inline void check_line(const char* line) {
    ASSERT_NE(line, nullptr);
    EXPECT_GT(std::strlen(line), 0u);
    EXPECT_LE(std::strlen(line), kMaxHelp) << line;
}

inline void check_magenta_cells(const ModuleBox& box, std::span<const BoxRow> rows, size_t i,
                                bool named_word) {
    const BoxRow& r = rows[i];
    const bool arrows = r.cells[1].ch == 0x1E && r.cells[2].ch == 0x1F;
    const bool pad = r.cells[1].ch == r.cells[2].ch && (r.cells[1].ch == 0xB0 || r.cells[1].ch == 0xB1);
    EXPECT_TRUE(arrows || pad || is_value_cells(r)) << "magenta cells are arrows, a pad or a value";
    if (!named_word || is_value_cells(r)) {
        const int w = r.word == kSpareWord ? box.word_count + 1 : r.word;
        EXPECT_EQ(w, magenta_rule_word(rows, i)) << "the editor drags another word";
    }
}

inline void check_row(const ModuleBox& box, std::span<const BoxRow> rows, size_t i,
                      const TypeFigures& want = {}) {
    const BoxRow& r = rows[i];
    SCOPED_TRACE("box row " + std::to_string(i + 2));
    EXPECT_EQ(r.cells[0].attr, (want.red_labels >> (i + 2) & 1) ? kRedLabel : kLabel);
    EXPECT_EQ(r.cells[1].attr, r.cells[2].attr) << "the two value cells are of one kind";
    if (r.word != kSpareWord) {
        EXPECT_LE(r.word, box.word_count);
    }
    if (r.help != nullptr || !is_readout(r)) {
        check_line(r.help);  // a module cell always has a help line
    }
    if (r.cells[1].attr == kOutput) {
        EXPECT_EQ(i, 0u) << "only box row 2 is an output";
        EXPECT_EQ(r.word, 0);
        EXPECT_EQ(r.cells[1].ch, '0');
        EXPECT_EQ(r.cells[2].ch, '0');
    } else if (is_input(r)) {
        EXPECT_TRUE(is_hex_digit(r.cells[1].ch) && is_hex_digit(r.cells[2].ch));
        EXPECT_GE(r.word, 1);
        EXPECT_EQ(r.word, input_rule_word(rows, i)) << "the editor wires another word";
    } else if (is_magenta(r)) {
        check_magenta_cells(box, rows, i, want.named_word_rows >> (i + 2) & 1);
    } else if (is_readout(r)) {
        EXPECT_EQ(r.word, 0) << "a readout row";
    } else {
        ADD_FAILURE() << "value cells of attribute " << int(r.cells[1].attr);
    }
}

inline void check_box(const ModuleBox& box, const TypeFigures& want) {
    SCOPED_TRACE(std::string(want.name) + " " + std::to_string(want.code));
    EXPECT_STREQ(box.name, want.name);
    EXPECT_EQ(box.code, want.code);
    EXPECT_EQ(slot_index(box.calc_slot), want.calc_slot);
    EXPECT_EQ(box.word_count, want.word_count);
    if (want.frame) {
        EXPECT_EQ(box.frame, *want.frame);
    }
    ASSERT_EQ(box.rows.size() + 2, want.rows);
    ASSERT_NE(box.title, nullptr);
    check_line(box.title);
    EXPECT_EQ(std::string(box.title).rfind(std::string(want.name) + ": ", 0), 0u) << box.title;
    EXPECT_EQ(box.extra_help.size(), want.extra_lines);
    for (const char* line : box.extra_help) check_line(line);

    std::set<int> input_words;
    bool magenta = false;
    for (size_t i = 0; i < box.rows.size(); ++i) {
        check_row(box, box.rows, i, want);
        magenta = magenta || is_magenta(box.rows[i]);
        if (is_input(box.rows[i])) {
            EXPECT_TRUE(input_words.insert(box.rows[i].word).second)
                << "two inputs on word " << int(box.rows[i].word);
        }
    }
    if (want.click_slot) {
        EXPECT_EQ(slot_index(box.click_slot), *want.click_slot);
        EXPECT_EQ(magenta, *want.click_slot != 0) << "magenta cells need a click handler";
    }
}

// The family lists exactly these types, in this order.
inline void check_family(std::span<const ModuleBox> boxes, std::span<const TypeFigures> want) {
    ASSERT_EQ(boxes.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) check_box(boxes[i], want[i]);
}

// The box of a type in a family, by name or by code, for spot checks.
inline const ModuleBox& box_named(std::span<const ModuleBox> boxes, const char* name) {
    for (const ModuleBox& b : boxes) {
        if (std::strcmp(b.name, name) == 0) return b;
    }
    ADD_FAILURE() << "no box " << name;
    return boxes[0];
}
inline const ModuleBox& box_of(std::span<const ModuleBox> boxes, uint8_t code) {
    for (const ModuleBox& b : boxes) {
        if (b.code == code) return b;
    }
    ADD_FAILURE() << "no box of code " << int(code);
    return boxes[0];
}

// Box row r (2 and up) of a box, counted as on screen.
inline const BoxRow& row(const ModuleBox& box, size_t r) {
    if (r < 2 || r - 2 >= box.rows.size()) {
        ADD_FAILURE() << box.name << " has no box row " << r;
        return box.rows[0];
    }
    return box.rows[r - 2];
}

// The two value characters of a row as a string, e.g. "3F".
inline std::string digits(const BoxRow& r) { return std::string{char(r.cells[1].ch), char(r.cells[2].ch)}; }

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

}  // namespace zun::box_checks
