#pragma once
// Drives the editor of a running program in a TmuxTerminal as a musician does: modules are
// taken from page 0's palette by their glyph and dropped on a work page, rows are found by
// their labels, outputs are wired to inputs and values dragged by pointer motion. Every cell
// is found from the screen; nothing assumes where the palette keeps a type.

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "support/tmux_terminal.h"

namespace zun::test {

// A captured row as one code point per cell, 80 cells.
inline std::u32string row_cells(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n && i + size_t(k) < utf8.size(); ++k)
            cp = (cp << 6) | (utf8[i + size_t(k)] & 0x3F);
        out.push_back(cp);
        i += size_t(n);
    }
    out.resize(80, U' ');
    return out;
}

inline std::string ascii(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) out.push_back(c < 0x80 ? char(c) : '?');
    return out;
}

// The value of two hexadecimal digit cells, or nothing when they are not digits.
inline std::optional<int> hex_value(const std::u32string& two) {
    int v = 0;
    for (char32_t c : two) {
        if (c >= U'0' && c <= U'9')
            v = v * 16 + int(c - U'0');
        else if (c >= U'A' && c <= U'F')
            v = v * 16 + int(c - U'A') + 10;
        else
            return std::nullopt;
    }
    return two.size() == 2 ? std::optional<int>(v) : std::nullopt;
}

struct CellPos {
    int column = -1;
    int row = -1;
    bool found() const { return column >= 0; }
};

class WorkPageDriver {
public:
    explicit WorkPageDriver(const TmuxTerminal& term) : term_(term) {}

    std::u32string cells_at(int row, int column, int length) const {
        return row_cells(term_.screen()[size_t(row)]).substr(size_t(column), size_t(length));
    }
    // Waits until the cells read `expected`; returns what they read last.
    std::u32string wait_cells(int row, int column, const std::u32string& expected,
                              std::chrono::milliseconds limit = std::chrono::seconds(5)) const {
        const auto end = std::chrono::steady_clock::now() + limit;
        std::u32string got;
        do {
            got = cells_at(row, column, int(expected.size()));
            if (got == expected) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        } while (std::chrono::steady_clock::now() < end);
        return got;
    }
    // The two hexadecimal digits at a cell once the screen has settled on them.
    std::optional<int> settled_hex(int row, int column) const {
        std::u32string last = cells_at(row, column, 2);
        for (int same = 0, tries = 0; same < 3 && tries < 100; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            const std::u32string now = cells_at(row, column, 2);
            same = now == last ? same + 1 : 0;
            last = now;
        }
        return hex_value(last);
    }

    // The left column's page buttons; row p of column 1 shows page p.
    void show_page(int page) const {
        term_.click(1, page);
        const std::u32string want = {U'☼', U' ', char32_t(U'0' + page)};
        wait_cells(page, 0, want);
    }

    // A palette entry on page 0: the frame, `glyph` and a count character. Page 0 is shown.
    CellPos find_palette_glyph(char32_t glyph) const {
        show_page(0);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            const std::vector<std::string> rows = term_.screen();
            for (int r = 0; r < 16; ++r) {
                const std::u32string c = row_cells(rows[size_t(r)]);
                for (int x = 1; x + 1 < 80; ++x) {
                    const char32_t frame = c[size_t(x - 1)], count = c[size_t(x + 1)];
                    const bool framed = frame == U':' || frame == U'♦' || frame == U'•';
                    const bool counted =
                        count == U'$' || count == U'X' || hex_value({U'0', count}).has_value();
                    if (c[size_t(x)] == glyph && framed && counted) return {x, r};
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < end);
        return {};
    }

    // Takes the type from the palette and drops its glyph at (column, row) of `page`; true
    // once the glyph shows there.
    bool place(char32_t glyph, int page, int column, int row) const {
        const CellPos entry = find_palette_glyph(glyph);
        if (!entry.found()) return false;
        term_.click(entry.column, entry.row);
        term_.click(1, page);  // the carried image hides the page label: no waiting on it
        term_.click(column, row);
        return wait_cells(row, column, std::u32string(1, glyph)) == std::u32string(1, glyph);
    }

    // The row of the `nth` cell showing `label` in the label column of the module whose
    // glyph is at (column, glyph_row); -1 when there is none.
    int label_row(int column, int glyph_row, char32_t label, int nth = 1) const {
        const std::vector<std::string> rows = term_.screen();
        for (int r = glyph_row + 1; r < 25; ++r)
            if (row_cells(rows[size_t(r)])[size_t(column - 1)] == label && --nth == 0) return r;
        return -1;
    }

    // Clicks an output, then an input: the input then shows the source's label.
    void wire(CellPos output, CellPos input) const {
        term_.click(output.column, output.row);
        term_.click(input.column, input.row);
    }

    // Clicks the value cells at (column, row), moves the pointer `cells` cells sideways one
    // cell at a time and ends the drag with a click where the pointer stopped, so the ending
    // click adds no motion. Returns the value the cells show afterwards.
    std::optional<int> drag(int column, int row, int cells) const {
        term_.click(column, row);
        const int step = cells < 0 ? -1 : 1;
        int x = column;
        for (int n = 0; n != cells; n += step) {
            x += step;
            term_.send_literal("\x1b[<35;" + std::to_string(x + 1) + ";" + std::to_string(row + 1) + "M");
        }
        const std::optional<int> value = settled_hex(row, column);
        term_.click(x, row);
        return value;
    }

    // A cell of `row` (searched from `from_column` on) showing `text`.
    CellPos find_in_row(int row, const std::u32string& text, int from_column = 0) const {
        const std::u32string c = cells_at(row, 0, 80);
        const size_t at = c.find(text, size_t(from_column));
        return at == std::u32string::npos ? CellPos{} : CellPos{int(at), row};
    }

private:
    const TmuxTerminal& term_;
};

}  // namespace zun::test
