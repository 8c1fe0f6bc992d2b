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

void prepare_pages(Program& p) {
    Routines& r = p.routines;
    const uint16_t last = ConfigBlock(p.ds).last_page();
    for (uint16_t page = 0; page <= last && page <= 7; ++page) {
        call_routine(r.select_page, p, uint8_t(page));
        call_routine(r.clear_page, p);
    }
    call_routine(r.select_page, p, uint8_t(0));
    call_routine(r.load_palette_page, p);
    call_routine(r.scan_palette_positions, p);
}

void fail(Program& p, std::string_view message, int code) {
    call_routine(p.routines.show_error_wait_key, p, message);
    exit_program(p, code);
}

}  // namespace

void start_up(Program& p, std::string_view command_tail) {
    Routines& r = p.routines;
    install_critical_error_stub(p);
    prepare_pages(p);
    if (ConfigBlock(p.ds).output_ports() != 0 && p.midi().midi_open() != 0)
        fail(p, kMidiDriverNotFound, kExitNoMidiDriver);
    timer_install(p);
    if (!call_routine(r.pointer_init, p)) fail(p, kMouseDriverNotFound, kExitNoMouseDriver);

    const bool loaded = call_routine(r.load_named_workspace, p, command_tail);
    call_routine(r.show_workspace_name, p);
    call_routine(r.list_directory, p);
    call_routine(r.show_path, p);
    call_routine(r.show_copy_selectors, p);
    call_routine(r.draw_page_frames, p);

    // select_page makes the page current before the call the one the right button returns to.
    p.state.current_page = loaded ? 0 : 1;
    call_routine(r.select_page, p, uint8_t(loaded ? 1 : 0));

    call_routine(r.pointer_show, p);
    p.state.button_state = kButtonNewPress;
    call_routine(r.show_halt_lamp, p);
    call_routine(r.refresh_sab_lamps, p);
}

void exit_program(Program& p, int code) {
    Routines& r = p.routines;
    call_routine(r.select_page, p, uint8_t(0));
    call_routine(r.clear_page_normal, p);
    bios_video(p, 0x0200, 0x0000, 0, 0x0000);  // cursor to row 0, column 0 of page 0
    bios_video(p, 0x0100, 0, 0x0607, 0);       // scan lines 6 to 7
    timer_remove(p);
    if (p.midi_layer) p.midi().midi_close();
    throw ProgramExit{code};
}

void hide_mouse_and_exit(Program& p, int code) {
    call_routine(p.routines.pointer_hide, p);
    exit_program(p, code);
}

}  // namespace zun
