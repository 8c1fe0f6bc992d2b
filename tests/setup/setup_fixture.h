#pragma once
// A fresh PC with the BIOS video and keyboard and the DOS services over a temporary current
// directory, and a script of keys fed to the BIOS as the utility waits for them.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "pc/bios_keyboard.h"
#include "pc/bios_video.h"
#include "pc/dos_services.h"
#include "pc/machine.h"
#include "setup/setup_utility.h"
#include "support/key_script.h"
#include "support/page_text.h"

namespace setup_test {

struct SetupFixture : ::testing::Test {
    pc::FakeClock clock;
    pc::Machine m{clock};
    pc::BiosVideo video{m};
    pc::BiosKeyboard keyboard{m};
    std::unique_ptr<pc::DosServices> dos;
    std::filesystem::path dir;
    // Colour register 0 at each wait for a key.
    std::vector<pc::BiosVideo::Dac> background_at_waits;
    pc_test::KeyScript script{m, keyboard,
                              [this] { background_at_waits.push_back(video.colour_register(0)); }};

    SetupFixture() {
        char tmpl[] = "/tmp/zun-setup-test-XXXXXX";
        dir = ::mkdtemp(tmpl);
        pc::DosHost host;
        host.start_directory = dir.string();
        dos = pc::install_dos_services(m, host);
    }
    ~SetupFixture() override {
        script.stop();
        dos.reset();
        std::filesystem::remove_all(dir);
    }

    // Plain characters as the BIOS gives them (scan code left 0, which the utility ignores).
    void type(const std::string& keys) { script.type(keys); }
    void press(uint16_t bios_code) { script.press(bios_code); }

    zun::SetupResult run(const std::string& tail = "") { return zun::run_setzun(m, tail); }

    std::filesystem::path file(const std::string& name) const { return dir / name; }
    void copy_in(const std::string& from, const std::string& name = "zun.exe") const {
        std::filesystem::copy_file(from, file(name));
    }
    void write_file(const std::string& name, const std::string& content) const {
        std::ofstream(file(name), std::ios::binary) << content;
    }
    std::vector<uint8_t> bytes(const std::filesystem::path& path) const {
        std::vector<uint8_t> out(std::filesystem::file_size(path));
        std::ifstream(path, std::ios::binary)
            .read(reinterpret_cast<char*>(out.data()), std::streamsize(out.size()));
        return out;
    }

    // Row r of page 0 with trailing blanks removed.
    std::string row(int r) const { return pc_test::page0_row(m.memory(), r); }
    uint8_t attribute(int r, int c) const { return pc_test::page0_attribute(m.memory(), r, c); }
};

}  // namespace setup_test
