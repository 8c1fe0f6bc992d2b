/*
 * Drives a terminal renderer with a hand-set clock and a sink that records every call, then checks
 * which cells, messages, cursors and frames come out. A test changes the shared page, cursor,
 * terminal size or time, calls render() and reads the sink's records. The renderer remembers its
 * last frame between calls, so tests start by drawing one and then look at the difference. A later
 * frame needs a full frame interval on the clock, which is why next_frame() comes before a
 * render() that should draw.
 */
#include "host/terminal_renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "pc/clock.h"

namespace {

using host::TerminalRenderer;
using host::TextCursor;

struct Put {
    int row, column;
    uint8_t character, attribute;
    friend bool operator==(const Put&, const Put&) = default;
};

class FakeSink final : public host::TerminalSink {
public:
    host::TerminalSize size() override { return size_; }
    void clear_all() override { ++clears; }
    void put_cell(int row, int column, uint8_t character, uint8_t attribute) override {
        puts.push_back({row, column, character, attribute});
    }
    void show_message(std::string_view text) override { messages.emplace_back(text); }
    void set_cursor(const TextCursor& c) override { cursors.push_back(c); }
    void set_palette(const host::VgaPalette& p) override { palette = p; }
    void present() override { ++frames; }

    // Drops the recorded events only. The terminal size and the last palette are state, so they
    // stay as they were.
    void forget() {
        puts.clear();
        messages.clear();
        cursors.clear();
        clears = frames = 0;
    }

