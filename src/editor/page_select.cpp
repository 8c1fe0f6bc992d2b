/*
 * Shows a page and redraws the banner when the masked number is 0: with mask 3, page 4 counts too.
 */
#include "editor/page_select.h"

#include "editor/status_line.h"
#include "screen/text_pages.h"

namespace zun {

void select_page(Program& p, uint8_t page) {
    show_page(p, page);
    if ((page & page_mask(p)) == 0) show_banner(p);
}

}  // namespace zun
