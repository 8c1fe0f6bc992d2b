#pragma once
// What a musician sees and hears, as text for a golden file: the eight text pages (25 rows of
// 80 characters, then the attributes) and the bytes the MIDI card sent, by calculation cycle.

#include <cstdint>
#include <string>
#include <vector>

#include "golden/card_sockets.h"
#include "shared/program.h"

namespace zun::test {

// A page as 25 text rows in UTF-8 (code page 437 glyphs, 00h as a blank), then 25 rows of one
// attribute cell each: "." for 00h, else its low hexadecimal digit; a row whose attributes
// have high bits as well gets a second line, "^", with the high digits ("." for 0).
std::string page_text(Program& p, uint8_t page);

// What the card sent, drained into lines "cycle output: bytes" as it grows: for each cycle
// the bytes of output A, then those of output B, each in the order sent.
class MidiLog {
public:
    // Takes what the card sent since the last call, as sent during `cycle`.
    void take(CardSockets& card, int cycle);
    std::string text() const;

private:
    struct Cycle {
        int cycle;
        std::vector<uint8_t> bytes[2];  // of outputs A and B
    };
    std::vector<Cycle> cycles_;
};

}  // namespace zun::test
