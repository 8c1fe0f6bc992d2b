// The A->B letters and the arming of A->B and HELP.

#include <string>
#include <vector>

#include "page0_fixture.h"
#include "pc/dos.h"
#include "pc/dos_errors.h"
#include "screen/pending_command.h"
#include "shared/config_block.h"
#include "shared/workspace_globals.h"
#include "workspace/memory_transfer.h"
#include "workspace/page0_variables.h"

namespace zun::test {
namespace {

class CopyAndHelp : public Page0Test {
protected:
    // What a work space's poke leaves in the info name: the text and a zero byte, wherever
    // they end.
    void poke_info_name(const std::string& text) {
        for (size_t i = 0; i <= text.size(); ++i)
            program.ds.set_u8(uint16_t(kConfigBlock + cfg_info_name + i),
                              i < text.size() ? uint8_t(text[i]) : 0);
    }
};

TEST_F(CopyAndHelp, LettersShowTheChoicesAndCycle) {
    EXPECT_EQ(text_at(16, 14, 4), "R->B");
    std::string sources, destinations;
    // Seven clicks bring the source from R round to R again; the destination needs six, as it has
    // no 0.
    for (int i = 0; i < 7; ++i) {
        click(16, 14);
        sources += text_at(16, 14, 1);
    }
    for (int i = 0; i < 6; ++i) {
        click(16, 17);
        destinations += text_at(16, 17, 1);
    }
    EXPECT_EQ(sources, "XYZ0ABR");
    EXPECT_EQ(destinations, "RXYZAB");
    EXPECT_EQ(attr_at(16, 14), 0x06);
}

TEST_F(CopyAndHelp, CopyArmsOnlyWithDifferentChoicesAndTheSecondClickRunsIt) {
    program.memory_r.set_u8(0x1234, 0x5A);
    // Source 1 is B, the same as the destination, so the click must not arm.
    WorkspaceGlobals(program.ds).set_u8(globals::copy_source, 1);
    click(16, 15);
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_FALSE(lit(16, 14));

    WorkspaceGlobals(program.ds).set_u8(globals::copy_source, 2);
    click(16, 13);
    EXPECT_EQ(s.ui_state, kUiCopyArmed);
    EXPECT_TRUE(lit(16, 14) && lit(16, 17));
    EXPECT_TRUE(held());
    click(16, 14);  // the letters work while armed
    EXPECT_EQ(s.ui_state, kUiCopyArmed);
    EXPECT_EQ(WorkspaceGlobals(program.ds).u8(globals::copy_source), kChoiceFileX);
    // The letter click moved the source from R to X; R is restored so that the next click copies
    // from memory.
    WorkspaceGlobals(program.ds).set_u8(globals::copy_source, kChoiceMemoryR);
    click(16, 16);
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_EQ(program.memory_b.u8(0x1234), 0x5A) << "R was copied to B";

    escape_command(program);
    EXPECT_FALSE(lit(16, 14));
    EXPECT_FALSE(held());
}

TEST_F(CopyAndHelp, HelpArmsOnlyWhenTheInfoFileOpensAndCancelClosesIt) {
    click(16, 20);
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_FALSE(lit(16, 19));
    EXPECT_FALSE(held());

    // 4000 bytes make one whole screen of 80 by 25 two-byte cells.
    write_file(work() / "ZUN.INF", std::vector<uint8_t>(4000, 0x41));
    // Each round opens the file again, so a handle not closed by the cancel would push the count
    // above 1.
    for (int i = 0; i < 30; ++i) {
        click(16, 21);
        ASSERT_EQ(s.ui_state, kUiHelpArmed);
        EXPECT_EQ(open_files(), 1);
        escape_command(program);
    }
    EXPECT_EQ(open_files(), 0);
    EXPECT_FALSE(lit(16, 19));
    EXPECT_FALSE(held());

    // A file without one whole screen: the viewer shows nothing and returns at once.
    write_file(work() / "ZUN.INF", std::vector<uint8_t>(100, 0x41));
    click(16, 18);
    ASSERT_EQ(s.ui_state, kUiHelpArmed);
    click(16, 22);
    EXPECT_EQ(s.ui_state, kUiIdle);
    EXPECT_EQ(open_files(), 0);
    EXPECT_EQ(s.button_state, kButtonNewPress);
}

// A work space can poke the info name. Only a plain name of the current directory that
// ends within its field is opened; anything else leaves HELP dark, as a missing file does.
TEST_F(CopyAndHelp, HelpOpensOnlyAPlainInfoNameInTheCurrentDirectory) {
    const std::vector<uint8_t> screen(4000, 0x41);
    for (const char* file : {"S.TXT", "S"}) write_file(dir / file, screen);
    std::filesystem::create_directory(work() / "SUB");
    for (const char* file : {"HLP.INF", "HLP.I", "HELP.INF", "SUB/I"}) write_file(work() / file, screen);
    for (const char* name : {"..\\S.TXT", "..\\S", "SUB\\I", "SUB/I", "C:HLP.I", "HELP.INF", "HL?.INF", ""}) {
        poke_info_name(name);
        click(16, 20);
        EXPECT_EQ(s.ui_state, kUiIdle) << name;
        EXPECT_FALSE(lit(16, 19)) << name;
        EXPECT_EQ(open_files(), 0) << name;
        if (s.ui_state == kUiHelpArmed) escape_command(program);
    }
    poke_info_name("hlp.inf");
    click(16, 20);
    EXPECT_EQ(s.ui_state, kUiHelpArmed);
    EXPECT_EQ(open_files(), 1);

    // The open file is the program's: a work space cannot read it into its memory.
    program.memory_a.set_u8(0, 0x55);
    pc::Regs r;
    r.set_ah(0x3F);
    r.bx = help_handle(program);
    r.cx = 16;
    r.ds = program.memory_a.selector();
    {
        pc::Dos::RestrictedScope scope(program.machine.dos());
        program.machine.int86(0x21, r);
    }
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, pc::kDosErrorInvalidHandle);
    EXPECT_EQ(program.memory_a.u8(0), 0x55);
    escape_command(program);
    EXPECT_EQ(open_files(), 0);
}

}  // namespace
}  // namespace zun::test
