/*
 * Routes each port access to the handlers of the range that owns the port, found through a table
 * with one range id per port. The PortMapping that map returns takes the range out again when it
 * is reset or destroyed. Handlers may map and unmap ranges while they run, so a range unmapped
 * during an access is destroyed only once no access is running.
 */
#include "pc/io_bus.h"

#include <stdexcept>
#include <utility>

namespace pc {

PortMapping::PortMapping(PortMapping&& other) noexcept
    : bus_(std::exchange(other.bus_, nullptr)), id_(other.id_) {}

PortMapping& PortMapping::operator=(PortMapping&& other) noexcept {
    if (this != &other) {
        reset();
        bus_ = std::exchange(other.bus_, nullptr);
        id_ = other.id_;
    }
    return *this;
}

PortMapping::~PortMapping() { reset(); }

// Clearing bus_ first makes a second reset, or the destructor after one, do nothing.
void PortMapping::reset() {
    if (IoBus* bus = std::exchange(bus_, nullptr)) bus->unmap(id_);
}

IoBus::IoBus() : owner_(new uint32_t[0x10000]()) {}

PortMapping IoBus::map(uint16_t first, uint16_t count, PortReadFn read, PortWriteFn write) {
    // Needs more than 16 bits: FFF0h with count 16 ends at 10000h.
    const uint32_t end = uint32_t(first) + count;
    if (count == 0 || end > 0x10000) throw std::invalid_argument("port range out of bounds");
    // The whole range is checked before anything changes, so a throw leaves the bus as it was.
    for (uint32_t p = first; p < end; ++p) {
        if (owner_[p] != kNone) throw std::invalid_argument("port range overlaps a mapped port");
    }
    // Takes the first slot freed by unmap before growing; the id is slot + 1 because 0 means
    // unmapped.
    size_t slot = 0;
    while (slot < ranges_.size() && ranges_[slot]) ++slot;
    if (slot == ranges_.size()) ranges_.emplace_back();
    const uint32_t id = uint32_t(slot + 1);
    ranges_[slot] = std::make_unique<Range>(Range{id, first, count, std::move(read), std::move(write)});
    for (uint32_t p = first; p < end; ++p) owner_[p] = id;
    return PortMapping(this, id);
}

void IoBus::unmap(uint32_t id) {
    std::unique_ptr<Range>& range = ranges_[id - 1];
    for (uint32_t p = range->first; p < uint32_t(range->first) + range->count; ++p) owner_[p] = kNone;
    if (accesses_running_ > 0) {
        retired_.push_back(std::move(range));
    } else {
        range.reset();
    }
}

// Accesses nest when a handler uses another port, so only the outermost one may free retired
// ranges.
void IoBus::end_access() {
    if (--accesses_running_ == 0) retired_.clear();
}

IoBus::Range* IoBus::range_of(uint16_t port) {
    const uint32_t id = owner_[port];
    return id == kNone ? nullptr : ranges_[id - 1].get();
}

uint8_t IoBus::read(uint16_t port) {
    Range* range = range_of(port);
    if (!range || !range->read) return kOpenBus;
    ++accesses_running_;
    const uint8_t value = range->read(port);
    end_access();
    return value;
}

void IoBus::write(uint16_t port, uint8_t value) {
    if (logging_) log_.push_back({port, value});
    Range* range = range_of(port);
    if (!range || !range->write) return;
    ++accesses_running_;
    range->write(port, value);
    end_access();
}

}  // namespace pc
