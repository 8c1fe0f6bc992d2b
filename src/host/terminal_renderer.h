#pragma once
// Draws the active text page on a terminal: only the cells that changed since the last
// frame, and at most about 60 frames a second. A frame that falls due later is drawn by a
// later call; next_frame_due_ns() tells the caller when to call again.

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "host/terminal_sink.h"
#include "host/vga_colours.h"
#include "pc/clock.h"

namespace host {

class TerminalRenderer {
public:
    static constexpr int64_t kFrameIntervalNs = 1'000'000'000 / 60;
    static constexpr int64_t kNoFrameDue = std::numeric_limits<int64_t>::max();

    TerminalRenderer(TerminalSink& sink, pc::Clock& clock);

    // `page` is the 80 x 25 cells of the shown page, character then attribute. Returns
    // whether a frame was drawn now.
    bool render(std::span<const uint8_t, pc::kTextCellBytes> page, const TextCursor& cursor);

    // When the changes seen by the last render() that could not be drawn yet may be drawn;
    // kNoFrameDue when nothing waits.
    int64_t next_frame_due_ns() const { return pending_ ? last_frame_ns_ + kFrameIntervalNs : kNoFrameDue; }

    // The terminal's picture was lost (resized, or written by someone else): the next frame
    // repaints everything.
    void invalidate() { shadow_valid_ = false; }

    // The colours of the 16 attribute colours; a change repaints everything.
    void set_palette(const VgaPalette& palette);

    static std::string too_small_message(TerminalSize size);

private:
    bool needs_frame(std::span<const uint8_t, pc::kTextCellBytes> page, const TextCursor& cursor) const;
    void draw_page(std::span<const uint8_t, pc::kTextCellBytes> page, const TextCursor& cursor);
    void draw_too_small();

    TerminalSink& sink_;
    pc::Clock& clock_;
    std::array<uint8_t, pc::kTextCellBytes> shadow_{};
    bool shadow_valid_ = false;  // the terminal shows exactly shadow_
    TextCursor cursor_{};
    TerminalSize size_{};
    bool message_shown_ = false;  // the terminal shows the too-small message for size_
    VgaPalette palette_ = default_vga_palette();
    bool drawn_once_ = false;
    int64_t last_frame_ns_ = 0;
    bool pending_ = false;
};

}  // namespace host
