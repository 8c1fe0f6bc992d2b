/*
 * Reports an error by writing the message first, then beeping and blocking in the BIOS until a key
 * arrives. The bell text is put into the data segment anew for each beep, so it needs no earlier
 * set-up.
 */
#include "screen/error_report.h"

#include "screen/message_line.h"
#include "screen/screen_layout.h"
#include "screen/text_pages.h"
#include "shared/console_calls.h"
#include "shared/dos_texts.h"
#include "shared/program.h"

namespace zun {

namespace {

void beep_and_wait(Program& p) {
    beep(p);
    bios_read_key(p);
}

}  // namespace

void beep(Program& p) {
    put_text(p, kBeepString, "\a\a", '$');
    dos_print(p, kBeepString);
}

void show_error_wait_key(Program& p, uint16_t record) {
    show_record_line(p, record, 0, page_view(p, 0), kStatusLineCell);
    beep_and_wait(p);
}

void show_error_text_wait_key(Program& p, std::string_view message) {
    show_help_text(page_view(p, 0), kStatusLineCell, message);
    beep_and_wait(p);
}

}  // namespace zun
