/*
 * Wraps DOS and BIOS console services: each function loads the registers and issues the call, and
 * only the key wait hands a value back.
 */
#include "shared/console_calls.h"

#include "pc/pc_constants.h"
#include "shared/program.h"

namespace zun {

void dos_print(Program& p, FarText text) { dos_call(p, dos_regs(0x09, text)); }

// DOS leaves the typed length in byte 1 and the text from byte 2.
void buffered_input(Program& p, FarText buffer) { dos_call(p, dos_regs(0x0A, buffer)); }

uint16_t bios_read_key(Program& p) {
    pc::Regs r;
    r.ax = 0x0000;
    p.machine.int86(pc::kKeyboardInterrupt, r);
    return r.ax;
}

void set_cursor_shape(Program& p, uint16_t shape) {
    pc::Regs r;
    r.set_ah(0x01);
    r.cx = shape;
    p.machine.int86(pc::kVideoInterrupt, r);
}

void set_cursor_position(Program& p, uint8_t page, uint8_t row, uint8_t column) {
    pc::Regs r;
    r.set_ah(0x02);
    r.set_bh(page);
    r.set_dh(row);
    r.set_dl(column);
    p.machine.int86(pc::kVideoInterrupt, r);
}

}  // namespace zun
