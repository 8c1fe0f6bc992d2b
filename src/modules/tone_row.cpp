#include "modules/tone_row.h"

#include "shared/workspace_globals.h"

namespace zun {
namespace {

constexpr uint8_t kEmpty = 0xFF;
// Every cycle of the generator that is longer than one state shows all twelve values within
// its length, so this bound changes no row; it only stops the two fixed points of the step,
// which would otherwise repeat one value for ever.
constexpr uint32_t kDrawsPerPosition = 0x10000;

uint16_t entry(int i) { return uint16_t(globals::tone_row + i); }

bool in_row(pc::Segment ds, uint8_t c) {
    for (int i = 0; i < kToneRowLength; ++i)
        if (ds.u8(entry(i)) == c) return true;
    return false;
}

uint8_t draw_tone(RandomState& random) {
    const uint8_t c = uint8_t(random_draw(random) & 0x0F);
    return c >= kToneRowLength ? uint8_t(c >> 1) : c;
}

uint8_t lowest_missing(pc::Segment ds) {
    uint8_t c = 0;
    while (in_row(ds, c)) ++c;
    return c;
}

uint8_t next_tone(pc::Segment ds, RandomState& random) {
    for (uint32_t n = 0; n < kDrawsPerPosition; ++n) {
        const uint8_t c = draw_tone(random);
        if (!in_row(ds, c)) return c;
    }
    return lowest_missing(ds);
}

}  // namespace

void refill_tone_row(pc::Segment ds, RandomState& random) {
    for (int i = 0; i < kToneRowLength; ++i) ds.set_u8(entry(i), kEmpty);
    for (int i = 0; i < kToneRowLength; ++i) ds.set_u8(entry(i), next_tone(ds, random));
}

uint8_t tone_row_at(pc::Segment ds, uint8_t position) { return ds.u8(entry(position % kToneRowLength)); }

}  // namespace zun
