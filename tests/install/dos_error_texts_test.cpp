/*
 * Checks the line printed for a DOS error: a fixed prefix, then the text of a known code, or the
 * bare number where, as for 14, there is no text.
 */
#include "install/dos_error_texts.h"

#include "install_fixture.h"

namespace {

using install_test::InstallFixture;

TEST_F(InstallFixture, DosErrorsArePrintedWithTheirText) {
    zun::BiosConsole out(m);
    zun::print_dos_error(out, 7);
    zun::print_dos_error(out, 9);
    zun::print_dos_error(out, 14);
    EXPECT_EQ(console,
              "*** ERROR ***  Memory control blocks destroyed\n\r"
              "*** ERROR ***  Invalid memory block address\n\r"
              "*** ERROR ***  DOS error 14\n\r");
    EXPECT_EQ(zun::dos_error_text(17), "Not same device");
    EXPECT_EQ(zun::dos_error_text(8), "Insufficient memory");
}

}  // namespace
