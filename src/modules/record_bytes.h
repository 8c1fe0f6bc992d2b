#pragma once
// Addresses of the state bytes that handlers keep in their own record words: the low or high
// byte of word k or of the spare word, and the clock edge kept in bit 0 of such a byte.

#include <cstdint>

#include "shared/endings.h"
#include "shared/module_record.h"

namespace zun {

inline uint16_t low_byte_at(const ModuleRecord& rec, uint16_t k) {
    return uint16_t(rec.address() + ModuleRecord::word_offset(k));
}
inline uint16_t high_byte_at(const ModuleRecord& rec, uint16_t k) { return uint16_t(low_byte_at(rec, k) + 1); }
inline uint16_t spare_low_at(const ModuleRecord& rec) { return low_byte_at(rec, uint16_t(rec.word_count() + 1)); }
inline uint16_t spare_high_at(const ModuleRecord& rec) { return uint16_t(spare_low_at(rec) + 1); }

inline uint8_t record_byte(const ModuleRecord& rec, uint16_t address) { return rec.segment().u8(address); }
inline void set_record_byte(const ModuleRecord& rec, uint16_t address, uint8_t v) {
    rec.segment().set_u8(address, v);
}

// The nz-after-zero edge of input word k, its flag in bit 0 of the byte at `flag_byte`.
inline bool input_edge(const ModuleRecord& rec, uint16_t k, uint16_t flag_byte) {
    return strobe_edge(rec.segment(), flag_byte, 0x01, rec.input(k));
}

}  // namespace zun
