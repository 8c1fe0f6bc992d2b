/*
 * Checks how modem line levels and change counters from a tty become UART modem inputs. Each
 * look() is compared with the one before it, so one TtyModemLines must see the looks in order, the
 * first being the baseline. Levels show the present state, while the counters reveal changes that
 * came and went between two looks.
 */
#include "host/tty_modem_lines.h"

#include <sys/ioctl.h>

#include <gtest/gtest.h>

#include "pc/serial_line.h"

namespace host {
namespace {

TEST(TtyModemLines, LevelsMapToTheModemStatusBits) {
    // DTR and RTS are outputs of this side, so they must not appear among the inputs.
    EXPECT_EQ(modem_inputs_from_tiocm(TIOCM_CTS | TIOCM_DSR | TIOCM_RNG | TIOCM_CD | TIOCM_DTR | TIOCM_RTS),
              pc::kModemInputLines);
    EXPECT_EQ(modem_inputs_from_tiocm(TIOCM_CD), pc::kLineDcd);
    EXPECT_EQ(modem_inputs_from_tiocm(TIOCM_RNG), pc::kLineRi);
}

// A line has pulsed when its counter moved by more than its level explains. From off to on, a
// count of 1 is explained and 3 is not; with the level unchanged, even a count of 1 is a pulse.
TEST(TtyModemLines, CountersThatMovedMoreThanTheLevelShowAPulse) {
    using Counts = std::array<int, 4>;  // CTS, DSR, RI, DCD
    struct Case {
        int tiocm_before, tiocm_after;
        Counts moved;
        uint8_t pulsed;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, {0, 0, 0, 0}, 0},
        {0, TIOCM_CTS, {1, 0, 0, 0}, 0},          // one change, seen as one
        {0, 0, {2, 0, 0, 0}, pc::kLineCts},       // on and off again between two looks
        {0, TIOCM_CTS, {3, 0, 0, 0}, pc::kLineCts},
        {0, 0, {0, 0, 1, 0}, pc::kLineRi},        // a ring counted at its end
        {TIOCM_CD, TIOCM_CD, {0, 0, 0, 2}, pc::kLineDcd},
        {0, 0, {0, 4, 0, 0}, pc::kLineDsr},
    };
    // clang-format on
    for (const Case& c : cases) {
        TtyModemLines lines;
        // Counters start above zero, so only their difference from the first look may matter.
        const Counts start{5, 5, 5, 5};
        lines.look({c.tiocm_before, start});
        Counts after = start;
        for (size_t i = 0; i < 4; ++i) after[i] += c.moved[i];
        const ModemInputs got = lines.look({c.tiocm_after, after});
        EXPECT_EQ(got, (ModemInputs{modem_inputs_from_tiocm(c.tiocm_after), c.pulsed}))
            << c.tiocm_before << " -> " << c.tiocm_after;
    }
}

TEST(TtyModemLines, WithoutCountersOnlyLevelsAreKnown) {
    TtyModemLines lines;
    // Without counters nothing can show a pulse, so the second member stays 0 even as CTS changes.
    EXPECT_EQ(lines.look({TIOCM_CTS, std::nullopt}), (ModemInputs{pc::kLineCts, 0}));
    EXPECT_EQ(lines.look({0, std::nullopt}), (ModemInputs{0, 0}));
}

}  // namespace
}  // namespace host
