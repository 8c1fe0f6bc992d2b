#pragma once
// The calculation order: the CalcList operations and the order change, which moves one
// module right after a later one or right before an earlier one.

#include <cstdint>
#include <optional>

namespace zun {

struct Program;

// Copy entry i into, or from, the editor's saved entry.
void read_calc_entry(Program& p, uint16_t i);
void write_calc_entry(Program& p, uint16_t i);
// Moves entries i up to the end entry one place up and counts one more; refused (false,
// nothing written) when the end entry would leave the list's 1024 entries.
bool calc_list_open_gap(Program& p, uint16_t i);
// Moves entries i + 1 up to the end entry one place down and counts one less.
void calc_list_close_gap(Program& p, uint16_t i);
// Every entry's record gets its place as calc_index; live modules show their new number.
void renumber_calc_list(Program& p);

// A click on the order digits of `record` arms the change (ui_state 5).
void order_change_start(Program& p, uint16_t record);
// The next editor click: `target` is the module clicked, or none.
void change_calc_order(Program& p, std::optional<uint16_t> target);
// Cancel routine: the source's digits lose their highlight.
void end_order_change(Program& p);

}  // namespace zun
