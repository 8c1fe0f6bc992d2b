#pragma once
// The 64K I/O port space. Devices install handlers for a port range through a PortMapping,
// which removes them again when it goes. Unmapped ports read FFh and ignore writes, as on an
// ISA bus with nothing answering.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pc {

using PortReadFn = std::function<uint8_t(uint16_t port)>;
using PortWriteFn = std::function<void(uint16_t port, uint8_t value)>;

struct PortWrite {
    uint16_t port;
    uint8_t value;
    friend bool operator==(const PortWrite&, const PortWrite&) = default;
};

class IoBus;

// Owns one mapped range. Must not outlive the bus it came from.
class PortMapping {
public:
    PortMapping() = default;
    PortMapping(PortMapping&& other) noexcept;
    PortMapping& operator=(PortMapping&& other) noexcept;
    PortMapping(const PortMapping&) = delete;
    PortMapping& operator=(const PortMapping&) = delete;
    ~PortMapping();

    void reset();  // unmaps now
    bool active() const { return bus_ != nullptr; }

private:
    friend class IoBus;
    PortMapping(IoBus* bus, uint32_t id) : bus_(bus), id_(id) {}
    IoBus* bus_ = nullptr;
    uint32_t id_ = 0;
};

class IoBus {
public:
    static constexpr uint8_t kOpenBus = 0xFF;

    IoBus();
    IoBus(const IoBus&) = delete;
    IoBus& operator=(const IoBus&) = delete;

    // Ports first .. first + count - 1; a missing read function reads FFh, a missing write
    // function ignores writes. Throws std::invalid_argument for an empty range, one past
    // FFFFh, or one that overlaps a mapped port.
    [[nodiscard]] PortMapping map(uint16_t first, uint16_t count, PortReadFn read, PortWriteFn write);

    uint8_t read(uint16_t port);
    void write(uint16_t port, uint8_t value);
    bool is_mapped(uint16_t port) const { return owner_[port] != kNone; }

    // Records every port write, mapped or not, in order.
    void set_write_log(bool on) { logging_ = on; }
    const std::vector<PortWrite>& write_log() const { return log_; }
    void clear_write_log() { log_.clear(); }

private:
    friend class PortMapping;
    static constexpr uint32_t kNone = 0;

    struct Range {
        uint32_t id = kNone;
        uint16_t first = 0;
        uint16_t count = 0;
        PortReadFn read;
        PortWriteFn write;
    };

    void unmap(uint32_t id);
    Range* range_of(uint16_t port);
    void end_access();

    // Slot id - 1 is the index. Held by pointer so that a handler may map another range
    // while it runs; one it unmaps meanwhile is kept alive until the access has ended.
    std::vector<std::unique_ptr<Range>> ranges_;
    std::vector<std::unique_ptr<Range>> retired_;
    int accesses_running_ = 0;
    std::unique_ptr<uint32_t[]> owner_;  // slot id per port, kNone when unmapped
    bool logging_ = false;
    std::vector<PortWrite> log_;
};

}  // namespace pc
