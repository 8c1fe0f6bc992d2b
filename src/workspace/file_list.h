#pragma once
// Clicks on the file list of page 0: a first click selects a name, a second click on it
// loads that work space; with DEL armed a click deletes the file.

namespace zun {

struct Program;

void file_list_click(Program& p);
void cancel_file_selection(Program& p);

}  // namespace zun
