#pragma once
// The undo ring of the autoprogrammer: the last eight pages pushed, and the index snapshot,
// the page as it was when the index last moved, which Restore brings back.

namespace zun {

struct Program;

// Copies the current page into the ring and advances the position.
void undo_push(Program& p);
// Steps back and copies that entry over the current page. An entry never pushed is not
// copied: with fewer than eight pushes, Undo stops at the oldest one.
void undo_pop(Program& p);
// IndexSnapshot := the page at the current index.
void take_index_snapshot(Program& p);

}  // namespace zun
