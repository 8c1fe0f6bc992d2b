#pragma once
// What every calculation cycle left, for a golden file: a row per cycle with the page on show,
// a digest of its cells and the output byte of every module, in calculation order; the
// modules are listed once before the rows, by type and place, so that a row's columns can be
// told apart.

#include <cstdint>
#include <string>
#include <vector>

#include "shared/module_record.h"
#include "shared/program.h"

namespace zun::test {

// "m07 plus page 1 column 18 row 5": the module's number in the list, its type and the cell
// of its glyph.
std::string module_label(int number, const ModuleRecord& rec);

class CycleLog {
public:
    // Lists the modules placed now.
    explicit CycleLog(Program& p);
    // Adds the row of the state after `cycle`.
    void take(Program& p, int cycle);
    // The list, then the rows.
    std::string text() const;

private:
    std::vector<ModuleRecord> modules_;
    std::string list_;
    std::string rows_;
};

}  // namespace zun::test
