// The work-space name: from the command tail, in the name field, and typed by the user.

#include <string>

#include "page0_fixture.h"
#include "workspace/page0_variables.h"
#include "workspace/workspace_names.h"

namespace zun::test {
namespace {

struct TailCase {
    const char* tail;
    const char* name;
};

TEST_F(Page0Test, CommandTailGivesTheName) {
    const TailCase cases[] = {
        {" song", "song.ZPF"},            // letters keep their case
        {" a.xyz", "a.ZPF"},              // up to the "."
        {" abcdefghij", "abcdefgh.ZPF"},  // nine characters looked at, eight kept
        {"  ab cd", "abcd.ZPF"},          // blanks skipped
        {" .", ".ZPF"},                   // a name with nothing before its "."
    };
    for (const TailCase& c : cases) {
        EXPECT_TRUE(command_line_name(program, c.tail)) << c.tail;
        EXPECT_EQ(name(), c.name) << c.tail;
    }
    EXPECT_FALSE(command_line_name(program, ""));
    EXPECT_EQ(name(), ".ZPF");
}

TEST_F(Page0Test, NameFieldShowsTheNameUpperCasedUpToItsDot) {
    set_workspace_name(program, "my_Song.ZPF");
    show_workspace_name(program);
    EXPECT_EQ(text_at(16, 35, 8), "MY_SONG ");
    EXPECT_EQ(attr_at(16, 35), 0x07);
    set_workspace_name(program, "abcdefgh.ZPF");
    show_workspace_name(program);
    EXPECT_EQ(text_at(16, 35, 8), "ABCDEFGH");
}

TEST_F(Page0Test, TypedNameEndsAtABlankAndCountsAsAChange) {
    type("ab cd\r");
    click(16, 38);
    EXPECT_EQ(name(), "ab.ZPF");
    EXPECT_EQ(text_at(16, 35, 8), "AB      ");
    EXPECT_EQ(s.changed, 1);
    EXPECT_EQ(s.changed_shown, 0xFF);
    EXPECT_EQ(video.cursor_shape(), 0x2000);  // the text cursor is hidden again

    type("\r");
    click(16, 33);
    EXPECT_EQ(name(), ".ZPF");
    EXPECT_EQ(text_at(16, 35, 8), "        ");
}

TEST_F(Page0Test, CtrlCWhileTypingIsTakenAsAKey) {
    press(0x2E03);
    type("xy\r");
    click(16, 40);
    EXPECT_EQ(name(), "xy.ZPF");
    EXPECT_FALSE(line_input_active(program));
}

// Names that are no plain DOS name stay in the field, but no save can be made under them.
TEST_F(Page0Test, SaveUnderATypedNameThatIsNoPlainNameFails) {
    for (const std::string typed : {"a\\b", "a/b", "d:x", "a*", "b?", "", "a.b"}) {
        type(typed + "\r");
        click(16, 35);
        type("k");  // the key the error report waits for
        EXPECT_FALSE(click_twice(16, 29)) << typed;
        EXPECT_EQ(status_line().substr(0, 63),
                  "File Write Error - Work space was not saved.  Press any key....")
            << typed;
        EXPECT_EQ(s.changed, 1) << typed;
        EXPECT_EQ(s.ui_state, kUiIdle);
    }
    EXPECT_TRUE(std::filesystem::is_empty(work()));
}

}  // namespace
}  // namespace zun::test
