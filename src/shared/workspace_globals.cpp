/*
 * Builds the start values of the global block and keeps them as a table in the data segment, from
 * which clearing restores them. The table must be written before the first restore, which copies
 * whatever bytes lie there. Only the block's first part has table entries; the rest is zeroed
 * directly.
 */
#include "shared/workspace_globals.h"

#include <array>

namespace zun {

namespace {

constexpr uint16_t kDefaultsCovered = 0x040C - kWorkspaceGlobals;
static_assert(kDefaultsCovered == kGlobalsDefaultsSize);

// The defaults of 0300h-040Bh, as offsets relative to 0300h; every byte not listed is 0.
std::array<uint8_t, kGlobalsDefaultsSize> make_defaults() {
    std::array<uint8_t, kGlobalsDefaultsSize> d{};
    auto put8 = [&](uint16_t off, uint8_t v) { d[off - kWorkspaceGlobals] = v; };
    auto put16 = [&](uint16_t off, uint16_t v) {
        put8(off, uint8_t(v));
        put8(uint16_t(off + 1), uint8_t(v >> 8));
    };
    // The name's terminating NUL comes from the array's zero fill.
    for (uint16_t i = 0; i < kDefaultWorkspaceName.size(); ++i)
        put8(uint16_t(globals::workspace_name + i), uint8_t(kDefaultWorkspaceName[i]));
    // 1456 / 120 = 12 timer ticks a cycle.
    put8(globals::cycle_period, cycle_period_for_tempo(kDefaultTempo));
    put16(globals::alloc_pointer, kRecordArea);
    put16(globals::current_record, kRecordArea);
    put16(globals::edited_record, kRecordArea);
    put8(globals::copy_source, 2);
    put8(globals::copy_destination, 1);
    put8(globals::rhythm_write_enable, 1);
    // Word 0 is 00FFh; words 1-10 get 0-9.
    put16(globals::bookmarks, 0x00FF);
    for (uint16_t i = 0; i < 10; ++i) put16(uint16_t(globals::bookmarks + 2 + 2 * i), i);
    put8(globals::ap_reload, 2);
    put8(globals::beats, 4);
    put8(globals::note_value, 0x18);
    put8(globals::tempo, kDefaultTempo);
    // 96, the product of the 4 beats and the note value 24 set above, so keep the three in step.
    put16(globals::ticks_per_measure, 0x0060);
    const uint8_t controllers[8] = {0x07, 0x0A, 0x01, 0x02, 0x04, 0x05, 0x41, 0x42};
    for (uint16_t i = 0; i < 8; ++i) put8(uint16_t(globals::controller_map + i), controllers[i]);
    put8(globals::mute_flags, 0x01);
    for (uint16_t i = 0; i < 4; ++i) put16(uint16_t(globals::mute_words + 2 * i), 0xFFFF);
    for (uint16_t i = 0; i < 12; ++i) put8(uint16_t(globals::tone_row + i), uint8_t(i));
    return d;
}

}  // namespace

void write_globals_defaults_table(pc::Segment ds) {
    const auto d = make_defaults();
    ds.write_bytes(kGlobalsDefaults, d.data(), uint32_t(d.size()));
}

void restore_globals_defaults(pc::Segment ds) {
    for (uint16_t i = 0; i < kGlobalsDefaultsSize; ++i)
        ds.set_u8(uint16_t(kWorkspaceGlobals + i), ds.u8(uint16_t(kGlobalsDefaults + i)));
    // 0300h + 388 - 040Ch = 120 bytes: 64 of chord pages and 56 of rhythm clock fields.
    ds.fill(0x040C, kWorkspaceGlobals + kWorkspaceGlobalsSize - 0x040C, 0);
}

}  // namespace zun
