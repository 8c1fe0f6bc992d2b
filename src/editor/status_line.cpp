/*
 * Stores the help index in HelpState and draws the banner, aiming the output at the status line
 * before the text is shown.
 */
#include "editor/status_line.h"

#include "editor/help_line.h"
#include "editor/help_state.h"
#include "shared/program.h"

namespace zun {

void remember_help_index(Program& p, const HelpIndex& index) {
    HelpState& h = p.part<HelpState>();
    for (size_t i = 0; i < index.text_record.size(); ++i) h.text_record[i] = index.text_record[i];
    // Drops the counts of an index remembered earlier.
    h.record_lines.clear();
    for (size_t i = 0; i < index.type_record.size(); ++i)
        h.record_lines[index.type_record[i]] = index.type_lines[i];
}

void show_banner(Program& p) {
    target_status_line(p);
    show_help_text(p, HelpText::banner);
}

}  // namespace zun
