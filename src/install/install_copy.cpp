#include "install/install_copy.h"

#include <optional>
#include <string>

#include "install/dos_error_texts.h"
#include "pc/dos_errors.h"

namespace zun {

namespace {

constexpr uint16_t kNormalFiles = 0x00, kAttrDirectory = 0x10;

// Where the last name of a DOS path starts: behind its last "\" or ":".
size_t name_start(std::string_view path) {
    // "C:\ZUN\A.EXE" gives 7, and a bare "A.EXE" gives 0.
    const size_t at = path.find_last_of("\\:");
    return at == std::string_view::npos ? 0 : at + 1;
}

bool has_wildcard(std::string_view name) { return name.find_first_of("?*") != std::string_view::npos; }

// Prints each failure as it happens and keeps it for the installer to show again.
struct Reports {
    BiosConsole& console;
    InstallErrors errors;

    void error(std::string what) {
        print_error(console, what);
        errors.push_back(std::move(what));
    }
    void dos_error(uint16_t code) {
        print_dos_error(console, code);
        errors.push_back(dos_error_text(code));
    }
};

struct CopyBuffer {
    uint16_t segment = 0;
    uint16_t bytes = 0;
};

// A block that holds no byte is no buffer: it would copy nothing and call that the file.
std::optional<CopyBuffer> allocate_buffer(const InstallerCalls& dos, Reports& reports) {
    DosAnswer a = dos.allocate(kCopyBufferParagraphs);
    uint16_t paragraphs = kCopyBufferParagraphs;
    if (!a.ok && a.error() == pc::kDosErrorNotEnoughMemory) {
        paragraphs = a.regs.bx;
        a = paragraphs > 0 ? dos.allocate(paragraphs) : a;
    }
    if (!a.ok) {
        reports.dos_error(a.error());
        return std::nullopt;
    }
    return CopyBuffer{a.regs.ax, uint16_t(paragraphs * 16u)};
}

struct Copy {
    const InstallerCalls& dos;
    std::string source, target;
    uint16_t from = 0, to = 0;
    CopyBuffer buffer;
};

// Empty when every byte is in the temporary file, with the source's date and time and on
// the disk; else what failed.
std::string transfer(const Copy& c) {
    for (;;) {
        const DosAnswer got = c.dos.read(c.from, c.buffer.segment, c.buffer.bytes);
        if (!got.ok) return "Reading " + c.source + " failed";
        // A read of 0 bytes without an error is the end of the file.
        if (got.regs.ax == 0) break;
        const DosAnswer put = c.dos.write(c.to, c.buffer.segment, got.regs.ax);
        if (!put.ok) return "Writing " + c.target + " failed";
        // DOS reports a full disk as a short count, not as an error.
        if (put.regs.ax != got.regs.ax)
            return "The disk is full, " + c.target + " could not be written whole";
    }
    // The stamp follows the last write, since DOS marks a written file with the current time.
    const DosAnswer stamp = c.dos.get_time(c.from);
    if (!stamp.ok || !c.dos.set_time(c.to, stamp.regs.cx, stamp.regs.dx).ok)
        return "Giving " + c.target + " the date and time of " + c.source + " failed";
    if (!c.dos.commit(c.to).ok) return "Writing " + c.target + " to the disk failed";
    return {};
}

// Copies into a temporary file beside the target and puts it in the target's place. Empty
// when the target is the whole source now; else what failed, with the target as it was.
std::string copy_into_place(const InstallerCalls& dos, const std::string& source, const std::string& target,
                            uint16_t from, const CopyBuffer& buffer) {
    const std::string temporary = target.substr(0, name_start(target)) + std::string(kInstallTemporary);
    const std::optional<uint16_t> to = dos.create(temporary);
    if (!to) return "Creating " + target + " failed";
    std::string failed = transfer(Copy{dos, source, target, from, *to, buffer});
    if (!dos.close(*to).ok && failed.empty()) failed = "Closing " + target + " failed";
    if (failed.empty() && !dos.rename(temporary, target).ok) failed = "Replacing " + target + " failed";
    if (!failed.empty()) dos.remove(temporary);
    return failed;
}

void copy_file(const InstallerCalls& dos, Reports& reports, const std::string& source,
               const std::string& target) {
    const std::optional<CopyBuffer> buffer = allocate_buffer(dos, reports);
    if (!buffer) return;
    if (const std::optional<uint16_t> from = dos.open_read(source)) {
        const std::string failed = copy_into_place(dos, source, target, *from, *buffer);
        if (!failed.empty()) reports.error(failed + ", " + target + " was not changed.");
        dos.close(*from);
    }
    const DosAnswer released = dos.release(buffer->segment);
    if (!released.ok) reports.dos_error(released.error());
}

bool is_directory(const InstallerCalls& dos, std::string_view name) {
    const std::optional<uint16_t> attributes = dos.attributes(name);
    return attributes && (*attributes & kAttrDirectory);
}

}  // namespace

InstallErrors install(const InstallerCalls& dos, BiosConsole& console, std::string_view source) {
    Reports reports{console, {}};
    std::string pattern(source);
    if (!pattern.empty() && pattern.back() == '\\') pattern += "*.*";
    DosAnswer found = dos.find_first(pattern, kNormalFiles);
    if (!found.ok && !has_wildcard(std::string_view(pattern).substr(name_start(pattern)))) {
        pattern += "\\*.*";
        found = dos.find_first(pattern, kNormalFiles);
    }
    const std::string directory = pattern.substr(0, name_start(pattern));
    // The copies create only files, so what the target is stays as it was found.
    const bool into_directory = is_directory(dos, kInstallTarget);
    for (; found.ok; found = dos.find_next()) {
        const std::string name = dos.found_name();
        const std::string target =
            into_directory ? std::string(kInstallTarget) + "\\" + name : std::string(kInstallTarget);
        copy_file(dos, reports, directory + name, target);
    }
    return std::move(reports.errors);
}

}  // namespace zun
