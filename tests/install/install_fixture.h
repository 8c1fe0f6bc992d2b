#pragma once
// A fresh PC with the BIOS video and keyboard and the DOS services over a temporary current
// directory, a script of keys fed to the BIOS as the installer waits for them, the console
// as the teletype saw it, and a scripted load-and-execute that records what was tried and
// starts only the names it is told to.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "install/install_layout.h"
#include "install/installer_calls.h"
#include "pc/bios_keyboard.h"
#include "pc/bios_video.h"
#include "pc/dos_environment.h"
#include "pc/dos_memory.h"
#include "pc/dos_services.h"
#include "pc/machine.h"

namespace install_test {

struct RanOutOfKeys : std::runtime_error {
    RanOutOfKeys() : std::runtime_error("the installer waited for a key after the script ended") {}
};

struct InstallFixture : ::testing::Test {
    pc::FakeClock clock;
    pc::Machine m{clock};
    pc::BiosVideo video{m};
    pc::BiosKeyboard keyboard{m};
    std::unique_ptr<pc::DosServices> dos;
    std::filesystem::path dir;
    std::deque<uint16_t> script;
    pc::Registration feeder;
    zun::InstallLayout layout;
    zun::InstallerCalls calls{m, layout};

    std::string console;             // every character the teletype printed
    struct Try {
        std::string name, tail;
        size_t printed;  // console characters printed before the try
    };
    std::vector<Try> tries;          // what load-and-execute was asked to start
    std::set<std::string> startable;  // the names it starts
    std::vector<uint8_t> drives;      // drives selected

    InstallFixture() {
        char tmpl[] = "/tmp/zun-install-test-XXXXXX";
        dir = ::mkdtemp(tmpl);
        pc::DosHost host;
        host.start_directory = dir.string();
        dos = pc::install_dos_services(m, host);
        layout.psp = host.psp_segment;
        video.set_teletype_tap([this](uint8_t c) { console += char(c); });
        feeder = m.add_poll_hook([this] {
            if (keyboard.pending() > 0) return;
            if (script.empty()) throw RanOutOfKeys();
            keyboard.push_key(script.front());
            script.pop_front();
        });
        m.dos().set_function(0x4B, [this](pc::Regs& r) { scripted_exec(r); });
        m.dos().set_function(0x0E, [this](pc::Regs& r) { drives.push_back(r.dl()); });
        set_environment({});
    }
    ~InstallFixture() override {
        feeder.reset();
        dos.reset();
        std::filesystem::remove_all(dir);
    }

    void scripted_exec(pc::Regs& r) {
        const pc::Segment block(m.memory(), r.es);
        const pc::FarPtr tail = m.memory().read_far(pc::linear(r.es, uint16_t(r.bx + 2)));
        std::string text;
        const pc::Segment t(m.memory(), tail.segment);
        for (uint8_t i = 0; i < t.u8(tail.offset); ++i) text += char(t.u8(uint16_t(tail.offset + 1 + i)));
        const std::string name = pc::read_asciiz(m.memory(), r.ds, r.dx).value_or("?");
        tries.push_back({name, text, console.size()});
        if (startable.count(name)) {
            r.set_carry(false);
        } else {
            r.ax = 2;
            r.set_carry(true);
        }
    }
    // The environment block the installer reads.
    void set_environment(std::vector<std::string> entries) {
        const uint16_t env = pc::Segment(m.memory(), layout.psp).u16(pc::kPspEnvironment);
        pc::write_environment(m.memory(), env, pc::DosServices::kEnvironmentParagraphs * 16u, std::move(entries));
    }
    std::vector<std::string> tried() const {
        std::vector<std::string> out;
        for (const Try& t : tries) out.push_back(t.name);
        return out;
    }

    void type(const std::string& keys) {
        for (char c : keys) script.push_back(uint8_t(c));
    }
    void press(uint16_t bios_code) { script.push_back(bios_code); }

    std::filesystem::path file(const std::string& name) const { return dir / name; }
    void write_file(const std::string& name, const std::string& content) const {
        std::ofstream(file(name), std::ios::binary) << content;
    }
    std::string content(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace install_test
