#pragma once
// The autoprogrammer bar, row 0 columns 13-37 of every work page: undo, restore, enable,
// insert, delete, the index with its arrows and number field, the Fetch, Mark and Jump
// modes and the eleven bookmarks. Each action returns to the main-loop pass, which goes on
// to the scheduler.

#include <cstdint>

#include "shared/runtime_state.h"

namespace zun {

struct Program;

// A left press on the bar; the column is p.state.cell_column.
void ap_bar_click(Program& p);

void undo_button(Program& p);
void restore_button(Program& p);
void enable_button(Program& p);
void insert_button(Program& p);
void ap_delete_button(Program& p);
void index_up(Program& p);
void index_down(Program& p);
void index_drag(Program& p);
void fetch_button(Program& p);
void mark_button(Program& p);
void jump_button(Program& p);
// Bookmark k (0 = "P", the previous index; 1-10 = "a"-"j"), by the mode.
void bookmark_click(Program& p, uint8_t k);

// Sets the mode bits and keeps Enable.
void set_ap_bar_mode(Program& p, uint8_t mode);

// Moves the index, keeping the old one in bookmark 0, has the pages reloaded and takes the
// new page as the snapshot for Restore.
void go_to_index(Program& p, uint8_t index);

// The page number of bookmark k and setting it (the high byte is left alone).
uint8_t bookmark_page(Program& p, uint8_t k);
void set_bookmark_page(Program& p, uint8_t k, uint8_t page);

}  // namespace zun
