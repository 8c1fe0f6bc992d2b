#include "host/midi_message_assembler.h"

namespace host {

size_t midi_message_length(uint8_t status) {
    if (status < 0x80) return 0;
    if (status < 0xC0 || (status >= 0xE0 && status < 0xF0)) return 3;
    if (status < 0xE0) return 2;
    switch (status) {
    case 0xF1:
    case 0xF3: return 2;
    case 0xF2: return 3;
    case 0xF6: return 1;
    default: return status >= 0xF8 ? 1 : 0;
    }
}

void MidiMessageAssembler::put(uint8_t b) {
    if (b >= 0xF8) {
        sink_(&b, 1);  // real time: at once, the message around it goes on
        return;
    }
    if (b & 0x80)
        put_status(b);
    else
        put_data(b);
}

void MidiMessageAssembler::put_status(uint8_t b) {
    // Any status byte ends a system-exclusive message; an unfinished other message is lost.
    if (in_sysex_) {
        message_.push_back(0xF7);
        end_sysex();
        if (b == 0xF7) return;
    }
    message_.clear();
    expected_ = 0;
    if (b == 0xF7) return;  // a lone end of exclusive has nothing to end
    if (b == 0xF0) {
        in_sysex_ = true;
        running_ = 0;
        message_.push_back(b);
        return;
    }
    running_ = b < 0xF0 ? b : 0;  // system common messages cancel running status
    expected_ = midi_message_length(b);
    if (expected_ == 0) return;  // F4h, F5h: undefined, dropped
    message_.push_back(b);
    if (message_.size() == expected_) emit();
}

void MidiMessageAssembler::put_data(uint8_t b) {
    if (in_sysex_) {
        message_.push_back(b);
        if (message_.size() >= kSysexPiece) {
            sink_(message_.data(), message_.size());
            message_.clear();
        }
        return;
    }
    if (expected_ == 0) {
        if (running_ == 0) return;  // no status to belong to
        message_.assign(1, running_);
        expected_ = midi_message_length(running_);
    }
    message_.push_back(b);
    if (message_.size() == expected_) emit();
}

void MidiMessageAssembler::end_sysex() {
    sink_(message_.data(), message_.size());
    message_.clear();
    in_sysex_ = false;
}

void MidiMessageAssembler::emit() {
    sink_(message_.data(), message_.size());
    message_.clear();
    expected_ = 0;
}

}  // namespace host
