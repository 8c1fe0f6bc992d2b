/*
 * Converts between host time and packed DOS stamps through the C library's local time, and reads
 * the host clock for the DOS date and time calls. Packing clamps years out of range, while
 * unpacking can fail and then leaves its output untouched.
 */
#include "pc/dos_time.h"

#include <sys/time.h>

#include "pc/dos_host.h"

namespace pc {

DosStamp dos_stamp_of(std::time_t t) {
    std::tm tm{};
    if (!::localtime_r(&t, &tm) || tm.tm_year < 80) return DosStamp{};
    // tm_year counts from 1900, so 207 is 2107, where the 7-bit year field is full at 127.
    if (tm.tm_year > 207)
        return DosStamp{uint16_t(23 << 11 | 59 << 5 | 29), uint16_t(127 << 9 | 12 << 5 | 31)};
    DosStamp s;
    // An odd second is lost: 31 is stored as 15 and reads back as 30.
    s.time = uint16_t(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
    s.date = uint16_t((tm.tm_year - 80) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
    return s;
}

bool time_of_dos_stamp(DosStamp stamp, std::time_t& out) {
    const int day = stamp.date & 0x1F, month = (stamp.date >> 5) & 0x0F, year = stamp.date >> 9;
    const int second = (stamp.time & 0x1F) * 2, minute = (stamp.time >> 5) & 0x3F, hour = stamp.time >> 11;
    if (day < 1 || month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59) return false;
    std::tm tm{};
    tm.tm_year = year + 80;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // No DOS year reaches back to 1969, so -1 can only mean failure here.
    if (t == std::time_t(-1)) return false;
    out = t;
    return true;
}

DosLocalTime host_local_time() {
    timeval tv{};
    ::gettimeofday(&tv, nullptr);
    const std::time_t t = tv.tv_sec;
    std::tm tm{};
    ::localtime_r(&t, &tm);
    DosLocalTime l;
    l.year = tm.tm_year + 1900;
    l.month = tm.tm_mon + 1;
    l.day = tm.tm_mday;
    l.weekday = tm.tm_wday;
    l.hour = tm.tm_hour;
    l.minute = tm.tm_min;
    l.second = tm.tm_sec;
    l.hundredths = int(tv.tv_usec / 10000);
    return l;
}

}  // namespace pc
