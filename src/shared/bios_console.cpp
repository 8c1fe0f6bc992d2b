/*
 * Prints and positions text by loading registers for single BIOS video calls, which all pass
 * through video(). The BIOS keeps the cursor, so consecutive prints join up.
 */
#include "shared/bios_console.h"

#include "pc/bios_video.h"

namespace zun {

namespace {
constexpr uint8_t kTextAttribute = 0x07;
constexpr uint8_t kColourTextMode = 0x03;
}  // namespace

void BiosConsole::video(pc::Regs& regs) { machine_.int86(pc::kVideoInterrupt, regs); }

void BiosConsole::set_text_mode() {
    pc::Regs r;
    r.ax = kColourTextMode;
    video(r);
}

void BiosConsole::clear_screen() {
    pc::Regs r;
    // A scroll by 0 lines blanks the window, here rows 0 to 24 and columns 0 to 79 (184Fh). It
    // does not move the cursor, hence the separate call.
    r.ax = 0x0600;
    r.set_bh(kTextAttribute);
    r.cx = 0;
    r.dx = 0x184F;
    video(r);
    set_cursor(0, 0);
}

void BiosConsole::set_cursor(uint8_t row, uint8_t column) {
    pc::Regs r;
    r.set_ah(0x02);
    r.set_bh(0);
    r.set_dh(row);
    r.set_dl(column);
    video(r);
}

void BiosConsole::print_text(std::string_view text) {
    for (const char ch : text) {
        const uint8_t c = uint8_t(ch);
        // Function 09h sets character and attribute without moving the cursor; the teletype call
        // below then advances it. Control characters skip this step, as 09h would draw them as
        // glyphs.
        if (c >= 0x20) {
            pc::Regs w;
            w.set_ah(0x09);
            w.set_al(c);
            w.set_bh(0);
            w.set_bl(kTextAttribute);
            w.cx = 1;
            video(w);
        }
        pc::Regs t;
        t.set_ah(0x0E);
        t.set_al(c);
        video(t);
    }
}

void BiosConsole::set_background(uint8_t red, uint8_t green, uint8_t blue) {
    pc::Regs r;
    r.ax = 0x1010;
    r.bx = 0;
    r.set_dh(red);
    r.set_ch(green);
    r.set_cl(blue);
    video(r);
}

}  // namespace zun
