#pragma once
// Row builders beside those of box_row_builders.h: magenta value cells the user drags, the
// sticky-note button, and a label cell with an attribute of its own.

#include <cstdint>

#include "modules/box_row_builders.h"
#include "modules/module_box.h"

namespace zun::box_row_extras {

// Two magenta value digits, showing `shown` until the module writes its own value there.
constexpr BoxRow value_cells(uint8_t label, uint8_t word, const char* help, uint8_t shown = 0) {
    using box_rows::hex_digit;
    return {{{{label, box_rows::kLabelAttr},
              {hex_digit(shown >> 4), box_rows::kMagentaAttr},
              {hex_digit(shown), box_rows::kMagentaAttr}}},
            word,
            help};
}

// The sticky-note button: two B1h (▒) cells, which the editor tells from a pad.
constexpr BoxRow sticky_button(uint8_t label, const char* help) {
    return {{{{label, box_rows::kLabelAttr}, {0xB1, box_rows::kMagentaAttr}, {0xB1, box_rows::kMagentaAttr}}},
            0,
            help};
}

// The same row with another attribute on its label cell (red labels, lamps).
constexpr BoxRow label_attr(BoxRow row, uint8_t attr) {
    row.cells[0].attr = attr;
    return row;
}

}  // namespace zun::box_row_extras
