#pragma once
// Typed views of the records of the data segment: a view is a segment and an offset, and every
// field is read and written through the segment's little-endian accessors.

#include <cstdint>

#include "pc/memory.h"
#include "shared/data_layout.h"

namespace zun {

// One placed module: 16 + 2n bytes.
class ModuleRecord {
public:
    static constexpr uint16_t kHeaderSize = 0x0E;

    ModuleRecord(pc::Segment ds, uint16_t address) : ds_(ds), address_(address) {}

    uint16_t address() const { return address_; }
    pc::Segment segment() const { return ds_; }
    uint16_t size() const { return uint16_t(kHeaderSize + 2 * word_count() + 2); }

    uint16_t descriptor() const { return ds_.u16(at(0x00)); }
    void set_descriptor(uint16_t v) const { ds_.set_u16(at(0x00), v); }
    uint16_t calc_index() const { return ds_.u16(at(0x02)); }
    void set_calc_index(uint16_t v) const { ds_.set_u16(at(0x02), v); }
    uint16_t page_segment() const { return ds_.u16(at(0x04)); }
    void set_page_segment(uint16_t v) const { ds_.set_u16(at(0x04), v); }
    uint16_t glyph_offset() const { return ds_.u16(at(0x06)); }
    void set_glyph_offset(uint16_t v) const { ds_.set_u16(at(0x06), v); }
    uint8_t output() const { return ds_.u8(at(0x08)); }
    void set_output(uint8_t v) const { ds_.set_u8(at(0x08), v); }
    uint8_t aux() const { return ds_.u8(at(0x09)); }
    void set_aux(uint8_t v) const { ds_.set_u8(at(0x09), v); }
    uint16_t word_count() const { return ds_.u16(at(0x0A)); }
    void set_word_count(uint16_t v) const { ds_.set_u16(at(0x0A), v); }
    uint8_t instance() const { return ds_.u8(at(0x0C)); }
    void set_instance(uint8_t v) const { ds_.set_u8(at(0x0C), v); }
    uint8_t flags() const { return ds_.u8(at(0x0D)); }
    void set_flags(uint8_t v) const { ds_.set_u8(at(0x0D), v); }

    // Record word k (1..n) at 0Ch + 2k; word n + 1 is the spare word.
    static constexpr uint16_t word_offset(uint16_t k) { return uint16_t(0x0C + 2 * k); }
    uint16_t word(uint16_t k) const { return ds_.u16(at(word_offset(k))); }
    void set_word(uint16_t k, uint16_t v) const { ds_.set_u16(at(word_offset(k)), v); }
    uint16_t spare_word() const { return word(uint16_t(word_count() + 1)); }
    void set_spare_word(uint16_t v) const { set_word(uint16_t(word_count() + 1), v); }

    // The byte input word k points at: a constant cell or another module's output.
    uint8_t input(uint16_t k) const { return ds_.u8(word(k)); }
    // Address of the output byte, which wired inputs hold.
    uint16_t output_address() const { return at(0x08); }

private:
    uint16_t at(uint16_t off) const { return uint16_t(address_ + off); }

    pc::Segment ds_;
    uint16_t address_;
};

// The 44-byte descriptor of a module type.
class TypeDescriptor {
public:
    static constexpr uint16_t kSingleMarker = 0xFFFF;
    static constexpr int kInstances = 16;

    TypeDescriptor(pc::Segment ds, uint16_t address) : ds_(ds), address_(address) {}
    static TypeDescriptor entry(pc::Segment ds, uint16_t k) { return {ds, type_descriptor(k)}; }

    uint16_t address() const { return address_; }
    uint16_t calc_slot() const { return ds_.u16(at(0x00)); }
    void set_calc_slot(uint16_t v) const { ds_.set_u16(at(0x00), v); }
    uint16_t template_offset() const { return ds_.u16(at(0x02)); }
    void set_template_offset(uint16_t v) const { ds_.set_u16(at(0x02), v); }
    uint16_t word_count() const { return ds_.u16(at(0x04)); }
    void set_word_count(uint16_t v) const { ds_.set_u16(at(0x04), v); }
    uint16_t instance(int i) const { return ds_.u16(at(uint16_t(0x06 + 2 * i))); }
    void set_instance(int i, uint16_t record) const { ds_.set_u16(at(uint16_t(0x06 + 2 * i)), record); }
    uint16_t free_instance_mask() const { return ds_.u16(at(0x26)); }
    void set_free_instance_mask(uint16_t v) const { ds_.set_u16(at(0x26), v); }
    uint16_t click_slot() const { return ds_.u16(at(0x28)); }
    void set_click_slot(uint16_t v) const { ds_.set_u16(at(0x28), v); }
    uint16_t help_record() const { return ds_.u16(at(0x2A)); }
    void set_help_record(uint16_t v) const { ds_.set_u16(at(0x2A), v); }

    bool single_instance() const { return instance(kInstances - 1) == kSingleMarker; }

private:
    uint16_t at(uint16_t off) const { return uint16_t(address_ + off); }

    pc::Segment ds_;
    uint16_t address_;
};

// The calculation order: 1024 entries of {slot address, record address}.
class CalcList {
public:
    explicit CalcList(pc::Segment ds) : ds_(ds) {}

    static constexpr uint16_t entry_offset(uint16_t i) { return uint16_t(kCalcList + 4 * i); }
    uint16_t slot(uint16_t i) const { return ds_.u16(entry_offset(i)); }
    void set_slot(uint16_t i, uint16_t v) const { ds_.set_u16(entry_offset(i), v); }
    uint16_t record(uint16_t i) const { return ds_.u16(uint16_t(entry_offset(i) + 2)); }
    void set_record(uint16_t i, uint16_t v) const { ds_.set_u16(uint16_t(entry_offset(i) + 2), v); }

private:
    pc::Segment ds_;
};

// The type code to descriptor map.
inline uint16_t type_table_entry(pc::Segment ds, uint8_t code) {
    return ds.u16(uint16_t(kTypeTable + 2 * code));
}

}  // namespace zun
