#pragma once
// The two 8259A interrupt controllers of an AT: the master at 20h/21h with IRQ 0-7, the slave
// at A0h/A1h with IRQ 8-15 cascaded on the master's IRQ 2. Edge-triggered, fully nested
// mode, as the BIOS programs them.

#include <cstdint>
#include <optional>

#include "pc/io_bus.h"
#include "pc/pc_constants.h"

namespace pc {

inline constexpr uint8_t kIrqLines = 16;

// Where the BIOS puts the lines: IRQ 0-7 at vectors 08h-0Fh, IRQ 8-15 at 70h-77h.
inline constexpr uint8_t kMasterVectorBase = 0x08;
inline constexpr uint8_t kSlaveVectorBase = 0x70;
constexpr uint8_t bios_irq_vector(uint8_t line) {
    return uint8_t(line < 8 ? kMasterVectorBase + line : kSlaveVectorBase + line - 8);
}

// One 8259A.
class PicChip {
public:
    explicit PicChip(uint8_t vector_base) : vector_base_(vector_base) {}

    // `extra_requests` as for next_level.
    uint8_t read_port(bool odd, uint8_t extra_requests = 0);
    void write_port(bool odd, uint8_t value);

    void raise(uint8_t level);  // a rising edge latches the request
    void lower(uint8_t level);

    // The level that would be acknowledged next, or nothing. `extra_requests` are ORed into
    // IRR: the slave's output seen on the master's cascade level.
    std::optional<uint8_t> next_level(uint8_t extra_requests = 0) const;
    // The interrupt acknowledge cycle for that level: moves it from IRR to ISR.
    void acknowledge(uint8_t level);
    uint8_t vector_for(uint8_t level) const { return uint8_t((vector_base_ & 0xF8) | level); }

    uint8_t irr() const { return irr_; }
    uint8_t isr() const { return isr_; }
    uint8_t imr() const { return imr_; }

private:
    enum class Init : uint8_t { kReady, kIcw2, kIcw3, kIcw4 };

    void write_command(uint8_t value);
    void write_data(uint8_t value);
    void operation_command(uint8_t value);
    void end_of_interrupt(std::optional<uint8_t> level, bool rotate);
    std::optional<uint8_t> highest_in_service() const;
    uint8_t priority(uint8_t level) const { return uint8_t((level - lowest_priority_ - 1) & 7); }

    uint8_t vector_base_;
    uint8_t irr_ = 0;
    uint8_t isr_ = 0;
    uint8_t imr_ = 0;
    uint8_t lines_ = 0;            // current input levels, for edge detection
    uint8_t lowest_priority_ = 7;  // level 0 has the highest priority after reset
    bool read_isr_ = false;        // OCW3: the command port reads ISR instead of IRR
    bool poll_next_ = false;       // OCW3 poll command pending
    bool auto_eoi_ = false;
    bool rotate_in_auto_eoi_ = false;
    bool special_mask_ = false;
    bool single_ = false;
    bool expect_icw4_ = false;
    Init init_ = Init::kReady;
};

class Pic {
public:
    static constexpr uint8_t kCascadeLevel = 2;

    // A controller pair on no bus, reached only through its member functions.
    Pic();
    // Answers at 20h/21h and A0h/A1h of `io` for as long as it lives; throws
    // std::invalid_argument when another device has those ports.
    explicit Pic(IoBus& io);
    Pic(const Pic&) = delete;
    Pic& operator=(const Pic&) = delete;

    // Port 20h, 21h, A0h or A1h.
    uint8_t read_port(uint16_t port);
    void write_port(uint16_t port, uint8_t value);

    // Interrupt request line 0-15 from a device.
    void raise_irq(uint8_t line);
    void lower_irq(uint8_t line);
    // Whether the line's request is latched and not yet acknowledged.
    bool requested(uint8_t line) const;
    bool in_service(uint8_t line) const;

    // Whether an interrupt would be taken now (the CPU's interrupt flag aside).
    bool has_interrupt() const { return next_irq().has_value(); }
    // Runs the acknowledge cycle and returns the vector, or nothing when no request passes
    // the masks and priorities.
    std::optional<uint8_t> acknowledge();

    // 16-bit views, IRQ n at bit n.
    uint16_t irr() const { return uint16_t(master_.irr() | (slave_.irr() << 8)); }
    uint16_t isr() const { return uint16_t(master_.isr() | (slave_.isr() << 8)); }
    uint16_t imr() const { return uint16_t(master_.imr() | (slave_.imr() << 8)); }

private:
    std::optional<uint8_t> next_irq() const;  // the line, 0-15
    uint8_t slave_output() const;             // request bit for the master's cascade level

    PicChip master_;
    PicChip slave_;
    PortMapping master_ports_;
    PortMapping slave_ports_;
};

}  // namespace pc
