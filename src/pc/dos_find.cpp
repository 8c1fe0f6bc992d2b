/*
 * Answers DOS directory searches from a snapshot of the host directory. Find first reads and sorts
 * the matches at once, writes the first into the caller's transfer area and queues the rest under
 * a search number; find next takes that number back from the area and hands out the stored entry,
 * without looking at the host again. Program and work space each have their own transfer area
 * address, chosen at each call by the machine's restricted state.
 */
#include "pc/dos_find.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <map>

#include "pc/dos_errors.h"
#include "pc/dos_memory.h"
#include "pc/dos_names.h"

namespace pc {

namespace {

constexpr uint8_t kAttrReadOnly = 0x01, kAttrDirectory = 0x10, kAttrArchive = 0x20;
constexpr uint16_t kDtaDrive = 0x00, kDtaPattern = 0x01, kDtaSearchAttributes = 0x0C, kDtaSearchId = 0x0D,
                   kDtaAttributes = 0x15, kDtaTime = 0x16, kDtaDate = 0x18, kDtaSize = 0x1A;

// Of the host names that fold to one DOS name, the one DosDisk::find_entry opens.
bool preferred(const std::string& candidate, const std::string& kept, const std::string& upper) {
    // The all-upper-case spelling wins, otherwise the lowest in byte order, so the order of
    // readdir has no influence: of "readme.txt" and "Readme.txt" the second is kept, and
    // "README.TXT" beats both.
    if (kept == upper) return false;
    return candidate == upper || candidate < kept;
}

}  // namespace

DosFind::DosFind(Machine& machine, DosDisk& disk, FarPtr default_dta)
    : machine_(machine), disk_(disk), program_dta_(default_dta), workspace_dta_(default_dta) {}

void DosFind::install(Dos& dos) {
    functions_ = dos.add_functions({
        {0x1A,
         [this](Regs& r) {
             current_dta() = FarPtr{r.dx, r.ds};
         }},
        {0x2F,
         [this](Regs& r) {
             r.bx = current_dta().offset;
             r.es = current_dta().segment;
         }},
        {0x4E, [this](Regs& r) { find_first(r); }},
        {0x4F, [this](Regs& r) { find_next(r); }},
    });
}

FarPtr DosFind::dta() const { return machine_.dos().restricted() ? workspace_dta_ : program_dta_; }

// Gives a reference so that 1Ah can replace the address of the calling side alone.
FarPtr& DosFind::current_dta() { return machine_.dos().restricted() ? workspace_dta_ : program_dta_; }

std::vector<DosFind::Entry> DosFind::list(const std::string& directory, const std::string& pattern,
                                          uint8_t attributes) {
    const std::optional<FcbName> fcb = fcb_name(pattern);
    std::map<std::string, std::string> chosen;  // DOS name -> host name
    if (DIR* dir = ::opendir(directory.c_str())) {
        while (const dirent* e = ::readdir(dir)) {
            const std::string host = e->d_name;
            // A pattern with no 11-character form matches nothing, and the list stays empty.
            if (!fcb || !dos_name_matches(host, *fcb)) continue;
            const std::string upper = dos_upper(host);
            auto [it, added] = chosen.emplace(upper, host);
            if (!added && preferred(host, it->second, upper)) it->second = host;
        }
        ::closedir(dir);
    }
    std::vector<Entry> out;
    for (const auto& [name, host] : chosen) {
        const std::string full = (directory == "/" ? "/" : directory + "/") + host;
        struct stat st {};
        // stat follows symbolic links, so a link is listed as what it leads to; a dangling one is
        // left out.
        if (::stat(full.c_str(), &st) != 0) continue;
        const bool is_dir = S_ISDIR(st.st_mode);
        // Regular files are listed whatever attributes were asked for; the directory bit only adds
        // directories.
        if (!(S_ISREG(st.st_mode) || (is_dir && (attributes & kAttrDirectory)))) continue;
        Entry entry;
        entry.name = name;
        entry.attributes =
            is_dir ? kAttrDirectory
                   : uint8_t(kAttrArchive | (::access(full.c_str(), W_OK) != 0 ? kAttrReadOnly : 0));
        // Without the limit a 5 GiB file would wrap to 1 GiB; it is reported as FFFFFFFFh instead.
        entry.size = uint32_t(std::min<uint64_t>(uint64_t(st.st_size), std::numeric_limits<uint32_t>::max()));
        entry.stamp = dos_stamp_of(st.st_mtime);
        out.push_back(std::move(entry));
    }
    return out;
}

void DosFind::fill_dta(const Search& search, const Entry& entry, const std::string& fcb_pattern,
                       uint8_t attributes) {
    const FarPtr at = current_dta();
    const Segment dta(machine_.memory(), at.segment);
    // Offsets wrap within the segment: an area at FFF0h has its name field at 000Eh.
    auto off = [&](uint16_t field) { return uint16_t(at.offset + field); };
    // Clears 43 bytes, which also supplies the zero after the name, since a name of 12 characters
    // leaves the 13th byte untouched.
    dta.fill(at.offset, kDtaName + kDtaNameBytes, 0);
    dta.set_u8(off(kDtaDrive), kDriveC + 1);
    for (size_t i = 0; i < fcb_pattern.size(); ++i)
        dta.set_u8(off(uint16_t(kDtaPattern + i)), uint8_t(fcb_pattern[i]));
    dta.set_u8(off(kDtaSearchAttributes), attributes);
    dta.set_u16(off(kDtaSearchId), search.id);
    dta.set_u8(off(kDtaAttributes), entry.attributes);
    dta.set_u16(off(kDtaTime), entry.stamp.time);
    dta.set_u16(off(kDtaDate), entry.stamp.date);
    dta.set_u16(off(kDtaSize), uint16_t(entry.size));
    dta.set_u16(off(kDtaSize + 2), uint16_t(entry.size >> 16));
    for (size_t i = 0; i < entry.name.size(); ++i)
        dta.set_u8(off(uint16_t(kDtaName + i)), uint8_t(entry.name[i]));
}

void DosFind::find_first(Regs& regs) {
    const std::optional<std::string> text = read_asciiz(machine_.memory(), regs.ds, regs.dx);
    if (!text) return dos_fail(regs, kDosErrorPathNotFound);
    const HostPath path = disk_.resolve_pattern(*text);
    if (path.error) return dos_fail(regs, path.error);
    const uint8_t attributes = uint8_t(regs.cx);
    Search search;
    search.id = next_id_++;
    search.workspace = machine_.dos().restricted();
    // Number 0 is never given out, so a zeroed transfer area continues no search.
    if (next_id_ == 0) next_id_ = 1;
    search.entries = list(path.directory, path.name, attributes);
    if (search.entries.empty()) return dos_fail(regs, kDosErrorNoMoreFiles);
    // The pattern surely has this form here, because an invalid one would have left the list
    // empty.
    const FcbName fcb = *fcb_name(path.name);
    fill_dta(search, search.entries[0], std::string(fcb.begin(), fcb.end()), attributes);
    search.next = 1;
    // A single match is not queued; the next call finds no such number and reports no more files.
    if (search.entries.size() > 1) {
        if (searches_.size() == kMaxSearches) searches_.pop_front();
        searches_.push_back(std::move(search));
    }
    dos_ok(regs);
}

// The search is the one whose number the transfer area holds.
void DosFind::find_next(Regs& regs) {
    const FarPtr at = current_dta();
    const Segment dta(machine_.memory(), at.segment);
    const uint16_t id = dta.u16(uint16_t(at.offset + kDtaSearchId));
    const bool workspace = machine_.dos().restricted();
    auto it = std::find_if(searches_.begin(), searches_.end(),
                           [&](const Search& s) { return s.id == id && s.workspace == workspace; });
    if (it == searches_.end()) return dos_fail(regs, kDosErrorNoMoreFiles);
    // Pattern and attributes must be read before fill_dta, which clears the area they stand in.
    std::string pattern(11, ' ');
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = char(dta.u8(uint16_t(at.offset + kDtaPattern + i)));
    const uint8_t attributes = dta.u8(uint16_t(at.offset + kDtaSearchAttributes));
    fill_dta(*it, it->entries[it->next], pattern, attributes);
    // Dropping a search with its last entry keeps `next` below the entry count in every queued
    // one. With three matches, find next delivers entries 1 and 2, then erases the search.
    if (++it->next == it->entries.size()) searches_.erase(it);
    dos_ok(regs);
}

}  // namespace pc
