#pragma once
// File dates and times in the packed DOS form, in local time: time = hour << 11 |
// minute << 5 | second / 2, date = (year - 1980) << 9 | month << 5 | day.

#include <cstdint>
#include <ctime>

namespace pc {

struct DosStamp {
    uint16_t time = 0;
    uint16_t date = 0x21;  // 1 January 1980
};

// Times before 1980 give 1 January 1980, 00:00; after 2107 the last day of 2107.
DosStamp dos_stamp_of(std::time_t t);
// Nothing for a date or time that does not exist (month 13, 25 o'clock).
bool time_of_dos_stamp(DosStamp stamp, std::time_t& out);

}  // namespace pc
