#pragma once
// Where the installer keeps its data in the emulated memory: one small data segment right
// behind its prefix, then its stack. Every buffer has the size the installer gives it.

#include <cstdint>

namespace zun {

struct InstallLayout {
    uint16_t psp = 0x0FF0;
    uint16_t data() const { return uint16_t(psp + 0x10); }
    uint16_t stack() const { return uint16_t(data() + kDataParagraphs); }
    // The installer's memory block ends 60h paragraphs above the start of its stack.
    uint16_t resident_paragraphs() const { return uint16_t(stack() + 0x60 - psp); }

    static constexpr uint16_t kDataParagraphs = 0x40;
    // Offsets in the data segment.
    static constexpr uint16_t kDta = 0x0000;          // 43 bytes
    static constexpr uint16_t kFcbs = 0x0030;         // two blocks of 37, one behind the other
    static constexpr uint16_t kExecBlock = 0x0080;    // 14 bytes
    static constexpr uint16_t kTail = 0x0090;         // count, text, CR: 128 bytes
    static constexpr uint16_t kCandidate = 0x0110;    // 64 bytes
    static constexpr uint16_t kInterpreter = 0x0150;  // 60 bytes
    static constexpr uint16_t kFirstName = 0x0190;    // DOS names of the file calls, 128 each
    static constexpr uint16_t kSecondName = 0x0210;

    static constexpr uint16_t kFcbBytes = 37;
    static constexpr uint16_t kCandidateChars = 63;
    static constexpr uint16_t kInterpreterChars = 59;
    static constexpr uint16_t kNameBytes = 128;
};

}  // namespace zun
