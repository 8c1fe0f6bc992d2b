#pragma once
// The DOS test PC (BIOS video and keyboard, DOS services over a temporary current directory)
// with what the installer tests add: a script of keys fed to the BIOS as the installer waits
// for them, the console as the teletype saw it, and a scripted load-and-execute that records
// what was tried and starts only the names it is told to.

#include <set>
#include <string>
#include <vector>

#include "install/install_layout.h"
#include "install/installer_calls.h"
#include "pc/dos_environment.h"
#include "pc/dos_memory.h"
#include "support/dos_fixture.h"
#include "support/key_script.h"

namespace install_test {

struct InstallFixture : pc_test::DosFixture {
    pc_test::KeyScript script{m, keyboard};
    zun::InstallLayout layout;
    zun::InstallerCalls calls{m, layout};

    std::string console;  // every character the teletype printed
    struct Try {
        std::string name, tail;
        size_t printed;  // console characters printed before the try
    };
    std::vector<Try> tries;           // what load-and-execute was asked to start
    std::set<std::string> startable;  // the names it starts
    std::vector<uint8_t> drives;      // drives selected

    InstallFixture() {
        layout.psp = pc::DosHost{}.psp_segment;
        video.set_teletype_tap([this](uint8_t c) { console += char(c); });
        m.dos().set_function(0x4B, [this](pc::Regs& r) { scripted_exec(r); });
        m.dos().set_function(0x0E, [this](pc::Regs& r) { drives.push_back(r.dl()); });
        set_environment({});
    }
    ~InstallFixture() override { script.stop(); }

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
        pc::write_environment(m.memory(), env, pc::DosServices::kEnvironmentParagraphs * 16u,
                              std::move(entries));
    }
    std::vector<std::string> tried() const {
        std::vector<std::string> out;
        for (const Try& t : tries) out.push_back(t.name);
        return out;
    }

    void type(const std::string& keys) { script.type(keys); }
    void press(uint16_t bios_code) { script.press(bios_code); }
};

}  // namespace install_test
