#pragma once
// The 1 MB real-mode address space of the emulated PC.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace pc {

constexpr uint32_t kMemorySize = 1u << 20;
constexpr uint32_t kAddressMask = kMemorySize - 1;

// Segment:offset to a linear address; wraps at 1 MB as on an 8086.
constexpr uint32_t linear(uint16_t segment, uint16_t offset) {
    return ((uint32_t(segment) << 4) + offset) & kAddressMask;
}

struct FarPtr {
    uint16_t offset = 0;
    uint16_t segment = 0;
    constexpr uint32_t linear_address() const { return linear(segment, offset); }
    friend constexpr bool operator==(FarPtr, FarPtr) = default;
};

class Memory {
public:
    Memory() : bytes_(kMemorySize, 0) {}

    uint8_t read8(uint32_t addr) const { return bytes_[addr & kAddressMask]; }
    void write8(uint32_t addr, uint8_t v) { bytes_[addr & kAddressMask] = v; }
    // Little-endian; each byte wraps on its own.
    uint16_t read16(uint32_t addr) const { return uint16_t(read8(addr) | (read8(addr + 1) << 8)); }
    void write16(uint32_t addr, uint16_t v) {
        write8(addr, uint8_t(v));
        write8(addr + 1, uint8_t(v >> 8));
    }
    FarPtr read_far(uint32_t addr) const { return {read16(addr), read16(addr + 2)}; }
    void write_far(uint32_t addr, FarPtr p) {
        write16(addr, p.offset);
        write16(addr + 2, p.segment);
    }
    void fill(uint32_t addr, uint32_t count, uint8_t v) {
        for (uint32_t i = 0; i < count; ++i) write8(addr + i, v);
    }
    // Copies `out.size()` bytes from `addr` on, wrapping at 1 MB.
    void copy_out(uint32_t addr, std::span<uint8_t> out) const {
        addr &= kAddressMask;
        const size_t first = std::min<size_t>(out.size(), kMemorySize - addr);
        std::memcpy(out.data(), bytes_.data() + addr, first);
        if (first < out.size()) std::memcpy(out.data() + first, bytes_.data(), out.size() - first);
    }

private:
    std::vector<uint8_t> bytes_;
};

// A 64 KB window of memory at a paragraph. Offsets wrap within the segment.
class Segment {
public:
    Segment(Memory& memory, uint16_t selector) : memory_(&memory), selector_(selector) {}

    uint16_t selector() const { return selector_; }
    Memory& memory() const { return *memory_; }
    uint32_t address(uint16_t off) const { return linear(selector_, off); }

    uint8_t u8(uint16_t off) const { return memory_->read8(address(off)); }
    void set_u8(uint16_t off, uint8_t v) const { memory_->write8(address(off), v); }
    uint16_t u16(uint16_t off) const { return uint16_t(u8(off) | (u8(uint16_t(off + 1)) << 8)); }
    void set_u16(uint16_t off, uint16_t v) const {
        set_u8(off, uint8_t(v));
        set_u8(uint16_t(off + 1), uint8_t(v >> 8));
    }
    void fill(uint16_t off, uint32_t count, uint8_t v) const {
        for (uint32_t i = 0; i < count; ++i) set_u8(uint16_t(off + i), v);
    }
    // Copies between a host buffer and the segment, wrapping within it.
    void read_bytes(uint16_t off, uint8_t* out, uint32_t count) const {
        for (uint32_t i = 0; i < count; ++i) out[i] = u8(uint16_t(off + i));
    }
    void write_bytes(uint16_t off, const uint8_t* in, uint32_t count) const {
        for (uint32_t i = 0; i < count; ++i) set_u8(uint16_t(off + i), in[i]);
    }

private:
    Memory* memory_;
    uint16_t selector_;
};

}  // namespace pc
