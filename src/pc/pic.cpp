/*
 * Models the PC's pair of cascaded interrupt controllers. Devices raise lines, which latch
 * requests in a chip's irr_; next_level picks the one that passes the mask, the priorities and the
 * levels in service, and acknowledge normally moves it to isr_ and yields a vector. That isr_ bit
 * holds back lower levels until an end of interrupt arrives through the command port. The slave
 * reaches the master only as a request computed on demand for the cascade level.
 */
#include "pc/pic.h"

namespace pc {

namespace {

constexpr uint8_t bit(uint8_t level) { return uint8_t(1u << level); }

}  // namespace

uint8_t PicChip::read_port(bool odd, uint8_t extra_requests) {
    if (odd) return imr_;
    // A poll replaces one read of the even port and acknowledges as it goes: level 3 reads as 83h,
    // and 0 means nothing was pending.
    if (poll_next_) {
        poll_next_ = false;
        const std::optional<uint8_t> level = next_level(extra_requests);
        if (!level) return 0;
        acknowledge(*level);
        return uint8_t(0x80 | *level);
    }
    return read_isr_ ? isr_ : uint8_t(irr_ | extra_requests);
}

void PicChip::write_port(bool odd, uint8_t value) {
    if (odd) {
        write_data(value);
    } else {
        write_command(value);
    }
}

void PicChip::write_command(uint8_t value) {
    if (value & 0x10) {  // ICW1 starts a new initialisation
        // lines_ is left alone, so an input that is still high requests nothing new until it drops
        // and rises again.
        irr_ = isr_ = imr_ = 0;
        lowest_priority_ = 7;
        read_isr_ = poll_next_ = special_mask_ = false;
        auto_eoi_ = rotate_in_auto_eoi_ = false;
        single_ = value & 0x02;
        expect_icw4_ = value & 0x01;
        init_ = Init::kIcw2;
    } else if (value & 0x08) {  // OCW3
        if (value & 0x04) poll_next_ = true;
        // Bit 1 says whether bit 0 counts: 0Bh selects ISR, 0Ah IRR, and other OCW3 values keep
        // the choice. Bits 6 and 5 pair up the same way for the special mask.
        if (value & 0x02) read_isr_ = value & 0x01;
        if (value & 0x40) special_mask_ = value & 0x20;
    } else {
        operation_command(value);
    }
}

void PicChip::write_data(uint8_t value) {
    switch (init_) {
    case Init::kIcw2:
        vector_base_ = uint8_t(value & 0xF8);
        // ICW1 decides which words follow: after 11h come ICW2, ICW3 and ICW4, and only then does
        // a write set the mask; after 12h ICW2 is the last.
        init_ = !single_ ? Init::kIcw3 : expect_icw4_ ? Init::kIcw4 : Init::kReady;
        break;
    case Init::kIcw3:  // the cascade wiring is fixed on an AT
        init_ = expect_icw4_ ? Init::kIcw4 : Init::kReady;
        break;
    case Init::kIcw4:
        auto_eoi_ = value & 0x02;
        init_ = Init::kReady;
        break;
    case Init::kReady:  // OCW1
        imr_ = value;
        break;
    }
}

// OCW2: bits 7-5 are rotate, specific and EOI; bits 2-0 the level for the specific forms.
void PicChip::operation_command(uint8_t value) {
    const uint8_t level = value & 7;
    switch (value >> 5) {
    case 0b001: end_of_interrupt(std::nullopt, false); break;
    case 0b011: end_of_interrupt(level, false); break;
    case 0b101: end_of_interrupt(std::nullopt, true); break;
    case 0b111: end_of_interrupt(level, true); break;
    case 0b110: lowest_priority_ = level; break;
    case 0b100: rotate_in_auto_eoi_ = true; break;
    case 0b000: rotate_in_auto_eoi_ = false; break;
    default: break;  // 0b010: no operation
    }
}

void PicChip::end_of_interrupt(std::optional<uint8_t> level, bool rotate) {
    // Without a level the highest one in service ends; if there is none, nothing changes, not even
    // the priorities.
    if (!level) level = highest_in_service();
    if (!level) return;
    isr_ = uint8_t(isr_ & ~bit(*level));
    if (rotate) lowest_priority_ = *level;
}

std::optional<uint8_t> PicChip::highest_in_service() const {
    for (uint8_t i = 0; i < 8; ++i) {
        // The scan starts just past lowest_priority_ and wraps: with 2 there, the order is 3, 4,
        // 5, 6, 7, 0, 1, 2.
        const uint8_t level = uint8_t((lowest_priority_ + 1 + i) & 7);
        if (isr_ & bit(level)) return level;
    }
    return std::nullopt;
}

void PicChip::raise(uint8_t level) {
    if (!(lines_ & bit(level))) irr_ = uint8_t(irr_ | bit(level));
    lines_ = uint8_t(lines_ | bit(level));
}

void PicChip::lower(uint8_t level) { lines_ = uint8_t(lines_ & ~bit(level)); }

std::optional<uint8_t> PicChip::next_level(uint8_t extra_requests) const {
    const uint8_t requests = uint8_t((irr_ | extra_requests) & ~imr_);
    for (uint8_t i = 0; i < 8; ++i) {
        const uint8_t level = uint8_t((lowest_priority_ + 1 + i) & 7);
        // In service blocks itself and everything below it, unless the special mask
        // mode lets any level through that is not itself in service.
        if (isr_ & bit(level)) {
            if (!special_mask_) return std::nullopt;
            continue;
        }
        if (requests & bit(level)) return level;
    }
    return std::nullopt;
}

void PicChip::acknowledge(uint8_t level) {
    irr_ = uint8_t(irr_ & ~bit(level));
    // With automatic EOI the level never enters isr_, so it blocks nothing and any rotation has to
    // happen here.
    if (!auto_eoi_) {
        isr_ = uint8_t(isr_ | bit(level));
    } else if (rotate_in_auto_eoi_) {
        lowest_priority_ = level;
    }
}

Pic::Pic() : master_(kMasterVectorBase), slave_(kSlaveVectorBase) {}

Pic::Pic(IoBus& io) : Pic() {
    auto read = [this](uint16_t port) { return read_port(port); };
    auto write = [this](uint16_t port, uint8_t v) { write_port(port, v); };
    master_ports_ = io.map(kPicMasterCommand, 2, read, write);
    slave_ports_ = io.map(kPicSlaveCommand, 2, read, write);
}

uint8_t Pic::read_port(uint16_t port) {
    const bool odd = port & 1;
    return port >= 0xA0 ? slave_.read_port(odd) : master_.read_port(odd, slave_output());
}

void Pic::write_port(uint16_t port, uint8_t value) {
    (port >= 0xA0 ? slave_ : master_).write_port(port & 1, value);
}

void Pic::raise_irq(uint8_t line) {
    if (line < 8) {
        master_.raise(line);
    } else if (line < 16) {
        slave_.raise(uint8_t(line - 8));
    }
}

void Pic::lower_irq(uint8_t line) {
    if (line < 8) {
        master_.lower(line);
    } else if (line < 16) {
        slave_.lower(uint8_t(line - 8));
    }
}

bool Pic::requested(uint8_t line) const { return line < 16 && (irr() >> line) & 1; }

bool Pic::in_service(uint8_t line) const { return line < 16 && (isr() >> line) & 1; }

uint8_t Pic::slave_output() const { return slave_.next_level() ? bit(kCascadeLevel) : uint8_t(0); }

std::optional<uint8_t> Pic::next_irq() const {
    const uint8_t cascade = slave_output();
    const std::optional<uint8_t> level = master_.next_level(cascade);
    if (!level) return std::nullopt;
    if (*level == kCascadeLevel && cascade) return uint8_t(8 + *slave_.next_level());
    return level;
}

std::optional<uint8_t> Pic::acknowledge() {
    const std::optional<uint8_t> line = next_irq();
    if (!line) return std::nullopt;
    if (*line < 8) {
        master_.acknowledge(*line);
        return master_.vector_for(*line);
    }
    const uint8_t level = uint8_t(*line - 8);
    // Both chips take the interrupt into service, so each needs its own EOI unless that is
    // automatic. IRQ 12 sets master ISR bit 2 and slave ISR bit 4, and gives 74h with the BIOS
    // bases.
    master_.acknowledge(kCascadeLevel);
    slave_.acknowledge(level);
    return slave_.vector_for(level);
}

}  // namespace pc
