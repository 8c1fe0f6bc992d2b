#pragma once
// The renderer's sink on a curses screen (ncursesw): code page 437 through its Unicode
// table, attributes through the colour mode the terminal allows. Needs a started curses
// screen (TerminalSession starts one).

#include <array>
#include <cstdint>
#include <optional>

#include "host/terminal_colour_pairs.h"
#include "host/terminal_sink.h"
#include "host/vga_colours.h"

namespace host {

class TerminalCursesSink final : public TerminalSink {
public:
    TerminalCursesSink();

    TerminalSize size() override;
    void clear_all() override;
    void put_cell(int row, int column, uint8_t character, uint8_t attribute) override;
    void show_message(std::string_view text) override;
    void set_cursor(const TextCursor& cursor) override;
    void set_palette(const VgaPalette& palette) override;
    void present() override;
    // The terminal's bell, for the BEL characters the program writes to the console.
    void bell();

    ColourMode mode() const { return mode_; }
    // Whether colour registers of the terminal were redefined (to be reset at the end).
    bool changed_terminal_colours() const { return changed_colours_; }

private:
    struct Style {
        unsigned attrs;
        int pair;
    };
    const Style& style_for(uint8_t attribute);
    void load_exact_colours();

    ColourMode mode_;
    int exact_base_;
    VgaPalette palette_ = default_vga_palette();
    TerminalColourPairs pairs_;
    std::array<std::optional<Style>, 256> styles_{};
    bool changed_colours_ = false;
};

}  // namespace host
