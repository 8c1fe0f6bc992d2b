#pragma once
// The reserved area in the BIOS segment where each C++ interrupt handler has its own far
// address, so that vectors pointing at handlers can be read, saved, replaced and chained
// like any others. Each stub holds a marker that is not an IRET; the default handler that
// unused vectors point to is a single IRET byte.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/memory.h"
#include "pc/regs.h"

namespace pc {

class CallbackArea {
public:
    static constexpr uint16_t kSegment = 0xF000;
    static constexpr uint16_t kFirstOffset = 0x1000;
    static constexpr uint16_t kStubSize = 8;
    static constexpr uint16_t kCapacity = 1024;
    static constexpr FarPtr kDefaultIret{0xFF53, 0xF000};
    static constexpr uint8_t kIret = 0xCF;

    explicit CallbackArea(Memory& memory);

    // A new stub for `handler`, or the same stub with the handler replaced when `name` is
    // already registered. Throws std::length_error when the area is full.
    FarPtr add(std::string name, InterruptHandler handler);
    // The handler whose stub is at `target` (any segment:offset of the same address).
    const InterruptHandler* find(FarPtr target) const;
    const std::string* name_of(FarPtr target) const;
    // Whether `name` is registered with a handler that is not empty.
    bool holds(const std::string& name) const;

private:
    std::optional<size_t> index_of(FarPtr target) const;

    Memory& memory_;
    std::vector<std::string> names_;
    std::vector<InterruptHandler> handlers_;
};

}  // namespace pc
