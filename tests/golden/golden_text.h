#pragma once
// What a musician sees and hears, as text for a golden file: the eight text pages (25 rows of
// 80 characters, then the attributes) and the MIDI bytes by calculation cycle.

#include <cstdint>
#include <string>
#include <vector>

#include "shared/program.h"
#include "support/recording_midi.h"

namespace zun::test {

// A page as 25 text rows in UTF-8 (code page 437 glyphs, 00h as a blank), then 25 rows of one
// attribute cell each: "." for 00h, else its low hexadecimal digit; a row whose attributes
// have high bits as well gets a second line, "^", with the high digits ("." for 0).
std::string page_text(Program& p, uint8_t page);

// The MIDI layer's record, drained into lines "cycle  port: bytes" as it grows.
class MidiLog {
public:
    // Takes what the layer recorded since the last call, as sent during `cycle`.
    void take(RecordingMidi& midi, int cycle);
    const std::string& text() const { return text_; }

private:
    void add(int cycle, const std::string& where, const std::vector<uint8_t>& bytes);

    std::string text_;
    int notes_off_ = 0;
};

}  // namespace zun::test
