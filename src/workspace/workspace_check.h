#pragma once
// The check of a loaded file's blocks against the data model, before any of it is used, and
// putting the blocks in place once they have passed.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zun {

struct Program;

// `blocks` as unpack_workspace_file gives them. Checks the globals (counts, allocation
// pointer, record references, A->B choices), the CalcList, every record (descriptor, word
// count, list entry, instance, page and a box inside its page) and the type state (instance
// lists, free masks, palette positions). A stored name that is no plain 8.3 name with the
// extension ZPF becomes the last component of `loaded_name`. Reads the program only for its constant tables.
bool check_workspace_blocks(Program& p, std::vector<uint8_t>& blocks, std::string_view loaded_name);

// Writes checked blocks into the program; the sticky-note table is always the built-in one,
// and the record area past the allocation pointer is zeroed.
void apply_workspace_blocks(Program& p, std::span<const uint8_t> blocks);

}  // namespace zun
