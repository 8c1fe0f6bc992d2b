#pragma once
// WorkspaceGlobals: the 388-byte global block of a work space at 0300h of the data segment,
// saved raw as the first block of a work-space file, so its offsets are fixed.

#include <cstdint>
#include <string_view>

#include "pc/memory.h"
#include "shared/data_layout.h"

namespace zun {

namespace globals {
inline constexpr uint16_t workspace_name = 0x0300;  // kWorkspaceNameBytes
inline constexpr uint16_t cycle_period = 0x030D;
inline constexpr uint16_t last_instance = 0x030E;
inline constexpr uint16_t alloc_pointer = 0x030F;
inline constexpr uint16_t current_record = 0x0311;
inline constexpr uint16_t edited_record = 0x0313;
inline constexpr uint16_t copy_source = 0x0315;
inline constexpr uint16_t copy_destination = 0x0316;
inline constexpr uint16_t calc_count = 0x0317;
inline constexpr uint16_t rhythm_write_enable = 0x0319;
inline constexpr uint16_t bookmarks = 0x031A;  // 11 words
inline constexpr uint16_t ap_index = 0x0330;
inline constexpr uint16_t ap_reload = 0x0331;
inline constexpr uint16_t hold = 0x0332;
inline constexpr uint16_t beats = 0x0337;
inline constexpr uint16_t note_value = 0x0338;
inline constexpr uint16_t tempo = 0x0339;
inline constexpr uint16_t ticks_per_measure = 0x033A;
inline constexpr uint16_t controller_map = 0x033C;  // 8 bytes
inline constexpr uint16_t free_run = 0x03A8;
inline constexpr uint16_t mute_flags = 0x03A9;
inline constexpr uint16_t mute_set = 0x03AA;
inline constexpr uint16_t mute_words = 0x03AC;          // set A, set B, saved A, saved B
inline constexpr uint16_t tone_row = 0x03B4;            // 12 bytes
inline constexpr uint16_t chord_pages = 0x040C;         // 16 pages of 4 values
inline constexpr uint16_t rhythm_clock_table = 0x044C;  // 7 fields of 8 bytes

// RhythmClockTable fields; byte p of a field belongs to work page p.
inline constexpr uint16_t rc_index = 0x044C;
inline constexpr uint16_t rc_page_address = 0x0454;
inline constexpr uint16_t rc_tempo = 0x045C;
inline constexpr uint16_t rc_upper = 0x0464;
inline constexpr uint16_t rc_offset = 0x046C;
inline constexpr uint16_t rc_count = 0x0474;
inline constexpr uint16_t rc_flags = 0x047C;
}  // namespace globals

// The tempo, in quarter notes a minute, and the timer ticks of a calculation cycle that it
// gives: 1456, about a minute of the 582.9 Hz timer shared among the 24 MIDI clocks of a
// quarter note, over the tempo, which counts as 6 when it is lower.
inline constexpr uint8_t kDefaultTempo = 0x78;
inline constexpr uint8_t cycle_period_for_tempo(uint8_t tempo) {
    return uint8_t(1456 / (tempo < 6 ? 6 : tempo));
}

inline constexpr uint8_t kBookmarkCount = 11;  // the words at `bookmarks`

// The work-space name field: an 8.3 name and its NUL.
inline constexpr uint16_t kWorkspaceNameBytes = 13;
inline constexpr std::string_view kDefaultWorkspaceName = "temp.zpf";

// Hold byte bits.
inline constexpr uint8_t kHoldSystem = 0x01;   // alpha's Hold input
inline constexpr uint8_t kHoldHalt = 0x02;     // HLT
inline constexpr uint8_t kHoldCommand = 0x04;  // a page-0 command is armed

// mute_flags bits: solo off, and no exchange of the mute words with the autoprogrammer.
inline constexpr uint8_t kMuteSoloOff = 0x01;
inline constexpr uint8_t kMuteNoExchange = 0x02;
// mute_set: set B is shown and switched; bit 0 asks for the S, A and B lamps' redraw.
inline constexpr uint16_t kMuteSetB = 0x02;
inline constexpr uint16_t kMuteRedrawLamps = 0x01;

// RhythmClockTable flag bits.
inline constexpr uint8_t kRhythmDown = 0x02;
inline constexpr uint8_t kRhythmEnabled = 0x04;
inline constexpr uint8_t kRhythmResetRequest = 0x10;
inline constexpr uint8_t kRhythmResetDone = 0x20;

class WorkspaceGlobals {
public:
    explicit WorkspaceGlobals(pc::Segment ds) : ds_(ds) {}

    uint8_t u8(uint16_t off) const { return ds_.u8(off); }
    void set_u8(uint16_t off, uint8_t v) const { ds_.set_u8(off, v); }
    uint16_t u16(uint16_t off) const { return ds_.u16(off); }
    void set_u16(uint16_t off, uint16_t v) const { ds_.set_u16(off, v); }

    uint8_t cycle_period() const { return u8(globals::cycle_period); }
    void set_cycle_period(uint8_t v) const { set_u8(globals::cycle_period, v); }
    uint16_t alloc_pointer() const { return u16(globals::alloc_pointer); }
    void set_alloc_pointer(uint16_t v) const { set_u16(globals::alloc_pointer, v); }
    uint16_t calc_count() const { return u16(globals::calc_count); }
    void set_calc_count(uint16_t v) const { set_u16(globals::calc_count, v); }
    uint8_t last_instance() const { return u8(globals::last_instance); }
    void set_last_instance(uint8_t v) const { set_u8(globals::last_instance, v); }
    uint8_t ap_index() const { return u8(globals::ap_index); }
    uint8_t ap_reload() const { return u8(globals::ap_reload); }
    void set_ap_reload(uint8_t v) const { set_u8(globals::ap_reload, v); }
    uint8_t hold() const { return u8(globals::hold); }
    void set_hold(uint8_t v) const { set_u8(globals::hold, v); }
    uint16_t ticks_per_measure() const { return u16(globals::ticks_per_measure); }
    uint8_t free_run() const { return u8(globals::free_run); }
    uint8_t mute_flags() const { return u8(globals::mute_flags); }
    uint16_t mute_set() const { return u16(globals::mute_set); }
    uint16_t mute_word(int i) const { return u16(uint16_t(globals::mute_words + 2 * i)); }
    void set_mute_word(int i, uint16_t v) const { set_u16(uint16_t(globals::mute_words + 2 * i), v); }
    uint16_t bookmark(int i) const { return u16(uint16_t(globals::bookmarks + 2 * i)); }
    uint8_t rhythm_write_enable() const { return u8(globals::rhythm_write_enable); }

    // A field of page p's rhythm clock (field = one of globals::rc_*).
    uint8_t rhythm(uint16_t field, int page) const { return u8(uint16_t(field + page)); }
    void set_rhythm(uint16_t field, int page, uint8_t v) const { set_u8(uint16_t(field + page), v); }

private:
    pc::Segment ds_;
};

// Writes the defaults table at 948Ah that clearing copies back.
void write_globals_defaults_table(pc::Segment ds);
// Clearing: copies the 268 defaults over 0300h-040Bh and zeroes 040Ch-0483h.
void restore_globals_defaults(pc::Segment ds);

}  // namespace zun
