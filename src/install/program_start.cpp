/*
 * Finds and starts a program through DOS calls, working on buffers in the installer's data
 * segment. run_program writes the command tail and the FCBs once, then puts one path after another
 * into the candidate buffer, where exec_com_exe picks it up, until exec reports a start.
 * run_via_comspec comes last and overwrites the candidate buffer with a tail of its own.
 */
#include "install/program_start.h"

#include <string>

#include "install/command_tail.h"
#include "install/environment.h"
#include "pc/dos_environment.h"
#include "pc/dos_names.h"

namespace zun {

namespace {

using Layout = InstallLayout;
constexpr uint8_t kCr = 0x0D;
// Offsets in the parameter block: one word for the environment segment, then far pointers of four
// bytes each, offset word before segment word.
constexpr uint16_t kBlockEnvironment = 0, kBlockTail = 2, kBlockFcb1 = 6, kBlockFcb2 = 10;
constexpr size_t kExtensionChars = 4;  // ".com", ".exe"

uint16_t environment_segment(const InstallerCalls& dos) {
    return pc::Segment(dos.machine().memory(), dos.layout().psp).u16(pc::kPspEnvironment);
}

// The load-and-execute service with the parameter block and the tail at `tail`.
bool exec(const InstallerCalls& dos, uint16_t name, uint16_t tail) {
    const pc::Segment d = dos.data();
    const uint16_t seg = dos.layout().data();
    d.set_u16(uint16_t(Layout::kExecBlock + kBlockEnvironment), environment_segment(dos));
    d.set_u16(uint16_t(Layout::kExecBlock + kBlockTail), tail);
    d.set_u16(uint16_t(Layout::kExecBlock + kBlockTail + 2), seg);
    d.set_u16(uint16_t(Layout::kExecBlock + kBlockFcb1), Layout::kFcbs);
    d.set_u16(uint16_t(Layout::kExecBlock + kBlockFcb1 + 2), seg);
    d.set_u16(uint16_t(Layout::kExecBlock + kBlockFcb2), uint16_t(Layout::kFcbs + Layout::kFcbBytes));
    d.set_u16(uint16_t(Layout::kExecBlock + kBlockFcb2 + 2), seg);
    pc::Regs r;
    r.ax = 0x4B00;
    r.ds = seg;
    r.dx = name;
    r.es = seg;
    r.bx = Layout::kExecBlock;
    // DOS returns here once the started program has ended; ok says that it was loaded and run, not
    // that it succeeded.
    return dos.call(r).ok;
}

bool start_candidate(const InstallerCalls& dos, const std::string& candidate) {
    dos.put_text(Layout::kCandidate, candidate, Layout::kCandidateChars + 1);
    return exec(dos, Layout::kCandidate, Layout::kTail);
}

bool is_bat(std::string_view candidate) {
    const size_t dot = candidate.find('.');
    return pc::dos_upper(candidate.substr(dot + 1, 3)) == "BAT";
}

// What the candidate buffer can take: 63 characters, an extension to be appended included.
bool fits(std::string_view candidate) {
    const bool dotted = candidate.find('.') != std::string_view::npos;
    // With the limit of 63, a name without a dot may have 59 characters, since the extension
    // brings it to 63.
    return candidate.size() + (dotted ? 0 : kExtensionChars) <= Layout::kCandidateChars;
}

std::string tail_text(const InstallerCalls& dos) {
    const pc::Segment d = dos.data();
    std::string text;
    const uint8_t count = d.u8(Layout::kTail);
    for (uint16_t i = 0; i < count; ++i) text += char(d.u8(uint16_t(Layout::kTail + 1 + i)));
    return text;
}

}  // namespace

bool exec_com_exe(const InstallerCalls& dos) {
    const std::string candidate = dos.text_at(Layout::kCandidate, Layout::kCandidateChars + 1);
    // A BAT file is refused without a DOS call, so run_program moves on and can reach the
    // interpreter.
    if (candidate.find('.') != std::string::npos)
        return !is_bat(candidate) && start_candidate(dos, candidate);
    for (const char* extension : {".com", ".exe"})
        if (start_candidate(dos, candidate + extension)) return true;
    // The attempts left the name with .exe in the buffer; the text found on entry is put back.
    dos.put_text(Layout::kCandidate, candidate, Layout::kCandidateChars + 1);
    return false;
}

bool run_via_comspec(const InstallerCalls& dos, std::string_view tail) {
    const std::string comspec = get_env(dos.machine().memory(), environment_segment(dos), "COMSPEC");
    // Switches after the path are dropped: "C:\COMMAND.COM /E:512" gives "C:\COMMAND.COM". Without
    // a space or slash the whole value stays.
    const std::string path = comspec.substr(0, comspec.find_first_of(" /"));
    // The two extra bytes are the count in front and the CR behind, so the 64-byte buffer takes a
    // tail of at most 62 characters.
    if (path.size() > Layout::kInterpreterChars || tail.size() + 2 > Layout::kCandidateChars + 1)
        return false;
    dos.put_text(Layout::kInterpreter, path, Layout::kInterpreterChars + 1);
    const pc::Segment d = dos.data();
    d.set_u8(Layout::kCandidate, uint8_t(tail.size()));
    for (size_t i = 0; i < tail.size(); ++i) d.set_u8(uint16_t(Layout::kCandidate + 1 + i), uint8_t(tail[i]));
    d.set_u8(uint16_t(Layout::kCandidate + 1 + tail.size()), kCr);
    return exec(dos, Layout::kInterpreter, Layout::kCandidate);
}

std::optional<uint16_t> run_program(const InstallerCalls& dos, std::string_view name, std::string_view tail) {
    const std::string path = get_env(dos.machine().memory(), environment_segment(dos), "PATH");
    const char letter = pc::dos_upper(name.empty() ? '\0' : name[0]);
    if (name.size() == 2 && name[1] == ':' && letter >= 'A' && letter <= 'Z') {
        dos.select_drive(uint8_t(letter - 'A'));
        return std::nullopt;
    }
    // The text goes one byte past kTail, which leaves room for the count byte that tail_text reads
    // later.
    dos.put_text(uint16_t(Layout::kTail + 1), tail, Layout::kNameBytes - 1);
    to_dos_command_tail(dos.data(), Layout::kTail);
    parse_fcbs(dos.data(), uint16_t(Layout::kTail + 1), Layout::kFcbs);

    bool started = false;
    if (fits(name)) {
        dos.put_text(Layout::kCandidate, name, Layout::kCandidateChars + 1);
        started = exec_com_exe(dos);
    }
    // An empty entry (";;", a ";" at the end) names no directory and is passed over.
    for (size_t start = 0; !started && start < path.size();) {
        size_t end = path.find(';', start);
        if (end == std::string::npos) end = path.size();
        std::string candidate = path.substr(start, end - start);
        start = end + 1;
        if (candidate.empty()) continue;
        if (candidate.back() != '\\') candidate += '\\';
        candidate += name;
        if (!fits(candidate)) continue;
        dos.put_text(Layout::kCandidate, candidate, Layout::kCandidateChars + 1);
        started = exec_com_exe(dos);
    }
    if (!started) started = run_via_comspec(dos, "/C " + std::string(name) + " " + tail_text(dos));
    // AX holds the way the program ended in AH and its return code in AL; after a start through
    // COMSPEC both are the interpreter's.
    pc::Regs r;
    r.ax = 0x4D00;
    const uint16_t code = dos.call(r).regs.ax;
    return started ? std::optional<uint16_t>(code) : std::nullopt;
}

}  // namespace zun
