// Which record word a clicked row uses, read from the templates as they are drawn.
#include "editor/row_words.h"
#include "work_page_fixture.h"

namespace zun::test {
namespace {

using RowWords = WorkPageTest;

// The expected words differ from the box rows because outputs and readouts take rows of their own.
// In alpha, row 3 is word 1 and row 12 is word 10.
TEST_F(RowWords, TheInputAndMagentaRulesMatchTheTemplates) {
    struct Module {
        uint8_t code;
        int column;
    };
    const Module modules[] = {{0xE0, 14}, {0x92, 20}, {0x41, 26}, {0x99, 32}};  // alpha secs pcouta noteo
    for (const Module& m : modules) place(m.code, 1, m.column, 1);
    struct Case {
        const char* what;
        int column;
        int box_row;
        bool magenta;
        uint16_t word;
    };
    const Case cases[] = {
        {"alpha's first input, below its output", 14, 3, false, 1},
        {"alpha's row 12", 14, 12, false, 10},
        {"secs' input below a readout", 20, 4, false, 1},
        {"pcouta's value cell, below its output", 26, 3, true, 1},
        {"noteo's value cell", 32, 15, true, 14},
        {"noteo's arrows", 32, 16, true, 15},
    };
    // Parks the pointer away from the modules, so that the soft cursor does not alter a cell the
    // rules read.
    move_to(79, 23);
    for (const Case& c : cases) {
        // Box rows count from the module's top row, 1, so box row 12 is screen row 13. The magenta
        // rule also needs the box's top cell, while the input rule works from the clicked cell
        // alone.
        const uint16_t cell = cell_offset(1 + c.box_row, c.column);
        const uint16_t k = c.magenta ? magenta_word_of(page(1), cell_offset(1, c.column), cell)
                                     : input_word_of(page(1), cell);
        EXPECT_EQ(k, c.word) << c.what;
    }
}

}  // namespace
}  // namespace zun::test
