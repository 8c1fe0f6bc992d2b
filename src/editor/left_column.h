#pragma once
// The command buttons of the left column: DEL, HLT, ANO, the S, A, B buttons and the eight
// mute switches. The page buttons, counter resets and ESC are routed by the main loop.

namespace zun {

struct Program;

// Arms DEL: row 12 lit on all pages; the next click on a module or file name deletes it.
void arm_delete(Program& p);
// DEL's cancel routine.
void cancel_delete(Program& p);

// Stops every module and sends MIDI Stop to all ports, or restarts with MIDI Start.
void hlt_button(Program& p);
void ano_button(Program& p);
// S exchanges the live mute sets with the other ones and toggles solo; A and B switch the
// set that the mute switches show and change.
void sab_button(Program& p);
// The S, A, B lamps of row 16 on all pages.
void refresh_sab_lamps(Program& p);
// Toggles the mute bits of a channel pair in the selected set; the cycle redraws the lamps.
void mute_switch_click(Program& p);

}  // namespace zun
