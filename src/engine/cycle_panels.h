#pragma once
// The cycle's exchange of mute sets with the autoprogrammer and the lamps it keeps lit.

namespace zun {

struct Program;

void exchange_mute_sets(Program& p);
void show_mute_lamps(Program& p);
void show_ap_bar_lamps(Program& p);

}  // namespace zun
