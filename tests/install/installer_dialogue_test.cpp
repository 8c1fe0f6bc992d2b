// The installer's questions, answers and notes, and which build it installs.
#include "install/installer.h"

#include "install_fixture.h"

namespace {

using install_test::InstallFixture;

const std::string kClosing = "\n\r" + std::string(72, '-') +
                             "\n\r\n\r"
                             "You can run INSTALL at any time to change MIDI interface and configuration.\n\r"
                             "You can run SETZUN at any time to change MIDI configuration only.\n\r\n\r"
                             "To run ZUN, type ZUN [optional-filename] [Enter] from this directory.\n\r\n\r"
                             "To get started, double click on HELP in lower center of screen.\n\r\n\r";
const std::string kFirst = "\n\rZUN Install\n\r\n\rAre you using an MPU compatible MIDI Interface? ";
const std::string kSecond = "Are you using a Midiator KEY serial port MIDI Interface? ";
// What is tried when nothing can be started: both extensions in the current directory, then the
// command interpreter.
const std::vector<std::string> kSetupTries = {"setzun.com", "setzun.exe", ""};

// The two builds differ in their text, so the contents of zun.exe tell which one was installed.
struct Dialogue : InstallFixture {
    Dialogue() {
        make_file("zun.mpu", "the MPU-401 build");
        make_file("zun.key", "the MIDIATOR build");
    }
};

TEST_F(Dialogue, TwoNoAnswersInstallTheMidiatorBuildWithTheNoMidiNoteAndStartNothing) {
    // One lower-case and one upper-case answer. The console shows the word "No." for either, not
    // the key typed.
    type("nN");
    const zun::InstallerResult r = zun::run_installer(m, layout);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_FALSE(r.by_break);
    EXPECT_EQ(console, kFirst + "No.\n\r" + kSecond + "No.\n\r\n\r" +
                           "You can run ZUN without MIDI, however it won't do much.\n\r" + kClosing);
    EXPECT_EQ(file_text("zun.exe"), "the MIDIATOR build");
    EXPECT_TRUE(tries.empty());
}

TEST_F(Dialogue, YesAtTheFirstQuestionInstallsTheMpuBuildAndStartsSetupBeforeTheNotes) {
    type("Y");
    // The try of setzun.com fails and setzun.exe starts, which ends the search before the
    // interpreter is reached.
    startable = {"setzun.exe"};
    EXPECT_EQ(zun::run_installer(m, layout).exit_code, 0);
    EXPECT_EQ(console, kFirst + "Yes.\n\r" + kClosing);  // the second question never comes
    EXPECT_EQ(file_text("zun.exe"), "the MPU-401 build");
    ASSERT_EQ(tried(), (std::vector<std::string>{"setzun.com", "setzun.exe"}));
    EXPECT_EQ(tries[1].tail, "");
    // The console length at the moment of the try: the answer was printed by then, but nothing of
    // the closing notes.
    EXPECT_EQ(tries[1].printed, (kFirst + "Yes.\n\r").size());
}

TEST_F(Dialogue, OnlyAPlainYIsYes) {
    struct Case {
        const char* what;
        uint16_t key;
    };
    // A key code has the character in its low byte and the scan code in its high byte. 5900h has
    // no character, but its high byte equals the letter Y, so a reader that took that byte for a
    // character would see a yes.
    for (const Case& c : {Case{"n", 'n'}, Case{"Esc", 0x011B}, Case{"Enter", 0x1C0D}, Case{"F1", 0x3B00},
                          Case{"an extended key with the scan code of Y", 0x5900}}) {
        console.clear();
        tries.clear();
        // Removed so that the file found afterwards must come from this round.
        std::filesystem::remove(host("zun.exe"));
        press(c.key);
        // Answers the second question, which appears only because the key before it counted as no.
        type("y");
        EXPECT_EQ(zun::run_installer(m, layout).exit_code, 0) << c.what;
        EXPECT_EQ(console, kFirst + "No.\n\r" + kSecond + "Yes.\n\r" + kClosing) << c.what;
        EXPECT_EQ(file_text("zun.exe"), "the MIDIATOR build") << c.what;
        EXPECT_EQ(tried(), kSetupTries) << c.what;  // nothing to start here: all tries fail quietly
    }
}

TEST_F(Dialogue, CtrlCAtAQuestionEndsTheInstaller) {
    type("n");
    // Scan code 2Eh with character 3, which is Ctrl-C. It arrives at the second question, so
    // neither a copy nor the closing notes follow.
    press(0x2E03);
    const zun::InstallerResult r = zun::run_installer(m, layout);
    EXPECT_TRUE(r.by_break);
    EXPECT_EQ(console, kFirst + "No.\n\r" + kSecond);
    EXPECT_FALSE(std::filesystem::exists(host("zun.exe")));
}

TEST_F(Dialogue, AMissingBuildLeavesZunExeAloneSilentlyAndSetupIsStillStarted) {
    // Yes asks for this build. Its absence prints no error and does not keep the setup utility
    // from being tried.
    std::filesystem::remove(host("zun.mpu"));
    make_file("zun.exe", "an old install");
    type("y");
    zun::run_installer(m, layout);
    EXPECT_EQ(console, kFirst + "Yes.\n\r" + kClosing);
    EXPECT_EQ(file_text("zun.exe"), "an old install");
    EXPECT_EQ(tried(), kSetupTries);
}

TEST_F(Dialogue, ACopyErrorIsPrintedAgainInLinesOf80ColumnsWhenTheSetupUtilityRan) {
    const std::string error =
        "*** ERROR ***  The disk is full, zun.exe could not be written whole, zun.exe was not changed.\n\r";
    // The text up to "was" fills exactly 80 columns, so the line breaks there and the blank before
    // "not" is dropped. The first printing, in contrast, is not broken into lines.
    const std::string again =
        "*** ERROR ***  The disk is full, zun.exe could not be written whole, zun.exe was\n\rnot "
        "changed.\n\r";
    struct Case {
        const char* what;
        std::string keys;
        std::set<std::string> startable;
        std::string answers;
        std::string after_copy;
    };
    // The error is repeated only if a setup program really ran, directly or through the
    // interpreter. Failed tries, or two no answers that skip setup altogether, leave it printed
    // once.
    const std::vector<Case> cases = {
        {"setup ran", "y", {"setzun.exe"}, "Yes.\n\r", error + again},
        {"setup ran through the interpreter", "y", {"C:\\COMMAND.COM"}, "Yes.\n\r", error + again},
        {"nothing started", "y", {}, "Yes.\n\r", error},
        {"no interface: setup is not started",
         "nn",
         {"setzun.exe"},
         "No.\n\r" + kSecond + "No.\n\r\n\rYou can run ZUN without MIDI, however it won't do much.\n\r",
         error},
    };
    // Gives the third try a name, which the interpreter case lists as startable.
    set_environment({"COMSPEC=C:\\COMMAND.COM"});
    for (const Case& c : cases) {
        console.clear();
        make_file("zun.exe", "the old install");
        // Each write reports half of what was asked and no error, which the copy takes as a full
        // disk.
        m.dos().set_function(0x40, [](pc::Regs& r) {
            r.ax = uint16_t(r.cx / 2);
            r.set_carry(false);
        });
        startable = c.startable;
        type(c.keys);
        zun::run_installer(m, layout);
        EXPECT_EQ(console, kFirst + c.answers + c.after_copy + kClosing) << c.what;
        EXPECT_EQ(file_text("zun.exe"), "the old install") << c.what;
    }
}

}  // namespace
