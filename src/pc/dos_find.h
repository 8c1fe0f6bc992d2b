#pragma once
// DOS find first and next (4Eh, 4Fh) with the disk transfer area (1Ah set, 2Fh get).
// A search lists, in name order, the 8.3 names of a directory that match the pattern;
// other host names are never found. Directories come only when asked for, and "." and
// ".." never. Calls on behalf of the work space use a transfer area of their own, so that
// they cannot move the program's, and continue only searches of their own.
//
// Transfer area after a match: 00h-14h the search (drive, pattern, attributes, search
// number), 15h attributes, 16h time, 18h date, 1Ah size (32 bits), 1Eh the name, upper
// case, zero-terminated in 13 bytes.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "pc/dos_disk.h"
#include "pc/dos_time.h"
#include "pc/machine.h"
#include "pc/registration.h"

namespace pc {

// Where a found name stands in the transfer area, which every program reads it from.
inline constexpr uint16_t kDtaName = 0x1E;
inline constexpr uint16_t kDtaNameBytes = 13;

class DosFind {
public:
    DosFind(Machine& machine, DosDisk& disk, FarPtr default_dta);
    DosFind(const DosFind&) = delete;
    DosFind& operator=(const DosFind&) = delete;

    // Answers its functions in `dos` for as long as it lives; throws std::invalid_argument
    // when one of them is answered already.
    void install(Dos& dos);
    FarPtr dta() const;

    // Searches kept for find next at once; the oldest is dropped beyond that.
    static constexpr size_t kMaxSearches = 16;

private:
    struct Entry {
        std::string name;
        uint8_t attributes = 0;
        uint32_t size = 0;
        DosStamp stamp;
    };
    struct Search {
        uint16_t id = 0;
        bool workspace = false;  // begun on behalf of the work space: only it goes on with it
        std::vector<Entry> entries;
        size_t next = 0;
    };

    void find_first(Regs& regs);  // DS:DX pattern, CX attributes
    void find_next(Regs& regs);
    FarPtr& current_dta();
    void fill_dta(const Search& search, const Entry& entry, const std::string& fcb_pattern,
                  uint8_t attributes);
    static std::vector<Entry> list(const std::string& directory, const std::string& pattern,
                                   uint8_t attributes);

    Machine& machine_;
    DosDisk& disk_;
    FarPtr program_dta_;
    FarPtr workspace_dta_;
    std::deque<Search> searches_;
    uint16_t next_id_ = 1;
    Registration functions_;  // last: goes before what its functions use
};

}  // namespace pc
