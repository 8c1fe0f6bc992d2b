/*
 * Turns box rows and columns into offsets on the record's text page and writes characters, digits,
 * note names and highlights there. Each write first goes through cell(), which reports whether the
 * position may be written; the number and note readouts share one three-cell writer. The page is
 * looked up from the record at each write, so nothing is cached between calls.
 */
#include "modules/box_cells.h"

#include "shared/endings.h"
#include "shared/screen_text.h"

namespace zun {

bool BoxCells::cell(int row, int column, uint16_t& at) const {
    // A cell is two bytes, character then attribute, and columns count from 1: row 2, column 3
    // lies two text rows plus 4 bytes on.
    return box_cell(rec_, pc::kTextRowBytes * row + 2 * (column - 1), at);
}

void BoxCells::put_char(int row, int column, uint8_t c) const {
    uint16_t at = 0;
    if (cell(row, column, at)) TextPage(memory_, rec_.page_segment()).set_ch(at, c);
}

void BoxCells::put_hex(int row, int column, uint8_t v) const {
    const auto digits = hex_pair(v);
    put_char(row, column, uint8_t(digits[0]));
    put_char(row, column + 1, uint8_t(digits[1]));
}

void BoxCells::put_readout(int row, int column, const uint8_t (&chars)[3], bool drag_or_edit,
                           uint8_t readout_attr) const {
    for (int i = 0; i < 3; ++i) {
        uint16_t at = 0;
        // Each cell is checked separately, so one off the page is skipped while the others are
        // still written.
        if (!cell(row, column + i, at)) continue;
        const TextPage page(memory_, rec_.page_segment());
        page.set_ch(at, chars[i]);
        if (drag_or_edit) page.set_attr(at, readout_attr);
    }
}

void BoxCells::show_decimal(int row, int column, uint8_t v, bool drag_or_edit, uint8_t readout_attr) const {
    const uint8_t digits[3] = {uint8_t('0' + v / 100), uint8_t('0' + v / 10 % 10), uint8_t('0' + v % 10)};
    put_readout(row, column, digits, drag_or_edit, readout_attr);
}

void BoxCells::show_note(int row, int column, uint8_t v, bool drag_or_edit, uint8_t readout_attr) const {
    // Two characters per semitone, letter first, but shown sign first: 61 is semitone 1 of octave
    // 5 and reads "#C5"; 127 reads ":GA", the octave being a hexadecimal digit.
    static constexpr char kNames[] = "C:C#D:D#E:F:F#G:G#A:A#B:";
    const int n = v & 0x7F;
    const int semitone = n % 12;
    const uint8_t chars[3] = {uint8_t(kNames[2 * semitone + 1]), uint8_t(kNames[2 * semitone]),
                              uint8_t(hex_digit(uint8_t(n / 12)))};
    put_readout(row, column, chars, drag_or_edit, readout_attr);
}

void BoxCells::set_highlight(int row, int column, bool on) const {
    uint16_t at = 0;
    if (cell(row, column, at)) TextPage(memory_, rec_.page_segment()).set_highlight(at, on);
}

}  // namespace zun
