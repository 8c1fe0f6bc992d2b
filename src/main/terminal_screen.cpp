#include "main/terminal_screen.h"

#include <algorithm>
#include <array>

#include "shared/data_layout.h"

namespace zun {

namespace {

// The 16 attribute colours as the colour registers make them, 6-bit components widened.
host::VgaPalette palette_of(const pc::BiosVideo& video) {
    host::VgaPalette palette{};
    for (uint8_t c = 0; c < palette.size(); ++c) {
        const pc::BiosVideo::Dac d = video.colour_register(pc::BiosVideo::attribute_register(c));
        auto widen = [](uint8_t v) { return uint8_t(v * 255 / 63); };
        palette[c] = host::Rgb{widen(d.red), widen(d.green), widen(d.blue)};
    }
    return palette;
}

}  // namespace

TerminalScreen::TerminalScreen(pc::Machine& machine, host::TerminalSession& session,
                               const pc::BiosVideo& video, EventHandler on_event)
    : machine_(machine),
      session_(session),
      video_(video),
      on_event_(std::move(on_event)),
      input_(session.input_fd()),
      renderer_(session.sink(), machine.clock()) {
    hook_ = machine.add_poll_hook([this] { poll(); });
    idle_hook_ = machine.add_idle_hook([this] { draw(true); });
    // A lone Esc runs out, and a frame held back by the frame rate is drawn, on time.
    deadline_ = machine.add_deadline(
        [this] { return std::min(input_.deadline_ns(), renderer_.next_frame_due_ns()); });
    input_wake_ = machine.add_wake_fd(session.input_fd());
    resize_wake_ = machine.add_wake_fd(session.resize_fd());
}

void TerminalScreen::stop() {
    hook_.reset();
    idle_hook_.reset();
    deadline_.reset();
}

void TerminalScreen::poll() {
    const bool readable = machine_.take_ready(session_.input_fd());
    for (const host::InputEvent& e : input_.take(machine_.clock().now_ns(), readable)) on_event_(e);
    draw(false);
}

void TerminalScreen::flush() {
    renderer_.invalidate();
    next_draw_ns_ = 0;
    draw(false);
}

// Before the machine sleeps the page is looked at, so that what the program left on it
// shows while nothing else happens; while the program runs without sleeping, it is looked
// at once per frame interval, counted from the last sleep.
void TerminalScreen::draw(bool before_sleep) {
    const int64_t now = machine_.clock().now_ns();
    if (machine_.take_ready(session_.resize_fd()) && session_.take_resize()) {
        renderer_.invalidate();
        next_draw_ns_ = now;
        slept_ = false;
    }
    if (video_.colour_changes() != colour_changes_) {
        colour_changes_ = video_.colour_changes();
        renderer_.set_palette(palette_of(video_));
    }
    if (!before_sleep) {
        if (slept_) next_draw_ns_ = now + host::TerminalRenderer::kFrameIntervalNs;
        slept_ = false;
        if (now < next_draw_ns_) return;
    }
    slept_ = before_sleep;
    next_draw_ns_ = now + host::TerminalRenderer::kFrameIntervalNs;

    std::array<uint8_t, pc::kTextCellBytes> page{};
    const uint32_t base = pc::linear(kVideoSegment, video_.page_start());
    machine_.memory().copy_out(base, page);

    const uint8_t active = video_.active_page();
    const uint16_t shape = video_.cursor_shape();
    host::TextCursor cursor;
    cursor.visible = !video_.cursor_hidden();
    cursor.row = video_.cursor_row(active);
    cursor.column = video_.cursor_column(active);
    cursor.start_line = uint8_t(shape >> 8);
    cursor.end_line = uint8_t(shape);
    renderer_.render(page, cursor);
}

}  // namespace zun
