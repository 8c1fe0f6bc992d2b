#pragma once
// What handlers write into their own box beyond the endings' digits and lamp: readout
// characters, hexadecimal pairs and label highlights, addressed by box row and column
// (the glyph cell is row 0, column 1), and the state bytes they keep in record words.

#include <cstdint>

#include "pc/memory.h"
#include "shared/endings.h"
#include "shared/module_record.h"

namespace zun {

// A cell of the record's box on its own page, row and column of the box.
class BoxCells {
public:
    BoxCells(pc::Memory& memory, const ModuleRecord& rec) : memory_(memory), rec_(rec) {}

    // Cells off the module's page (a deleted record, a damaged offset) are never written.
    void put_char(int row, int column, uint8_t c) const;
    void put_hex(int row, int column, uint8_t v) const;
    // show_decimal: the byte as three decimal digits from the cell on; the attributes are
    // kept unless a value drag or magenta edit runs, when all three take `readout_attr`.
    void show_decimal(int row, int column, uint8_t v, bool drag_or_edit, uint8_t readout_attr) const;
    // show_note: ":" or "#", the letter and the octave digit of v AND 7Fh, attributes as for
    // show_decimal.
    void show_note(int row, int column, uint8_t v, bool drag_or_edit, uint8_t readout_attr) const;
    void set_highlight(int row, int column, bool on) const;

private:
    bool cell(int row, int column, uint16_t& at) const;
    void put_readout(int row, int column, const uint8_t (&chars)[3], bool drag_or_edit,
                     uint8_t readout_attr) const;

    pc::Memory& memory_;
    ModuleRecord rec_;
};

// The low or high byte of record word k (the spare word is word n + 1).
class StateByte {
public:
    StateByte(const ModuleRecord& rec, uint16_t k, bool high)
        : ds_(rec.segment()), at_(uint16_t(rec.address() + ModuleRecord::word_offset(k) + (high ? 1 : 0))) {}

    uint8_t get() const { return ds_.u8(at_); }
    void set(uint8_t v) const { ds_.set_u8(at_, v); }
    uint16_t address() const { return at_; }
    pc::Segment segment() const { return ds_; }

private:
    pc::Segment ds_;
    uint16_t at_;
};

inline StateByte low_byte(const ModuleRecord& rec, uint16_t k) { return {rec, k, false}; }
inline StateByte high_byte(const ModuleRecord& rec, uint16_t k) { return {rec, k, true}; }
inline StateByte spare_low(const ModuleRecord& rec) { return {rec, uint16_t(rec.word_count() + 1), false}; }
inline StateByte spare_high(const ModuleRecord& rec) { return {rec, uint16_t(rec.word_count() + 1), true}; }

// strobe_edge with its flag bit in a state byte.
inline bool strobe_edge(uint8_t input, const StateByte& flags, uint8_t mask) {
    return strobe_edge(flags.segment(), flags.address(), mask, input);
}

}  // namespace zun
