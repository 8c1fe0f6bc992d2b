#pragma once
// Builds a work space as a musician does, through the editor: modules are taken from the
// palette and dropped in columns down the work pages, outputs wired to inputs by clicks,
// constants and magenta values set by value drags. Every step is checked against the
// records, so a recipe that the editor no longer carries out stops the build.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "golden/golden_program.h"
#include "shared/module_record.h"
#include "shared/screen_text.h"
#include "support/work_page_mouse.h"

namespace zun::test {

class WorkspaceBuilder {
public:
    explicit WorkspaceBuilder(GoldenProgram& gp);

    // Places a module of the type with this code at the next free place: columns of boxes
    // from the top of page 1 down, left to right, then on to the next page; then lets a
    // cycle run, so that the module's first run has set its defaults.
    ModuleRecord add(uint8_t code);
    // Starts the next module in a fresh column.
    void next_column();

    // Wires input word `word` of `reader` to the output of `source`.
    void wire(const ModuleRecord& source, const ModuleRecord& reader, int word);
    // The same when the reader shows an input row for that word; reports whether it did.
    bool wire_if_input(const ModuleRecord& source, const ModuleRecord& reader, int word);
    // Drags input word `word` of `reader` to the constant `value`.
    void set(const ModuleRecord& reader, int word, uint8_t value);
    // Drags the magenta cell of record word `word` to `value`.
    void set_magenta(const ModuleRecord& rec, int word, uint8_t value);

    // On the rhythm panel of `page`: sets the grid bits of (row, step) for the steps 0-7 that
    // the grid shows at the clock's start, with writing enabled only meanwhile, and switches
    // the page's rhythm clock on. The panel's lamps tell what a click is needed.
    void set_rhythm(int page, std::initializer_list<std::pair<int, int>> bits);

    // Clicks every mute switch of the left column whose lamp is dark: a fresh work space
    // starts with all sixteen muted.
    void unmute_all();

    // Lets the work space play for a moment before it is saved, as a musician would: first
    // runs are done and the autoprogrammer holds the mute switches.
    void play_for(int cycles);

    // Saves the work space under `file_name` with the program's own writer.
    void save(const std::string& file_name);

private:
    void advance_column();
    void place_tall(uint8_t code);
    // Clicks a lamp of the shown page's panels if it is not lit (or dark) as wanted; a cycle
    // runs before each look, as the lamps show what the last cycle found.
    void set_lamp(int column, int row, bool on);
    uint8_t page_of(const ModuleRecord& rec) const;
    using RowTest = std::function<bool(const TextPage&, uint16_t cell)>;
    // The box row showing input word `word` (or its magenta cell, or the output), or -1.
    int input_row(const ModuleRecord& rec, int word);
    int magenta_row(const ModuleRecord& rec, int word);
    int output_row(const ModuleRecord& rec);
    // The first box row from row 2 whose cell in box column `column` passes `fits`.
    int find_row(const ModuleRecord& rec, int column, const RowTest& fits);
    void click_box(const ModuleRecord& rec, int row, int column);
    // One pass's worth of horizontal motion, given exactly, to the running drag.
    void drag_by(int motion);

    GoldenProgram& gp_;
    WorkPageMouse hand_;
    int page_ = 1;
    int column_ = 14;
    int row_ = 1;
};

// The cells of page 0 that show the host: the directory in the path field and the digits of
// the free disk space after the file list. They differ from machine to machine, so neither
// a fixture nor a golden page keeps them.
std::vector<uint16_t> host_fact_cells(Program& p);
// Blanks them.
void hide_host_facts(Program& p);

}  // namespace zun::test
