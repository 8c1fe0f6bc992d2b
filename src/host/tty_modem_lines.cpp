#include "host/tty_modem_lines.h"

#include <sys/ioctl.h>

#include "pc/serial_line.h"

namespace host {

namespace {

// In the order of the counters.
constexpr std::array<uint8_t, 4> kCountedLines{pc::kLineCts, pc::kLineDsr, pc::kLineRi, pc::kLineDcd};

}  // namespace

uint8_t modem_inputs_from_tiocm(int tiocm) {
    uint8_t lines = 0;
    if (tiocm & TIOCM_CTS) lines |= pc::kLineCts;
    if (tiocm & TIOCM_DSR) lines |= pc::kLineDsr;
    if (tiocm & TIOCM_RNG) lines |= pc::kLineRi;
    if (tiocm & TIOCM_CD) lines |= pc::kLineDcd;
    return lines;
}

// A line whose counter moved more than its level shows changed and came back in between.
ModemInputs TtyModemLines::look(const TtyModemLook& look) {
    ModemInputs inputs{modem_inputs_from_tiocm(look.tiocm), 0};
    if (seen_ && look.counts && counts_) {
        for (size_t i = 0; i < kCountedLines.size(); ++i) {
            const int moved = (*look.counts)[i] - (*counts_)[i];
            const bool level_changed = (inputs.lines ^ lines_) & kCountedLines[i];
            if (moved > (level_changed ? 1 : 0)) inputs.pulsed |= kCountedLines[i];
        }
    }
    seen_ = true;
    lines_ = inputs.lines;
    counts_ = look.counts;
    return inputs;
}

}  // namespace host
