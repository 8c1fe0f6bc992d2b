#pragma once
// QUIT, EXIT, SAVE and ZAP!: their clicks (arm, then run) and their cancel routines.
// QUIT and ZAP! keep changed work in the safety copy first; EXIT and SAVE move the former
// file to the backup name before they write the new one.

namespace zun {

struct Program;

void quit_click(Program& p);
void exit_click(Program& p);
void save_click(Program& p);
void zap_click(Program& p);

void cancel_quit(Program& p);
void cancel_exit(Program& p);
// Cancelling an armed SAVE counts the work space as unchanged.
void cancel_save(Program& p);
void cancel_zap(Program& p);

}  // namespace zun
