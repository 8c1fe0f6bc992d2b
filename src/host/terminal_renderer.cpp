/*
 * Keeps a shadow copy of the last drawn page and compares each new page with it. render() takes
 * the sink's size, asks needs_frame() whether the picture is out of date, applies the frame
 * interval, then draws the page or the too-small message and presents it. Drawing alone updates
 * the shadow, so a postponed frame loses nothing: a later render() finds the same differences.
 */
#include "host/terminal_renderer.h"

#include <algorithm>

namespace host {

namespace {

bool fits(TerminalSize s) { return s.columns >= pc::kTextColumns && s.rows >= pc::kTextRows; }

}  // namespace

TerminalRenderer::TerminalRenderer(TerminalSink& sink, pc::Clock& clock) : sink_(sink), clock_(clock) {}

std::string TerminalRenderer::too_small_message(TerminalSize size) {
    return "Zunthesis needs a terminal of at least 80 x 25 characters; this one is " +
           std::to_string(size.columns) + " x " + std::to_string(size.rows) + ".";
}

void TerminalRenderer::set_palette(const VgaPalette& palette) {
    if (palette == palette_) return;
    palette_ = palette;
    sink_.set_palette(palette);
    shadow_valid_ = false;
}

bool TerminalRenderer::needs_frame(std::span<const uint8_t, pc::kTextCellBytes> page,
                                   const TextCursor& cursor) const {
    // Below 80 x 25 page and cursor changes are ignored; the message is drawn once per size.
    if (!fits(size_)) return !message_shown_;
    return !shadow_valid_ || cursor != cursor_ || !std::equal(page.begin(), page.end(), shadow_.begin());
}

bool TerminalRenderer::render(std::span<const uint8_t, pc::kTextCellBytes> page, const TextCursor& cursor) {
    const TerminalSize size = sink_.size();
    if (size != size_) {
        size_ = size;
        shadow_valid_ = false;
        message_shown_ = false;
    }
    if (!needs_frame(page, cursor)) {
        // Also drops a postponed frame when the page has changed back to what the shadow holds.
        pending_ = false;
        return false;
    }
    const int64_t now = clock_.now_ns();
    // The first frame skips the interval, whatever time the clock starts from.
    if (drawn_once_ && now < last_frame_ns_ + kFrameIntervalNs) {
        pending_ = true;
        return false;
    }
    if (fits(size_)) {
        draw_page(page, cursor);
    } else {
        draw_too_small();
    }
    sink_.present();
    drawn_once_ = true;
    last_frame_ns_ = now;
    pending_ = false;
    return true;
}

void TerminalRenderer::draw_page(std::span<const uint8_t, pc::kTextCellBytes> page,
                                 const TextCursor& cursor) {
    const bool full = !shadow_valid_;
    if (full) sink_.clear_all();
    for (int i = 0; i < pc::kTextCellBytes; i += 2) {
        if (!full && page[i] == shadow_[i] && page[i + 1] == shadow_[i + 1]) continue;
        const int cell = i / 2;
        // Byte offset 162 is cell 81, so row 1, column 1.
        sink_.put_cell(cell / pc::kTextColumns, cell % pc::kTextColumns, page[i], page[i + 1]);
    }
    std::copy(page.begin(), page.end(), shadow_.begin());
    shadow_valid_ = true;
    message_shown_ = false;
    sink_.set_cursor(cursor);
    cursor_ = cursor;
}

void TerminalRenderer::draw_too_small() {
    sink_.show_message(too_small_message(size_));
    sink_.set_cursor(TextCursor{});
    message_shown_ = true;
    // The message replaced the page, so a terminal that grows again gets every cell redrawn.
    shadow_valid_ = false;
}

}  // namespace host
