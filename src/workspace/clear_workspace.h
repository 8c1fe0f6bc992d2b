#pragma once
// Returning the work space to that of a freshly started program with no file.

namespace zun {

struct Program;

// The 64 KB memories, ApValues and the DelayMemory zeroed, the sticky notes blank at their
// default place, and the autoprogrammer settings' default rows.
void clear_memories(Program& p);

// The memories as a freshly started program has them, before any file: the memories'
// defaults, the sticky-note table and the default in-memory file header.
void init_workspace_memories(Program& p);

// Page 0's work-space name, directory list, path and copy selectors, and every page's frame.
void draw_page0_displays(Program& p);

// No modules, default globals, empty memories, blank pages and a fresh palette page, with
// page 0 shown and page 1 as the previous page. Leaves the pointer hidden.
void clear_workspace(Program& p);

}  // namespace zun
