#pragma once
// What the DOS services take from the host: the start directory, where console output goes,
// the local time, and the terminal's hand-over to a program that EXEC starts.

#include <cstdint>
#include <functional>
#include <string>

namespace pc {

struct DosLocalTime {
    int year = 1980, month = 1, day = 1;  // month 1-12
    int weekday = 2;                      // 0 = Sunday
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// Around a program that EXEC starts: the terminal is handed to it, and taken back after.
struct ExecTerminal {
    std::function<void()> hand_over;
    std::function<void()> take_back;
};

struct DosHost {
    // Absolute host path of the current directory of C: at start; empty: the process's own.
    std::string start_directory;
    // Console output, one byte at a time; empty: kept in DosConsole::recorded().
    std::function<void(uint8_t)> console_out;
    // The local date and time; empty: the host's clock.
    std::function<DosLocalTime()> local_time;
    // Paragraph of the program's prefix, whose second half is the first transfer area.
    uint16_t psp_segment = 0x0FF0;
    ExecTerminal exec_terminal;
};

DosLocalTime host_local_time();

}  // namespace pc
