/*
 * Draws the mouse pointer by recolouring one text cell and keeps that cell's real word in
 * saved_cursor_cell so that it can be put back. Driver events reach pointer_event_handler, which
 * records buttons and position, moves the recoloured cell and then runs the hook. pointer_hide
 * restores the page and stops events, and pointer_show draws again and restarts them.
 * unpin_pointer also restores speed and position, so pointer_slow_down must have saved the
 * position before it.
 */
#include "screen/pointer.h"

#include "pc/pc_constants.h"
#include "screen/carry.h"
#include "screen/pointer_state.h"
#include "screen/text_pages.h"
#include "shared/console_calls.h"
#include "shared/program.h"

namespace zun {

namespace {

constexpr uint16_t kLeftRelease = 0x04;
constexpr uint16_t kRightRelease = 0x10;

pc::Regs mouse(Program& p, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0, uint16_t es = 0) {
    pc::Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    r.es = es;
    p.machine.int86(pc::kMouseInterrupt, r);
    return r;
}

pc::FarPtr event_handler_address(Program& p) {
    PointerState& ps = p.part<PointerState>();
    if (ps.handler_segment == 0) {
        const pc::FarPtr at = p.machine.register_handler(
            "pointer_event_handler", [&p](pc::Regs& r) { pointer_event_handler(p, r.ax, r.bx, r.cx, r.dx); });
        ps.handler_offset = at.offset;
        ps.handler_segment = at.segment;
    }
    return {ps.handler_offset, ps.handler_segment};
}

void set_events(Program& p, uint16_t mask) {
    const pc::FarPtr handler = event_handler_address(p);
    mouse(p, 0x0C, 0, mask, handler.offset, handler.segment);
}

// The soft cursor: the cell's own character in the cursor colour, brighter while a button is
// down (17h, 37h left, 57h right).
void draw_soft_cursor(Program& p) {
    const PointerState& ps = p.part<PointerState>();
    if (ps.soft_cursor_attr == 0) return;
    // Multiplying by 32 moves button bits 0 and 1 to attribute bits 5 and 6, so left gives 17h |
    // 20h = 37h; button bits 3 and up drop out of the byte.
    const uint8_t attr = uint8_t(ps.soft_cursor_attr | uint8_t(p.state.button_state * 32));
    current_page_view(p).set_cell(ps.cursor_cell, uint8_t(ps.saved_cursor_cell), attr);
}

uint16_t page_word(Program& p, uint16_t cell) {
    const TextPage page = current_page_view(p);
    return uint16_t(page.ch(cell) | page.attr(cell) << 8);
}

void put_page_word(Program& p, uint16_t cell, uint16_t word) {
    current_page_view(p).set_cell(cell, uint8_t(word), uint8_t(word >> 8));
}

}  // namespace

bool pointer_init(Program& p) {
    const pc::FarPtr vector = p.machine.vector(pc::kMouseInterrupt);
    if (vector.offset == 0 || p.machine.is_bare_iret(vector)) return false;
    mouse(p, 0x00);
    const pc::Regs s = mouse(p, 0x1B);
    // pointer_slow_down divides these values and pointer_restore_speed puts them back, so this has
    // to run before either.
    p.part<PointerState>().saved_sensitivity = {s.bx, s.cx, s.dx};
    set_cursor_shape(p, kCursorHidden);  // the soft cursor stands in for it
    return true;
}

void set_cursor_from(Program& p, uint16_t x, uint16_t y) {
    RuntimeState& s = p.state;
    // A cell is 8 pixels each way: x 100, y 50 gives column 12, row 6.
    s.cell_column = uint8_t(x / 8);
    s.cell_row = uint8_t(y / 8);
    p.part<PointerState>().cursor_cell = cell_offset(s.cell_row, s.cell_column);
}

void pointer_event_handler(Program& p, uint16_t events, uint16_t buttons, uint16_t x, uint16_t y) {
    RuntimeState& s = p.state;
    PointerState& ps = p.part<PointerState>();
    uint8_t b = uint8_t(buttons);
    if (events & (kLeftRelease | kRightRelease)) b |= kButtonNewPress;
    // The new-press bit, raised by a release, survives later events until other code clears it, so
    // motion arriving in between does not lose it.
    s.button_state = uint8_t(b | (s.button_state & kButtonNewPress));
    const uint16_t old = ps.cursor_cell;
    set_cursor_from(p, x, y);
    if (!ps.carrying) {
        // The old cell gets its real word back before the new one is read; if both are the same
        // cell, reading first would save the cursor colour as the cell's own. With keep_cell set
        // the page is left alone, for code that has already restored the cell.
        if (!ps.keep_cell) put_page_word(p, old, ps.saved_cursor_cell);
        ps.saved_cursor_cell = page_word(p, ps.cursor_cell);
        draw_soft_cursor(p);
    }
    if (ps.pointer_hook) ps.pointer_hook(p, old, ps.cursor_cell);
}

void pointer_show(Program& p) {
    PointerState& ps = p.part<PointerState>();
    if (ps.carrying) {
        draw_carried_image(p, ps.carry_template, uint16_t(ps.cursor_cell - 2));
    } else {
        if (ps.reread_cell) {
            // One-shot: without the new read, the next move or hide would put the word from before
            // a page write back over the new contents.
            ps.reread_cell = 0;
            ps.saved_cursor_cell = page_word(p, ps.cursor_cell);
        }
        draw_soft_cursor(p);
    }
    set_events(p, kMouseEventsAll);
}

void pointer_hide(Program& p) {
    PointerState& ps = p.part<PointerState>();
    if (ps.carrying) {
        restore_under_image(p, template_rows_of(p, ps.carry_template), uint16_t(ps.cursor_cell - 2));
        // The event handler does not track this word while carrying, so it is read once the page
        // is whole again.
        ps.saved_cursor_cell = page_word(p, ps.cursor_cell);
    } else {
        put_page_word(p, ps.cursor_cell, ps.saved_cursor_cell);
    }
    set_events(p, 0);
}

void pointer_slow_down(Program& p) {
    PointerState& ps = p.part<PointerState>();
    const MousePosition at = mouse_position(p);
    ps.saved_mouse_x = at.x;
    ps.saved_mouse_y = at.y;
    const auto& s = ps.saved_sensitivity;
    // Integer division: saved values of 50, 50, 50 become 12, 25, 25.
    mouse(p, 0x1A, uint16_t(s[0] / 4), uint16_t(s[1] / 2), uint16_t(s[2] / 2));
}

void pointer_restore_speed(Program& p) {
    const PointerState& ps = p.part<PointerState>();
    const auto& s = ps.saved_sensitivity;
    mouse(p, 0x1A, s[0], s[1], s[2]);
    mouse(p, 0x04, 0, ps.saved_mouse_x, ps.saved_mouse_y);
}

void pin_pointer(Program& p) {
    PointerState& ps = p.part<PointerState>();
    // Pin and unpin go in pairs: a second pin would keep the 0 set below, and unpinning would
    // leave the soft cursor off.
    ps.saved_soft_cursor_attr = ps.soft_cursor_attr;
    const MousePosition at = mouse_position(p);
    mouse_set_ranges(p, at.x, at.x, at.y, at.y);
    ps.soft_cursor_attr = 0;
    // The driver counts since the main loop last read it: the way to the cell, even made in
    // the report of the press, is no part of the drag.
    mouse(p, 0x0B);
}

void unpin_pointer(Program& p) {
    p.part<PointerState>().soft_cursor_attr = p.part<PointerState>().saved_soft_cursor_attr;
    // The full range comes back before the position is set, so that the restored position is not
    // held to the pinned pixel.
    mouse_full_range(p);
    pointer_restore_speed(p);
}

void mouse_set_ranges(Program& p, uint16_t x_min, uint16_t x_max, uint16_t y_min, uint16_t y_max) {
    mouse(p, 0x08, 0, y_min, y_max);
    mouse(p, 0x07, 0, x_min, x_max);
}

// 639 / 8 = 79 and 199 / 8 = 24, the last column and row.
void mouse_full_range(Program& p) { mouse_set_ranges(p, 0, 639, 0, 199); }

MousePosition mouse_position(Program& p) {
    const pc::Regs r = mouse(p, 0x03);
    return {r.bx, r.cx, r.dx};
}

}  // namespace zun
