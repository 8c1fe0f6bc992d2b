#include "editor/time_readout.h"

#include <algorithm>

#include "editor/help_state.h"
#include "pc/pc_constants.h"
#include "screen/pointer_state.h"
#include "screen/screen_helpers.h"
#include "screen/text_pages.h"
#include "shared/dos_call.h"
#include "shared/program.h"

namespace zun {

namespace {

constexpr uint16_t kHoursCell = cell_offset(23, 73);
constexpr uint16_t kColonCell = cell_offset(23, 76);
constexpr uint8_t kFrameBar = 0xB3;
constexpr uint8_t kColonGreen = 0x02;

constexpr int64_t kNsPerHundredth = 10'000'000;

// INT 21h 2Ch: hours and minutes in CX, seconds and hundredths in DX.
pc::Regs dos_get_time(Program& p) { return dos_call(p, dos_regs(0x2C)); }

// Hours high, minutes low.
uint16_t dos_time_of_day(Program& p) { return dos_get_time(p).cx; }

// Each number is drawn as three digits from the cell left of its place, whose own
// character (the frame bar, the colon) is put back over the hundreds digit.
void draw_time(Program& p, uint16_t time, bool with_hours) {
    const TextPage page = page_view(p, 0);
    p.part<PointerState>().readout_attr = 0x03;
    if (with_hours) {
        show_decimal(p, uint8_t(time >> 8), page, kHoursCell);
        page.set_ch(kHoursCell, kFrameBar);
    }
    show_decimal(p, uint8_t(time), page, kColonCell);
    page.set_ch(kColonCell, ':');
    p.part<PointerState>().readout_attr = 0x01;
}

}  // namespace

void show_time(Program& p) {
    HelpState& h = p.part<HelpState>();
    const uint16_t now = dos_time_of_day(p);
    const bool redraw = p.state.reset_countdown != 0;
    if (redraw || now != h.shown_time) {
        draw_time(p, now, redraw || (now >> 8) != (h.shown_time >> 8));
        h.shown_time = now;
    }
    if (--h.colon_countdown == 0) page_view(p, 0).set_attr(kColonCell, kColonGreen);
}

// The clock's hundredths are cut, not rounded: the minute ends at or before the time named.
int64_t time_readout_due_ns(Program& p) {
    if (page_view(p, 0).attr(kColonCell) != kColonGreen) return p.machine.tick_due_ns(1);
    const pc::Regs r = dos_get_time(p);
    const int64_t hundredths_left = (60 - int64_t(r.dh())) * 100 - r.dl();
    return p.machine.clock().now_ns() + std::max<int64_t>(hundredths_left, 1) * kNsPerHundredth;
}

}  // namespace zun
