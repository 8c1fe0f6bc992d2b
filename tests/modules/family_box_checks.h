#pragma once
// Checks that every family table must pass: the type figures of the type table, the row count,
// and the tie between each row's cells and its record word that the editor relies on when it
// maps a clicked row to a word.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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
    uint8_t rows;  // template rows, rows 0 and 1 included
};

inline constexpr uint8_t kLabel = 0x06;
inline constexpr uint8_t kOutput = 0x03;
inline constexpr uint8_t kConstant = 0x01;
inline constexpr uint8_t kWired = 0x02;
inline constexpr uint8_t kMagenta = 0x05;
inline constexpr size_t kMaxHelp = 67;

inline bool is_input(const BoxRow& r) {
    return r.cells[1].attr == kConstant || r.cells[1].attr == kWired;
}

inline bool is_hex_digit(uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The input rule: the run of input rows that ends at row i, counted upward.
inline int input_rule_word(std::span<const BoxRow> rows, size_t i) {
    int k = 0;
    for (size_t j = i + 1; j-- > 0 && is_input(rows[j]);) ++k;
    return k;
}

// The magenta rule: the rows above, from the order-number row on, that are not output rows.
inline int magenta_rule_word(std::span<const BoxRow> rows, size_t i) {
    int k = 1;  // row 1, the order number
    for (size_t j = 0; j < i; ++j) {
        if (rows[j].cells[1].attr != kOutput) ++k;
    }
    return k;
}

inline void check_row(const ModuleBox& box, std::span<const BoxRow> rows, size_t i) {
    const BoxRow& r = rows[i];
    SCOPED_TRACE("box row " + std::to_string(i + 2));
    EXPECT_EQ(r.cells[0].attr, kLabel);
    EXPECT_EQ(r.cells[1].attr, r.cells[2].attr) << "the two value cells are of one kind";
    const uint8_t kind = r.cells[1].attr;
    if (kind == kOutput) {
        EXPECT_EQ(i, 0u) << "only box row 2 is an output";
        EXPECT_EQ(r.word, 0);
        EXPECT_EQ(r.cells[1].ch, '0');
        EXPECT_EQ(r.cells[2].ch, '0');
    } else if (kind == kConstant) {
        EXPECT_EQ(r.word, input_rule_word(rows, i));
        EXPECT_TRUE(is_hex_digit(r.cells[1].ch) && is_hex_digit(r.cells[2].ch));
    } else if (kind == kMagenta) {
        const int w = r.word == kSpareWord ? box.word_count + 1 : r.word;
        EXPECT_EQ(w, magenta_rule_word(rows, i));
        const bool arrows = r.cells[1].ch == 0x1E && r.cells[2].ch == 0x1F;
        const bool pad = r.cells[1].ch == r.cells[2].ch &&
                         (r.cells[1].ch == 0xB0 || r.cells[1].ch == 0xB1);  // or a note button
        const bool value = is_hex_digit(r.cells[1].ch) && is_hex_digit(r.cells[2].ch);
        EXPECT_TRUE(arrows || pad || value) << "magenta cells are arrows, a pad or a value";
    } else {
        EXPECT_EQ(kind, kLabel) << "a readout row";
        EXPECT_EQ(r.word, 0);
    }
    if (kind != kLabel) {
        EXPECT_NE(r.help, nullptr) << "a module cell always has a help line";
    }
    if (r.word != kSpareWord) {
        EXPECT_LE(r.word, box.word_count);
    }
    if (r.help != nullptr) {
        EXPECT_GT(std::strlen(r.help), 0u);
        EXPECT_LE(std::strlen(r.help), kMaxHelp) << r.help;
    }
}

inline void check_box(const ModuleBox& box, const TypeFigures& want) {
    SCOPED_TRACE(want.name);
    EXPECT_STREQ(box.name, want.name);
    EXPECT_EQ(box.code, want.code);
    EXPECT_EQ(box.calc_slot, want.calc_slot);
    EXPECT_EQ(box.word_count, want.word_count);
    EXPECT_EQ(box.rows.size() + 2, want.rows);

    ASSERT_NE(box.title, nullptr);
    EXPECT_EQ(std::string(box.title).rfind(std::string(want.name) + ": ", 0), 0u) << box.title;
    EXPECT_LE(std::strlen(box.title), kMaxHelp);
    for (const char* line : box.extra_help) {
        ASSERT_NE(line, nullptr);
        EXPECT_LE(std::strlen(line), kMaxHelp);
    }

    std::set<int> input_words;
    for (size_t i = 0; i < box.rows.size(); ++i) {
        check_row(box, box.rows, i);
        if (is_input(box.rows[i])) {
            EXPECT_TRUE(input_words.insert(box.rows[i].word).second)
                << "two inputs on word " << int(box.rows[i].word);
        }
    }
}

// The family lists exactly these types, in this order.
inline void check_family(std::span<const ModuleBox> boxes, std::span<const TypeFigures> want) {
    ASSERT_EQ(boxes.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) check_box(boxes[i], want[i]);
}

// The box of a type in a family, for spot checks.
inline const ModuleBox& box_named(std::span<const ModuleBox> boxes, const char* name) {
    for (const ModuleBox& b : boxes) {
        if (std::strcmp(b.name, name) == 0) return b;
    }
    ADD_FAILURE() << "no box " << name;
    return boxes[0];
}

// Box row r (2 and up) of a box.
inline const BoxRow& row(const ModuleBox& box, size_t r) {
    if (r < 2 || r - 2 >= box.rows.size()) {
        ADD_FAILURE() << box.name << " has no box row " << r;
        return box.rows[0];
    }
    return box.rows[r - 2];
}

// The two value characters of a row as a string, e.g. "3F".
inline std::string digits(const BoxRow& r) {
    return std::string{char(r.cells[1].ch), char(r.cells[2].ch)};
}

}  // namespace zun::box_checks
