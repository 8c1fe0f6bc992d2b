/*
 * Checks the escape sequences that ask a terminal to grow to 80 x 25 and later to return to its
 * first size. A TerminalResize remembers what request() saw and asked for, so restore() must
 * follow on the same object and be given the current size. It returns text only if the terminal
 * still has the size that was requested.
 */
#include "host/terminal_resize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace host {
namespace {

// What the session writes to the terminal, as the terminal would get it.
struct FakeTerminal {
    std::string written;
    TerminalSize size;
    void write(std::string_view bytes) { written += bytes; }
};

TEST(TerminalResize, ASmallTerminalIsAskedToGrowAndGetsItsSizeBackAtTheEnd) {
    struct Case {
        TerminalSize first;
        const char* request;
        const char* restore;
    };
    // The sequence names rows before columns. Only the short dimension is raised: 40 columns by 50
    // rows asks for 50 rows and 80 columns.
    const Case cases[] = {
        {{80, 24}, "\x1b[8;25;80t", "\x1b[8;24;80t"},
        {{132, 20}, "\x1b[8;25;132t", "\x1b[8;20;132t"},  // the columns to spare are kept
        {{40, 50}, "\x1b[8;50;80t", "\x1b[8;50;40t"},
    };
    for (const Case& c : cases) {
        // The + 1 skips the Esc byte, so the trace prints as plain text.
        SCOPED_TRACE(c.request + 1);
        FakeTerminal term{{}, c.first};
        TerminalResize resize;
        term.write(resize.request(term.size));
        EXPECT_EQ(term.written, c.request);
        term.size = {std::max(c.first.columns, 80), std::max(c.first.rows, 25)};  // it took the request
        term.written.clear();
        term.write(resize.restore(term.size));
        EXPECT_EQ(term.written, c.restore);
    }
}

TEST(TerminalResize, NothingIsAskedOrPutBackWhenNotNeededOrRefused) {
    TerminalResize big_enough;
    EXPECT_TRUE(big_enough.request({80, 25}).empty());
    EXPECT_TRUE(big_enough.request({200, 60}).empty());
    EXPECT_TRUE(big_enough.restore({80, 25}).empty());

    TerminalResize refused;
    EXPECT_FALSE(refused.request({80, 24}).empty());
    EXPECT_TRUE(refused.restore({80, 24}).empty()) << "the terminal kept its size";
    EXPECT_TRUE(refused.restore({100, 40}).empty()) << "the user chose another size meanwhile";
}

}  // namespace
}  // namespace host
