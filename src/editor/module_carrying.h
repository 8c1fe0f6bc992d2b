#pragma once
// Taking a module to carry: a new one from the palette, a deleted instance to revive, or a
// placed one to move; and the drop that ends the carry on a work page.

#include <cstdint>

namespace zun {

struct Program;

// A click on a palette entry whose type is at `descriptor`: "*" refuses, "X" revives, any
// other count character places a new module.
void palette_pick(Program& p, uint16_t descriptor);
// A click on the glyph or instance character of a placed module of the shown page.
void move_start(Program& p, uint16_t record);
// A click while carrying.
void drop(Program& p);
// Cancel routine of a move: the module stays where it was and loses its carried marks.
void cancel_move(Program& p);

}  // namespace zun
