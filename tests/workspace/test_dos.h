#pragma once
// A small DOS of in-memory files for the work-space tests: create, create new, open, close,
// read, write, delete, seek, rename, commit, link and an exact find first, with faults to
// order (a full disk, a failing create or rename, a disk without links) and a look at the
// files after every call.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pc/dos.h"
#include "pc/machine.h"

namespace zun::test {

class TestDos {
public:
    explicit TestDos(pc::Machine& machine) : machine_(machine) {
        const std::pair<uint8_t, void (TestDos::*)(pc::Regs&)> calls[] = {
            {0x3C, &TestDos::create}, {0x5B, &TestDos::create_new}, {0x3D, &TestDos::open},
            {0x3E, &TestDos::close},  {0x3F, &TestDos::read},       {0x40, &TestDos::write},
            {0x41, &TestDos::remove}, {0x42, &TestDos::seek},       {0x56, &TestDos::rename},
            {0x68, &TestDos::commit}, {0x4E, &TestDos::find_first}, {pc::kDosLinkFunction, &TestDos::link},
        };
        for (const auto& entry : calls) {
            const auto call = entry.second;  // clang cannot capture a structured binding
            machine.dos().set_function(entry.first, [this, call](pc::Regs& r) {
                (this->*call)(r);
                if (after_call) after_call();
            });
        }
    }

    // Files by upper-cased name.
    std::map<std::string, std::vector<uint8_t>> files;
    std::optional<size_t> free_bytes;  // a full disk once this many bytes are written
    bool fail_create = false;
    bool fail_rename = false;
    bool no_links = false;
    // Run after every file call, with the files as the call left them.
    std::function<void()> after_call;
    // Names whose data were committed, in order; a later write to a name drops it.
    std::vector<std::string> committed;
    int open_handles() const { return int(handles_.size()); }

    std::vector<uint8_t>& file(const std::string& name) { return files[upper(name)]; }
    bool has(const std::string& name) const { return files.count(upper(name)) != 0; }

    static std::string upper(std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        return s;
    }

private:
    struct Handle {
        std::string name;
        size_t position = 0;
    };

    std::string name_at(uint16_t segment, uint16_t offset) const {
        std::string s;
        for (uint16_t i = 0; i < 128; ++i) {
            const uint8_t c = machine_.memory().read8(pc::linear(segment, uint16_t(offset + i)));
            if (c == 0) break;
            s.push_back(char(c));
        }
        // Everything is on C:, in its root.
        s = upper(s);
        if (s.rfind("C:", 0) == 0) s.erase(0, 2);
        if (s.rfind("\\", 0) == 0) s.erase(0, 1);
        return s;
    }
    static bool valid(const std::string& name) {
        return !name.empty() && name.find_first_of("/*?") == std::string::npos && name.back() != '\\';
    }
    static void fail(pc::Regs& r, uint16_t code) {
        r.ax = code;
        r.set_carry(true);
    }
    void give_handle(pc::Regs& r, const std::string& name) {
        handles_[next_] = {name, 0};
        r.ax = next_++;
        r.set_carry(false);
    }
    Handle* handle(pc::Regs& r) {
        auto it = handles_.find(r.bx);
        if (it == handles_.end()) {
            fail(r, 6);
            return nullptr;
        }
        return &it->second;
    }

    void create(pc::Regs& r) {
        const std::string name = name_at(r.ds, r.dx);
        if (fail_create || !valid(name)) return fail(r, 5);
        files[name].clear();
        give_handle(r, name);
    }
    void create_new(pc::Regs& r) {
        if (files.count(name_at(r.ds, r.dx))) return fail(r, 0x50);
        create(r);
    }
    void open(pc::Regs& r) {
        const std::string name = name_at(r.ds, r.dx);
        if (!valid(name) || !files.count(name)) return fail(r, 2);
        give_handle(r, name);
    }
    void close(pc::Regs& r) {
        if (!handle(r)) return;
        handles_.erase(r.bx);
        r.set_carry(false);
    }
    void read(pc::Regs& r) { transfer(r, false); }
    void write(pc::Regs& r) { transfer(r, true); }
    void transfer(pc::Regs& r, bool writing) {
        Handle* h = handle(r);
        if (!h) return;
        std::vector<uint8_t>& data = files[h->name];
        size_t n = r.cx;
        if (writing) {
            std::erase(committed, h->name);
            if (free_bytes) n = std::min(n, *free_bytes), *free_bytes -= n;
            if (data.size() < h->position + n) data.resize(h->position + n);
            for (size_t i = 0; i < n; ++i)
                data[h->position + i] = machine_.memory().read8(pc::linear(r.ds, uint16_t(r.dx + i)));
        } else {
            n = h->position >= data.size() ? 0 : std::min(n, data.size() - h->position);
            for (size_t i = 0; i < n; ++i)
                machine_.memory().write8(pc::linear(r.ds, uint16_t(r.dx + i)), data[h->position + i]);
        }
        h->position += n;
        r.ax = uint16_t(n);
        r.set_carry(false);
    }
    void remove(pc::Regs& r) {
        if (files.erase(name_at(r.ds, r.dx)) == 0) return fail(r, 2);
        r.set_carry(false);
    }
    void seek(pc::Regs& r) {
        Handle* h = handle(r);
        if (!h) return;
        if (r.al() != 0) return fail(r, 1);
        h->position = (size_t(r.cx) << 16) | r.dx;
        r.ax = r.dx;
        r.dx = r.cx;
        r.set_carry(false);
    }
    // Replaces an existing file, as the emulated DOS does.
    void rename(pc::Regs& r) {
        const std::string from = name_at(r.ds, r.dx);
        const std::string to = name_at(r.es, r.di);
        if (fail_rename || !valid(to) || !files.count(from)) return fail(r, 5);
        files[to] = files[from];
        files.erase(from);
        std::erase(committed, to);
        for (std::string& c : committed)
            if (c == from) c = to;
        r.set_carry(false);
    }

    // Only whether a file of that exact name exists.
    void find_first(pc::Regs& r) {
        if (!files.count(name_at(r.ds, r.dx))) return fail(r, 0x12);
        r.set_carry(false);
    }
    void commit(pc::Regs& r) {
        Handle* h = handle(r);
        if (!h) return;
        committed.push_back(h->name);
        r.set_carry(false);
    }
    // A second name stands for a copy here: nothing in these tests writes a file twice.
    void link(pc::Regs& r) {
        const std::string from = name_at(r.ds, r.dx);
        const std::string to = name_at(r.es, r.di);
        if (no_links) return fail(r, 1);
        if (!valid(to) || !files.count(from) || files.count(to)) return fail(r, 5);
        files[to] = files[from];
        r.set_carry(false);
    }

    pc::Machine& machine_;
    std::map<uint16_t, Handle> handles_;
    uint16_t next_ = 5;
};

}  // namespace zun::test
