/*
 * Prepares the text pages, then MIDI, timer and mouse, and undoes this on the way out.
 * start_up_pages has to run first, since it checks the screen entries that the other functions
 * call. Each exit ends in exit_program, which throws ProgramExit instead of returning.
 */
#include "engine/start_up.h"

#include "engine/fast_timer.h"
#include "pc/pc_constants.h"
#include "shared/config_block.h"
#include "shared/dos_vectors.h"
#include "shared/program.h"
#include "shared/program_exit.h"

namespace zun {

namespace {

// DOS never asks abort, retry or ignore: the file routines look at their results instead.
void install_critical_error_stub(Program& p) {
    const pc::FarPtr stub = p.machine.register_handler("critical_error_stub", [](pc::Regs&) {});
    dos_set_vector(p.machine, pc::kCriticalErrorInterrupt, stub);
}

void bios_video(Program& p, uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
    pc::Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    p.machine.int86(pc::kVideoInterrupt, r);
}

// Does not return, so the caller's later steps are not reached.
void fail(Program& p, const StartUpScreen& screen, std::string_view message, int code) {
    screen.show_error_wait_key(p, message);
    exit_program(p, screen, code);
}

}  // namespace

void start_up_pages(Program& p, const StartUpScreen& screen) {
    check_start_up_screen(screen);
    install_critical_error_stub(p);
    const uint16_t last = ConfigBlock(p.ds).last_page();
    // last_page is inclusive: 3 clears pages 0 to 3, and 0 still clears page 0.
    for (uint16_t page = 0; page <= last && page < pc::kTextPages; ++page) {
        screen.select_page(p, uint8_t(page));
        screen.clear_page(p);
    }
    screen.select_page(p, uint8_t(0));
}

void start_up_devices(Program& p, const StartUpScreen& screen) {
    // Without output ports midi_open is not called, and start-up goes on.
    if (ConfigBlock(p.ds).output_ports() != 0 && p.midi().midi_open() != 0)
        fail(p, screen, kMidiDriverNotFound, kExitNoMidiDriver);
    timer_install(p);
    if (!screen.pointer_init(p)) fail(p, screen, kMouseDriverNotFound, kExitNoMouseDriver);
}

void exit_program(Program& p, const StartUpScreen& screen, int code) {
    screen.select_page(p, uint8_t(0));
    screen.clear_page_normal(p);
    bios_video(p, 0x0200, 0x0000, 0, 0x0000);  // cursor to row 0, column 0 of page 0
    bios_video(p, 0x0100, 0, 0x0607, 0);       // scan lines 6 to 7
    // Does nothing if the timer was not yet installed, as after a MIDI failure.
    timer_remove(p);
    if (p.midi_layer) p.midi().midi_close();
    throw ProgramExit{code};
}

// exit_program leaves the pointer alone, so it has to be hidden first.
void hide_mouse_and_exit(Program& p, const StartUpScreen& screen, int code) {
    screen.pointer_hide(p);
    exit_program(p, screen, code);
}

}  // namespace zun
