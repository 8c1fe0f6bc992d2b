#include "pc/uart8250.h"

#include <algorithm>

#include "pc/machine.h"

namespace pc {

Uart8250::Uart8250(Machine& machine, ComPort port, SerialLine& line)
    : machine_(machine), port_(port), line_(line) {
    ports_ = machine.io().map(
        port.base, kPortCount, [this](uint16_t p) { return read(uint16_t(p - port_.base)); },
        [this](uint16_t p, uint8_t v) { write(uint16_t(p - port_.base), v); });
    // The line gets this first format unconditionally; update_format later passes on only
    // differences from it.
    format_ = SerialFormat::from_registers(lcr_, latch_);
    line_.attach(this);
    line_.set_format(format_);
    line_.set_control_lines(false, false);
    poll_hook_ = machine.add_poll_hook([this] { poll(); });
    deadline_ =
        machine.add_deadline([this] { return std::min(next_deadline_ns(), line_.next_deadline_ns()); });
    // A line without a descriptor leaves wake_fd_ inactive, and poll then reports it as not ready.
    if (line_.wake_fd() >= 0) wake_fd_ = machine.add_wake_fd(line_.wake_fd());
}

Uart8250::~Uart8250() {
    // The line lets go of the port first, so it has no pointer to a destroyed object; a level
    // still high is then lowered, as nothing else here would do it.
    line_.attach(nullptr);
    if (irq_high_) machine_.lower_irq(port_.irq);
}

int64_t Uart8250::now() const { return machine_.clock().now_ns(); }

uint8_t Uart8250::read(uint16_t offset) {
    advance_transmitter();
    const bool dlab = lcr_ & kLcrDlab;
    uint8_t value = 0xFF;
    switch (offset) {
    case kData: value = dlab ? uint8_t(latch_) : read_data(); break;
    case kIer: value = dlab ? uint8_t(latch_ >> 8) : ier_; break;
    case kIir: value = read_iir(); break;
    case kLcr: value = lcr_; break;
    case kMcr: value = mcr_; break;
    case kLsr: value = read_lsr(); break;
    case kMsr: value = read_msr(); break;
    default: break;
    }
    // Reads change state too: taking the data, the identification, LSR or MSR can each remove the
    // pending condition.
    update_irq();
    return value;
}

void Uart8250::write(uint16_t offset, uint8_t value) {
    advance_transmitter();
    const bool dlab = lcr_ & kLcrDlab;
    switch (offset) {
    case kData:
        // Each half of the divisor is replaced alone and takes effect at once, so between the two
        // writes the format follows a mix of old and new bytes.
        if (dlab)
            write_latch(uint16_t((latch_ & 0xFF00) | value));
        else
            write_data(value);
        break;
    case kIer:
        if (dlab)
            write_latch(uint16_t((latch_ & 0x00FF) | (value << 8)));
        else
            write_ier(value);
        break;
    case kLcr: write_lcr(value); break;
    case kMcr: write_mcr(value); break;
    default: break;  // IIR, LSR and MSR take no writes that matter
    }
    update_irq();
}

uint8_t Uart8250::read_data() {
    data_ready_ = false;
    return rbr_;
}

uint8_t Uart8250::read_iir() {
    // The value is taken before the acknowledgement, so this read still reports the condition it
    // clears.
    const uint8_t iir = pending_interrupt();
    // Reading the identification is what acknowledges an empty holding register.
    if (iir == kIirTransmitEmpty) transmit_interrupt_ = false;
    return iir;
}

uint8_t Uart8250::read_lsr() {
    uint8_t lsr = 0;
    if (data_ready_) lsr |= kLsrDataReady;
    if (overrun_) lsr |= kLsrOverrun;
    if (!holding_) lsr |= kLsrHoldingEmpty;
    if (!holding_ && !shifting_) lsr |= kLsrTransmitterEmpty;
    // The overrun is reported once; data ready stays until the data register itself is read.
    overrun_ = false;
    return lsr;
}

uint8_t Uart8250::read_msr() {
    const uint8_t msr = uint8_t(msr_lines_ | msr_deltas_);
    msr_deltas_ = 0;
    return msr;
}

void Uart8250::write_data(uint8_t value) {
    transmit_interrupt_ = false;
    if (!shifting_ && !holding_) {
        // On the machine's time, so that a frame written by a late wake-up leaves when it was
        // due and its peer gets that end; never before the last frame's end.
        start_frame(value, std::max(machine_.time_ns(), shift_end_ns_));
        transmit_interrupt_ = true;  // the holding register is empty again at once
    } else {
        holding_ = value;  // a byte already holding is overwritten, as on the chip
    }
}

void Uart8250::write_ier(uint8_t value) {
    // Only the 0 to 1 change of the enable bit counts; it brings back a transmit interrupt already
    // acknowledged, provided the holding register is empty.
    const bool enables_transmit = (value & kIerTransmitEmpty) && !(ier_ & kIerTransmitEmpty);
    ier_ = value & 0x0F;
    if (enables_transmit && !holding_) transmit_interrupt_ = true;
}

void Uart8250::write_lcr(uint8_t value) {
    lcr_ = value;
    update_format();
}

void Uart8250::write_latch(uint16_t latch) {
    latch_ = latch;
    update_format();
}

void Uart8250::update_format() {
    const SerialFormat format = SerialFormat::from_registers(lcr_, latch_);
    // Rewriting the same settings or toggling DLAB alone should not disturb the line. A frame
    // already being shifted keeps its end time; the new format counts from the next one.
    if (format == format_) return;
    format_ = format;
    line_.set_format(format_);
}

void Uart8250::write_mcr(uint8_t value) {
    const uint8_t controls = kMcrDtr | kMcrRts;
    const bool changed = (mcr_ ^ value) & controls;
    mcr_ = value & 0x1F;
    if (changed) line_.set_control_lines(mcr_ & kMcrDtr, mcr_ & kMcrRts);
}

void Uart8250::set_modem_inputs(uint8_t lines, uint8_t pulsed) {
    lines &= kModemInputLines;
    // A pulsed line counts as changed even if it ends at its old level. Deltas add up over several
    // calls until MSR is read.
    const uint8_t changed = uint8_t((msr_lines_ ^ lines) | pulsed);
    if (changed & kLineCts) msr_deltas_ |= kMsrDeltaCts;
    if (changed & kLineDsr) msr_deltas_ |= kMsrDeltaDsr;
    if (changed & kLineDcd) msr_deltas_ |= kMsrDeltaDcd;
    // Only the end of a ring counts; a pulse has had its end.
    const bool ring_ended = ((msr_lines_ & kLineRi) && !(lines & kLineRi)) || (pulsed & kLineRi);
    if (ring_ended) msr_deltas_ |= kMsrTrailingRi;
    msr_lines_ = lines;
    update_irq();
}

void Uart8250::receive_frame(uint8_t data) {
    // The new byte replaces the unread one, which is lost; the flag is all that tells of it.
    if (data_ready_) overrun_ = true;
    rbr_ = uint8_t(data & format_.data_mask());
    data_ready_ = true;
    update_irq();
}

void Uart8250::start_frame(uint8_t value, int64_t start_ns) {
    shifting_ = true;
    shift_end_ns_ = start_ns + format_.frame_ns();
    line_.transmit(uint8_t(value & format_.data_mask()), start_ns, shift_end_ns_);
}

// Frames that have had their time leave; on a real port they leave only once the port has
// sent them, so that nothing the program does next overtakes them.
void Uart8250::advance_transmitter() {
    const int64_t t = now();
    while (shifting_ && t >= shift_end_ns_) {
        if (line_.transmit_pending()) {
            line_held_ = true;
            return;
        }
        // The next frame starts where the last one ended, not at the poll, so late polls don't
        // stretch the stream. With 312500 ns frames begun at 0 and a poll at 700000, the held byte
        // runs from 312500 to 625000 and leaves in the same loop. After a hold by the line the
        // computed end is too early, so the current time is used.
        const int64_t free_at = line_held_ ? t : shift_end_ns_;
        line_held_ = false;
        shifting_ = false;
        if (holding_) {
            const uint8_t next = *holding_;
            holding_.reset();
            start_frame(next, free_at);
            transmit_interrupt_ = true;
        }
    }
}

int64_t Uart8250::next_deadline_ns() const {
    // A frame held by a real port is the line's to watch.
    return shifting_ && !line_held_ ? shift_end_ns_ : Pit::kNever;
}

void Uart8250::poll() {
    advance_transmitter();
    // The line's frames to the PC start on the machine's time too.
    line_.poll(machine_.time_ns(), wake_fd_.active() && machine_.take_ready(line_.wake_fd()));
    update_irq();
}

// The chip's priorities: line status, received data, holding register empty, modem status.
uint8_t Uart8250::pending_interrupt() const {
    if ((ier_ & kIerLineStatus) && overrun_) return kIirLineStatus;
    if ((ier_ & kIerReceived) && data_ready_) return kIirReceived;
    if ((ier_ & kIerTransmitEmpty) && transmit_interrupt_) return kIirTransmitEmpty;
    if ((ier_ & kIerModemStatus) && msr_deltas_) return kIirModemStatus;
    return kIirNone;
}

void Uart8250::update_irq() {
    // The comparison must be with kIirNone, which is 01h; zero is the modem status interrupt.
    const bool high = (mcr_ & kMcrOut2) && pending_interrupt() != kIirNone;
    // The machine hears only of level changes, so a second condition arising while the output is
    // high makes no new edge.
    if (high == irq_high_) return;
    irq_high_ = high;
    if (high)
        machine_.raise_irq(port_.irq);
    else
        machine_.lower_irq(port_.irq);
}

}  // namespace pc
