#include "pc/dos_errors.h"
#include "support/dos_fixture.h"

namespace {

using pc_test::DosFixture;

constexpr uint16_t key(uint8_t scan, uint8_t ascii) { return uint16_t(scan << 8 | ascii); }
constexpr uint16_t kEnter = key(0x1C, 0x0D), kBackspace = key(0x0E, 0x08), kCtrlC = key(0x2E, 0x03),
                   kF1 = key(0x3B, 0x00), kEsc = key(0x01, 0x1B);

uint16_t typed(char c) { return key(0x10, uint8_t(c)); }

struct ConsoleTest : DosFixture {
    void type(std::string_view text) {
        for (char c : text) keyboard.push_key(typed(c));
    }
    // Character of page p at row, column.
    char cell(uint8_t page, int row, int column) const {
        return char(
            m.memory().read8(pc::linear(uint16_t(0xB800 + 0x100 * page), uint16_t((row * 80 + column) * 2))));
    }
    uint8_t attr(uint8_t page, int row, int column) const {
        return m.memory().read8(
            pc::linear(uint16_t(0xB800 + 0x100 * page), uint16_t((row * 80 + column) * 2 + 1)));
    }
    // Runs 0Ah on a buffer of `room` bytes at kBuf:0x0100, the cursor at row, column of page 0.
    std::string line_input(uint8_t room, int row, int column) {
        pc::Regs c;
        c.ax = 0x0200, c.bx = 0, c.dx = uint16_t(row << 8 | column);
        m.int86(0x10, c);
        m.memory().write8(pc::linear(kBuf, 0x100), room);
        call(0x0A00, 0, 0, 0x100);
        const uint8_t count = byte(0x101);
        EXPECT_EQ(byte(uint16_t(0x102 + count)), 0x0D);
        return get(0x102, count);
    }
    std::string recorded() const {
        const auto& r = dos->console().recorded();
        return std::string(r.begin(), r.end());
    }
};

TEST_F(ConsoleTest, LineInputEditsWithBackspaceEndsWithEnterAndEchoesOnThePage) {
    for (int c = 35; c < 43; ++c)
        m.memory().write8(pc::linear(0xB800, uint16_t((16 * 80 + c) * 2 + 1)), 0x06);
    type("Tuxe");
    keyboard.push_key(kBackspace);
    keyboard.push_key(kBackspace);
    type("ne!");
    keyboard.push_key(kBackspace);
    keyboard.push_key(kEnter);
    EXPECT_EQ(line_input(9, 16, 35), "Tune");
    EXPECT_EQ(std::string({cell(0, 16, 35), cell(0, 16, 36), cell(0, 16, 37), cell(0, 16, 38)}), "Tune");
    EXPECT_EQ(cell(0, 16, 39), ' ');   // the erased "x"
    EXPECT_EQ(attr(0, 16, 35), 0x06);  // attributes stay as they were
    EXPECT_EQ(video.cursor_row(0), 16);
    EXPECT_EQ(video.cursor_column(0), 0);  // Enter returns the cursor to the line start
}

TEST_F(ConsoleTest, LineInputKeepsToItsRoomAndRingsWhenFull) {
    type("ABCDEFGHIJ");
    keyboard.push_key(kEnter);
    EXPECT_EQ(line_input(9, 16, 35), "ABCDEFGH");
    EXPECT_EQ(recorded(), "\x07\x07");
    EXPECT_EQ(cell(0, 16, 43), 0);  // nothing echoed past the room
}

TEST_F(ConsoleTest, CtrlCExtendedAndControlKeysDoNotEndLineInput) {
    type("A");
    keyboard.push_key(kCtrlC);
    keyboard.push_key(kF1);
    keyboard.push_key(key(0x0F, 0x09));  // Tab
    type("B");
    keyboard.push_key(kEnter);
    EXPECT_EQ(line_input(36, 16, 44), "AB");

    type("XYZ");
    keyboard.push_key(kEsc);  // takes back the whole line
    type("Q");
    keyboard.push_key(kBackspace);
    keyboard.push_key(kBackspace);  // nothing left to take back
    type("R");
    keyboard.push_key(kEnter);
    EXPECT_EQ(line_input(36, 16, 44), "R");
    EXPECT_EQ(cell(0, 16, 44), 'R');
    EXPECT_EQ(cell(0, 16, 45), ' ');
}

TEST_F(ConsoleTest, LineInputEchoesOnTheActivePageAndWaitsThroughPollPoints) {
    pc::Regs p;
    p.ax = 0x0503;
    m.int86(0x10, p);
    // The keys arrive only while the input waits, from a poll hook.
    int polls = 0;
    pc::Registration hook = m.add_poll_hook([&] {
        if (++polls == 3) {
            type("ok");
            keyboard.push_key(kEnter);
        }
    });
    pc::Regs c;
    c.ax = 0x0200, c.bx = 0x0300, c.dx = 0x0500;
    m.int86(0x10, c);
    m.memory().write8(pc::linear(kBuf, 0x100), 10);
    call(0x0A00, 0, 0, 0x100);
    EXPECT_EQ(get(0x102, 2), "ok");
    EXPECT_EQ(cell(3, 5, 0), 'o');
    EXPECT_EQ(cell(0, 5, 0), 0);
    EXPECT_GE(polls, 3);
}

TEST_F(ConsoleTest, DirectInputWithoutWaiting) {
    pc::Regs r = call(0x0600, 0, 0, 0x00FF);
    EXPECT_TRUE(r.zero());
    EXPECT_EQ(r.al(), 0);

    type("a");
    keyboard.push_key(kF1);
    r = call(0x0600, 0, 0, 0x00FF);
    EXPECT_FALSE(r.zero());
    EXPECT_EQ(r.al(), 'a');
    r = call(0x0600, 0, 0, 0x00FF);
    EXPECT_FALSE(r.zero());
    EXPECT_EQ(r.al(), 0);  // an extended key: 0, then its scan code
    r = call(0x0600, 0, 0, 0x00FF);
    EXPECT_FALSE(r.zero());
    EXPECT_EQ(r.al(), 0x3B);
    EXPECT_TRUE(call(0x0600, 0, 0, 0x00FF).zero());

    call(0x0600, 0, 0, 'Z');  // any other DL is output
    EXPECT_EQ(recorded(), "Z");
}

TEST_F(ConsoleTest, CharacterInputWithoutEcho) {
    keyboard.push_key(kF1);
    keyboard.push_key(kCtrlC);
    EXPECT_EQ(call(0x0700).al(), 0);
    EXPECT_EQ(call(0x0700).al(), 0x3B);
    EXPECT_EQ(call(0x0700).al(), 0x03);  // 07h does not look for Ctrl-C
    // 08h ends the program on Ctrl-C when nothing handles INT 23h...
    keyboard.push_key(kCtrlC);
    EXPECT_THROW(call(0x0800), pc::DosTerminated);
    // ...and goes on reading when a handler returns.
    int breaks = 0;
    m.set_vector(0x23, m.register_handler("test_break", [&](pc::Regs&) { ++breaks; }));
    keyboard.push_key(kCtrlC);
    type("y");
    EXPECT_EQ(call(0x0800).al(), 'y');
    EXPECT_EQ(breaks, 1);
    EXPECT_TRUE(recorded().empty());
}

TEST_F(ConsoleTest, OutputGoesToTheSink) {
    call(0x0200, 0, 0, 0x07);
    put(0x300, "two bells\x07\x07$not this");
    call(0x0900, 0, 0, 0x300);
    EXPECT_EQ(recorded(), "\x07two bells\x07\x07");

    std::string sunk;
    pc::DosHost host;
    host.console_out = [&](uint8_t c) { sunk += char(c); };
    dos.reset();
    dos = pc::install_dos_services(m, host);
    call(0x0900, 0, 0, 0x300);
    EXPECT_EQ(sunk, "two bells\x07\x07");
}

TEST_F(ConsoleTest, ReadingTheInputHandleTakesALineAndCrLf) {
    type("hi");
    keyboard.push_key(kEnter);
    EXPECT_EQ(read(0, 3), "hi\r");
    EXPECT_EQ(read(0, 3), "\n");
}

TEST_F(ConsoleTest, DateTimeAndTerminate) {
    pc::Regs r = call(0x2A00);
    EXPECT_EQ(r.cx, 2026);
    EXPECT_EQ(r.dh(), 12);
    EXPECT_EQ(r.dl(), 27);
    EXPECT_EQ(r.al(), 0);
    r = call(0x2C00);
    EXPECT_EQ(r.ch(), 13);
    EXPECT_EQ(r.cl(), 45);
    EXPECT_EQ(r.dh(), 7);
    EXPECT_EQ(r.dl(), 30);
    try {
        call(0x4C03);
        FAIL() << "no terminate";
    } catch (const pc::DosTerminated& t) {
        EXPECT_EQ(t.code, 3);
        EXPECT_FALSE(t.by_break);
    }
    // After the services are gone, INT 21h knows only its vector functions again.
    dos.reset();
    EXPECT_EQ(call(0x3D00).ax, pc::kDosErrorInvalidFunction);
}

}  // namespace
