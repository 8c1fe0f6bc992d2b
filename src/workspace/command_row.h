#pragma once
// Row 16 of page 0: QUIT, EXIT, A->B, HELP, ZAP!, SAVE, the name field and the path field.
// A command takes two clicks: the first arms and highlights it and holds every module, a
// second click on it runs it; meanwhile a click on another command is ignored.

#include <cstdint>

#include "screen/pending_state.h"

namespace zun {

struct Program;

inline constexpr int kCommandRow = 16;
// First column of each command word.
inline constexpr int kQuitWord = 4;
inline constexpr int kExitWord = 9;
inline constexpr int kCopyWord = 14;
inline constexpr int kHelpWord = 19;
inline constexpr int kZapWord = 24;
inline constexpr int kSaveWord = 29;
inline constexpr int kCommandWordCells = 4;

// Set or clear bit 3 of the four cells of a command word on page 0, with the pointer hidden.
void highlight_command_word(Program& p, int word);
void unhighlight_command_word(Program& p, int word);

// Arms a command: its word lit, the command hold on, the state and cancel routine set.
void arm_command(Program& p, uint8_t ui_state, int word, CancelRoutine cancel);
// The end of a command that did not leave the program: the PendingCommand idle, a press
// made meanwhile dropped, the pointer shown.
void end_command(Program& p);

// A left press on row 16 of page 0, by column.
void command_row_click(Program& p);

}  // namespace zun
