/*
 * Lets a test issue INT 21h calls and look at their effect from both sides, in emulated memory and
 * in the host directory. Names and data pass through one segment: the first name at offset 0, a
 * second at 0200h, file data at 1000h. The open, create, read and close helpers expect success
 * themselves, whereas call, call_name and write hand back the registers so that a test can check
 * an error.
 */
#pragma once
// A fresh PC with the BIOS keyboard and video and the DOS services over a temporary host
// directory, which is the current directory of C: and is removed afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "pc/bios_keyboard.h"
#include "pc/bios_video.h"
#include "pc/dos_services.h"
#include "support/test_pc.h"

namespace pc_test {

struct DosFixture : TestPc, ::testing::Test {
    static constexpr uint16_t kBuf = 0x2000;  // segment for names and buffers
    static constexpr uint16_t kName2 = 0x0200;

    std::string root;
    pc::BiosVideo video{m};
    pc::BiosKeyboard keyboard{m};
    std::unique_ptr<pc::DosServices> dos;

    DosFixture() {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable
        // array.
        char tmpl[] = "/tmp/zun-dos-test-XXXXXX";
        root = ::mkdtemp(tmpl);
        pc::DosHost host;
        host.start_directory = root;
        // A fixed clock makes dates and times repeatable. Weekday 0 is Sunday, which fits 27
        // December 2026.
        host.local_time = [] {
            pc::DosLocalTime t;
            t.year = 2026, t.month = 12, t.day = 27, t.weekday = 0;
            t.hour = 13, t.minute = 45, t.second = 7, t.hundredths = 30;
            return t;
        };
        dos = pc::install_dos_services(m, host);
    }
    ~DosFixture() override {
        // The services go before their directory is removed; as a member, dos would otherwise
        // outlive this body.
        dos.reset();
        std::filesystem::remove_all(root);
    }

    std::string host(std::string_view rel) const { return root + "/" + std::string(rel); }
    void make_file(std::string_view rel, std::string_view content) const {
        std::ofstream(host(rel), std::ios::binary) << content;
    }
    std::string file_text(std::string_view rel) const {
        std::ifstream in(host(rel), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void make_dir(std::string_view rel) const { std::filesystem::create_directory(host(rel)); }

    // Stores the text with a closing zero, as DOS expects for names. Offsets are cut to 16 bits,
    // so a long text wraps within the segment.
    void put(uint16_t off, std::string_view text, uint16_t segment = kBuf) {
        for (size_t i = 0; i < text.size(); ++i)
            m.memory().write8(pc::linear(segment, uint16_t(off + i)), uint8_t(text[i]));
        m.memory().write8(pc::linear(segment, uint16_t(off + text.size())), 0);
    }
    std::string get(uint16_t off, size_t n, uint16_t segment = kBuf) const {
        std::string out;
        for (size_t i = 0; i < n; ++i) out += char(m.memory().read8(pc::linear(segment, uint16_t(off + i))));
        return out;
    }
    uint8_t byte(uint16_t off, uint16_t segment = kBuf) const {
        return m.memory().read8(pc::linear(segment, off));
    }

    // DS:DX addresses the first name or buffer and ES:DI the second name, which is the register
    // layout of the rename call.
    pc::Regs call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
        pc::Regs r;
        r.ax = ax;
        r.bx = bx;
        r.cx = cx;
        r.dx = dx;
        r.ds = kBuf;
        r.es = kBuf;
        r.di = kName2;
        m.int86(0x21, r);
        return r;
    }
    // Calls with the name placed at DS:0.
    pc::Regs call_name(uint16_t ax, std::string_view name, uint16_t cx = 0) {
        put(0, name);
        return call(ax, 0, cx, 0);
    }
    // The access mode goes in AL: mode 2 gives AX = 3D02h, open for reading and writing.
    uint16_t open(std::string_view name, uint8_t mode = 0) {
        const pc::Regs r = call_name(uint16_t(0x3D00 | mode), name);
        EXPECT_FALSE(r.carry()) << name;
        return r.ax;
    }
    uint16_t create(std::string_view name) {
        const pc::Regs r = call_name(0x3C00, name);
        EXPECT_FALSE(r.carry()) << name;
        return r.ax;
    }
    pc::Regs write(uint16_t handle, std::string_view data) {
        // The zero that put appends is not counted in CX, so it does not reach the file.
        put(0x1000, data);
        pc::Regs r;
        r.ax = 0x4000;
        r.bx = handle;
        r.cx = uint16_t(data.size());
        r.ds = kBuf;
        r.dx = 0x1000;
        m.int86(0x21, r);
        return r;
    }
    std::string read(uint16_t handle, uint16_t count) {
        pc::Regs r;
        r.ax = 0x3F00;
        r.bx = handle;
        r.cx = count;
        r.ds = kBuf;
        r.dx = 0x1000;
        m.int86(0x21, r);
        EXPECT_FALSE(r.carry());
        // AX holds the number of bytes really read, so the result is shorter than count near the
        // end of the file and empty at the end.
        return get(0x1000, r.ax);
    }
    void close(uint16_t handle) { EXPECT_FALSE(call(0x3E00, handle).carry()); }
};

}  // namespace pc_test
