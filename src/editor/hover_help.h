#pragma once
// Hover help: whenever the pointer reaches another cell, the line that describes that cell
// goes to page 0's status line or to the work page's help bar.

#include <cstdint>
#include <optional>

#include "modules/help_texts.h"

namespace zun {

struct Program;

// The fixed texts of the left column, the autoprogrammer bar, the rhythm panel and the
// page-0 command row; nothing outside those zones.
HelpText left_column_text(uint8_t row);
std::optional<HelpText> ap_bar_text(uint8_t column);
std::optional<HelpText> rhythm_panel_text(uint8_t column, uint8_t row);
std::optional<HelpText> command_row_text(uint8_t column);

// Called on every main-loop pass; does nothing while a module is carried or while the
// pointer stays in its cell.
void hover_help(Program& p);

}  // namespace zun