    host::TerminalSize size_{80, 25};
    std::vector<Put> puts;
    std::vector<std::string> messages;
    std::vector<TextCursor> cursors;
    host::VgaPalette palette{};
    int clears = 0;
    int frames = 0;
};

using Page = std::array<uint8_t, pc::kTextCellBytes>;

Page blank_page() {
    Page p;
    for (size_t i = 0; i < p.size(); i += 2) {
        p[i] = ' ';
        p[i + 1] = 0x07;
    }
    return p;
}

// A row is 80 cells of two bytes, character first, hence 160. Row 3, column 10 puts its character
// at byte 500 and its attribute at 501.
void set_cell(Page& p, int row, int column, uint8_t ch, uint8_t attr) {
    p[size_t(160 * row + 2 * column)] = ch;
    p[size_t(160 * row + 2 * column + 1)] = attr;
}

class TerminalRendererTest : public ::testing::Test {
protected:
    pc::FakeClock clock{1'000'000'000};
    FakeSink sink;
    // Holds on to the sink and the clock, so both must be declared, and thus constructed, before
    // it.
    TerminalRenderer renderer{sink, clock};
    Page page = blank_page();
    TextCursor cursor{};

    // True when a frame went to the sink, false when nothing changed or the frame is not due yet.
    bool render() { return renderer.render(page, cursor); }
    void next_frame() { clock.advance_ns(TerminalRenderer::kFrameIntervalNs); }
};

TEST_F(TerminalRendererTest, FirstFrameDrawsEveryCellThenOnlyChanges) {
    ASSERT_TRUE(render());
    EXPECT_EQ(sink.clears, 1);
    EXPECT_EQ(sink.puts.size(), 2000u);
    EXPECT_EQ(sink.puts.back(), (Put{24, 79, ' ', 0x07}));
    EXPECT_EQ(sink.frames, 1);

    sink.forget();
    next_frame();
    EXPECT_FALSE(render());  // nothing changed: no frame at all
    EXPECT_EQ(sink.frames, 0);

    set_cell(page, 3, 10, 0xC9, 0x01);
    set_cell(page, 24, 79, 'x', 0x8F);
    // Byte 1201 is the attribute of row 7, column 40. It is changed last but expected second:
    // cells come out in page order, and each with both of its bytes.
    page[160 * 7 + 2 * 40 + 1] = 0x17;  // an attribute alone
    ASSERT_TRUE(render());
    EXPECT_EQ(sink.clears, 0);
    EXPECT_EQ(sink.puts, (std::vector<Put>{{3, 10, 0xC9, 0x01}, {7, 40, ' ', 0x17}, {24, 79, 'x', 0x8F}}));
}

TEST_F(TerminalRendererTest, FramesAreLimitedToSixtyASecond) {
    ASSERT_TRUE(render());
    EXPECT_EQ(renderer.next_frame_due_ns(), TerminalRenderer::kNoFrameDue);
    // The clock has not moved since render(), so this is the time of the first frame, from which
    // the next due time is counted.
    const int64_t first = clock.now_ns();

    clock.advance_ns(5'000'000);
    set_cell(page, 0, 0, 'A', 0x07);
    sink.forget();
    EXPECT_FALSE(render());
    EXPECT_TRUE(sink.puts.empty());
    EXPECT_EQ(renderer.next_frame_due_ns(), first + TerminalRenderer::kFrameIntervalNs);

    // The page changes again before the frame is due: the frame shows the latest state.
    clock.set_ns(first + TerminalRenderer::kFrameIntervalNs - 1);
    set_cell(page, 0, 0, 'B', 0x07);
    EXPECT_FALSE(render());
    clock.set_ns(first + TerminalRenderer::kFrameIntervalNs);
    ASSERT_TRUE(render());
    EXPECT_EQ(sink.puts, (std::vector<Put>{{0, 0, 'B', 0x07}}));
    EXPECT_EQ(renderer.next_frame_due_ns(), TerminalRenderer::kNoFrameDue);

    // A change that is undone before its frame leaves nothing to draw.
    clock.advance_ns(1);
    // Only 1 ns after the last frame, so render() holds the change back. The next call compares
    // the page again, finds the blank restored and withdraws the pending frame.
    set_cell(page, 1, 1, 'C', 0x07);
    EXPECT_FALSE(render());
    set_cell(page, 1, 1, ' ', 0x07);
    EXPECT_FALSE(render());
    EXPECT_EQ(renderer.next_frame_due_ns(), TerminalRenderer::kNoFrameDue);
}

TEST_F(TerminalRendererTest, CursorChangesMakeAFrame) {
    ASSERT_TRUE(render());
    EXPECT_FALSE(sink.cursors.back().visible);
    next_frame();
    cursor = {true, 5, 12, 6, 7};
    sink.forget();
    ASSERT_TRUE(render());
    EXPECT_TRUE(sink.puts.empty());
    EXPECT_EQ(sink.cursors, (std::vector<TextCursor>{cursor}));
}

TEST_F(TerminalRendererTest, SmallTerminalShowsAMessageUntilResized) {
    // One column too few is enough to refuse the page, although there are rows to spare.
    sink.size_ = {79, 30};
    ASSERT_TRUE(render());
    EXPECT_TRUE(sink.puts.empty());
    EXPECT_EQ(sink.messages,
              (std::vector<std::string>{
                  "Zunthesis needs a terminal of at least 80 x 25 characters; this one is 79 x 30."}));
    EXPECT_FALSE(sink.cursors.back().visible);

    next_frame();
    set_cell(page, 2, 2, 'Z', 0x07);
    EXPECT_FALSE(render());  // the page is not drawn, the message stays
    EXPECT_EQ(renderer.next_frame_due_ns(), TerminalRenderer::kNoFrameDue);

    next_frame();
    // Now the width is enough and the height is not. A new size that is still too small replaces
    // the message, which names the size.
    sink.size_ = {100, 24};
    ASSERT_TRUE(render());
    EXPECT_EQ(sink.messages.back(), TerminalRenderer::too_small_message({100, 24}));

    next_frame();
    sink.size_ = {120, 40};
    sink.forget();
    ASSERT_TRUE(render());
    EXPECT_EQ(sink.clears, 1);
    EXPECT_EQ(sink.puts.size(), 2000u);
    // Cells are put row by row, so row 2, column 2 is entry 162. It shows the Z that was written
    // while the page could not be drawn.
    EXPECT_EQ(sink.puts[2 * 80 + 2], (Put{2, 2, 'Z', 0x07}));
}

TEST_F(TerminalRendererTest, ResizeOrInvalidateRedrawsEverything) {
    ASSERT_TRUE(render());
    next_frame();
    // Still large enough for the page; the change of size alone forces the clear and all 2000
    // cells.
    sink.size_ = {81, 25};
    sink.forget();
    ASSERT_TRUE(render());
    EXPECT_EQ(sink.clears, 1);
    EXPECT_EQ(sink.puts.size(), 2000u);

    next_frame();
    renderer.invalidate();
    sink.forget();
    ASSERT_TRUE(render());
    EXPECT_EQ(sink.puts.size(), 2000u);

    next_frame();
    host::VgaPalette blue = host::default_vga_palette();
    blue[0] = {0, 0, 0xA8};
    renderer.set_palette(blue);
    sink.forget();
    ASSERT_TRUE(render());
    EXPECT_EQ(sink.palette, blue);
    EXPECT_EQ(sink.puts.size(), 2000u);
}

}  // namespace
