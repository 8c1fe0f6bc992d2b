#pragma once
// Drawing the left column on every page and the panels and help bar on every work page.

namespace zun {

struct Program;

// Pages 0 to the configured highest page; each page marks its own number in the left column.
void draw_page_frames(Program& p);

}  // namespace zun
