/*
 * Gives each named handler an eight-byte stub in emulated memory and turns an address back into
 * its handler. A stub's position in the area is also its index in the two parallel vectors, so
 * lookup is arithmetic, not a search. Entries are never removed, which keeps addresses already
 * handed out valid.
 */
#include "pc/callback_area.h"

#include <stdexcept>
#include <utility>

namespace pc {

namespace {

// An undefined opcode, so that nothing mistakes a stub for an IRET; the handler number and
// an IRET follow.
constexpr uint8_t kMarker[2] = {0x0F, 0xFF};

}  // namespace

CallbackArea::CallbackArea(Memory& memory) : memory_(memory) {
    memory_.write8(kDefaultIret.linear_address(), kIret);
}

FarPtr CallbackArea::add(std::string name, InterruptHandler handler) {
    for (size_t i = 0; i < names_.size(); ++i) {
        // A known name keeps its stub, so vectors already pointing there reach the new handler.
        if (names_[i] == name) {
            handlers_[i] = std::move(handler);
            return {uint16_t(kFirstOffset + i * kStubSize), kSegment};
        }
    }
    if (names_.size() == kCapacity) throw std::length_error("no room for another interrupt handler");
    const size_t index = names_.size();
    const FarPtr stub{uint16_t(kFirstOffset + index * kStubSize), kSegment};
    const uint32_t at = stub.linear_address();
    memory_.write8(at, kMarker[0]);
    memory_.write8(at + 1, kMarker[1]);
    memory_.write16(at + 2, uint16_t(index));
    memory_.write8(at + 4, kIret);
    names_.push_back(std::move(name));
    handlers_.push_back(std::move(handler));
    return stub;
}

bool CallbackArea::holds(const std::string& name) const {
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return bool(handlers_[i]);
    }
    return false;
}

// Only the first byte of a stub counts: F000:1008 is index 1, but F000:1009 leaves a remainder and
// gives nothing.
std::optional<size_t> CallbackArea::index_of(FarPtr target) const {
    const uint32_t first = linear(kSegment, kFirstOffset);
    const uint32_t at = target.linear_address();
    if (at < first || (at - first) % kStubSize != 0) return std::nullopt;
    const size_t index = (at - first) / kStubSize;
    if (index >= handlers_.size()) return std::nullopt;
    return index;
}

// The pointer leads into a vector that may move when add appends, so it must not be kept across an
// add.
const InterruptHandler* CallbackArea::find(FarPtr target) const {
    const std::optional<size_t> index = index_of(target);
    return index ? &handlers_[*index] : nullptr;
}

const std::string* CallbackArea::name_of(FarPtr target) const {
    const std::optional<size_t> index = index_of(target);
    return index ? &names_[*index] : nullptr;
}

}  // namespace pc
