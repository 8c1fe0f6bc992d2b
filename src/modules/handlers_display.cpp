// The display modules: bit lamps, two-channel bar meters and decimal and note readouts in
// the module's own box.

#include <algorithm>
#include <bit>

#include "modules/box_cells.h"
#include "modules/display_words.h"
#include "modules/handler_slots.h"
#include "modules/module_families.h"
#include "screen/pointer_state.h"
#include "shared/endings.h"

namespace zun {
namespace {

constexpr int kBits = 8;
constexpr int kFirstLampRow = 3;  // gout and gatel: bit k lights box row 3 + k
constexpr int kMeterTopRow = 5;   // level 8; level 1 is row 12
constexpr int kMeterSteps = 8;

// Attributes of the readout cells while a value drag or magenta edit runs, and after.
constexpr uint8_t kReadoutAttr = 0x06;
constexpr uint8_t kReadoutAttrAfter = 0x02;

enum class Readout { decimal, note };

void show_readout(Program& p, const ModuleRecord& rec, int row, uint8_t v, Readout kind) {
    const BoxCells box(p.machine.memory(), rec);
    const bool drag_or_edit = p.state.value_drag_active != 0 || p.state.magenta_edit_active != 0;
    if (kind == Readout::decimal)
        box.show_decimal(row, 0, v, drag_or_edit, kReadoutAttr);
    else
        box.show_note(row, 0, v, drag_or_edit, kReadoutAttr);
    p.part<PointerState>().readout_attr = kReadoutAttrAfter;
}

// One input per bit, bit 0 first.
Ending gout(Program& p, const ModuleRecord& rec) {
    const BoxCells box(p.machine.memory(), rec);
    uint8_t x = 0;
    for (int k = 0; k < kBits; ++k) {
        const bool on = rec.input(uint16_t(GoutWord::bit0 + k)) != 0;
        if (on) x = uint8_t(x | 1u << k);
        box.set_highlight(kFirstLampRow + k, 0, on);
    }
    rec.set_output(x);
    return Ending::show_output_if_changed;
}

// The output byte is never written. A dark lamp loses only its highlight,
// so the mark of a box being moved stays on its cells.
Ending gatel(Program& p, const ModuleRecord& rec) {
    const BoxCells box(p.machine.memory(), rec);
    const uint8_t v = rec.input(GatelWord::value);
    for (int k = 0; k < kBits; ++k) box.set_highlight(kFirstLampRow + k, 0, (v >> k) & 1);
    return Ending::next_module;
}

// A bar of n lit steps lights the bottom n meter rows of one column.
void draw_bar(const BoxCells& box, int column, int n) {
    for (int step = 0; step < kMeterSteps; ++step)
        box.set_highlight(kMeterTopRow + kMeterSteps - 1 - step, column, step < n);
}

using BarLength = int (*)(uint8_t v, uint8_t scale);

int linear_bar(uint8_t v, uint8_t scale) { return std::min(kMeterSteps, v / scale); }

int exponential_bar(uint8_t v, uint8_t scale) {
    const unsigned product = unsigned(v) * scale;
    return std::bit_width(product > 0xFF ? 0xFFu : product);
}

// A scale of 0 counts as 1; the spare word holds the values last drawn, left in the low
// byte. A bar is redrawn only when its own input changes.
Ending meter(Program& p, const ModuleRecord& rec, BarLength bar) {
    const BoxCells box(p.machine.memory(), rec);
    const uint8_t scale = rec.input(MeterWord::scale) == 0 ? 1 : rec.input(MeterWord::scale);
    const StateByte shown[2] = {spare_low(rec), spare_high(rec)};
    for (int side = 0; side < 2; ++side) {
        const uint8_t v = rec.input(uint16_t(MeterWord::left + side));
        if (v == shown[side].get()) continue;
        shown[side].set(v);
        draw_bar(box, side + 1, bar(v, scale));
    }
    return Ending::next_module;
}

Ending imeter(Program& p, const ModuleRecord& rec) { return meter(p, rec, linear_bar); }
Ending emeter(Program& p, const ModuleRecord& rec) { return meter(p, rec, exponential_bar); }

// The value is echoed to the output and shown in decimal in row 3.
Ending decin(Program& p, const ModuleRecord& rec) {
    rec.set_output(rec.input(DecinWord::value));
    show_readout(p, rec, 3, rec.output(), Readout::decimal);
    return Ending::show_output_if_changed;
}

Ending decim(Program& p, const ModuleRecord& rec) {
    show_readout(p, rec, 2, rec.input(DecimWord::value), Readout::decimal);
    return Ending::next_module;
}

Ending noter(Program& p, const ModuleRecord& rec) {
    show_readout(p, rec, 2, rec.input(NoterWord::value), Readout::note);
    return Ending::next_module;
}

// clang-format off
constexpr CalcBinding kCalc[] = {
    {Slot::gout, gout}, {Slot::gatel, gatel}, {Slot::imeter, imeter}, {Slot::emeter, emeter},
    {Slot::decin, decin}, {Slot::decim, decim}, {Slot::noter, noter},
};
// clang-format on

}  // namespace

HandlerFamily display_handlers() { return {kCalc, {}}; }

}  // namespace zun
