/*
 * Runs a host program on behalf of a DOS program and keeps its outcome for a later query. The DOS
 * name is resolved and checked first, then the command tail is split into arguments, and the
 * program is spawned and waited for. The terminal is handed over just before the start and taken
 * back once the wait is over, also when the start fails. The outcome is stored only after a
 * successful wait, so a failed start leaves the earlier return code in place.
 */
#include "pc/dos_exec.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "pc/dos_errors.h"
#include "pc/dos_files.h"
#include "pc/dos_memory.h"

extern char** environ;

namespace pc {

namespace {

constexpr uint8_t kCr = 0x0D;
constexpr uint16_t kBlockTail = 0x02;

// Start failures that have their own DOS code are picked out here; the rest, such as a missing
// file, go through the mapping the file calls use.
uint16_t dos_error_of_spawn(int error) {
    switch (error) {
    case ENOEXEC: return kDosErrorBadFormat;
    case E2BIG:
    case ENOMEM: return kDosErrorNotEnoughMemory;
    default: return dos_error_of_errno(error);
    }
}

// Ctrl-C and Ctrl-\ at the terminal are the started program's: this one waits them out, as a
// command interpreter does, and the child gets them back at their defaults.
class IgnoreTerminalSignals {
public:
    // The old handlers are saved so the destructor can put back exactly what was there, whichever
    // way the scope is left.
    IgnoreTerminalSignals() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGINT, &ignore, &saved_int_);
        ::sigaction(SIGQUIT, &ignore, &saved_quit_);
    }
    ~IgnoreTerminalSignals() {
        ::sigaction(SIGINT, &saved_int_, nullptr);
        ::sigaction(SIGQUIT, &saved_quit_, nullptr);
    }
    IgnoreTerminalSignals(const IgnoreTerminalSignals&) = delete;
    IgnoreTerminalSignals& operator=(const IgnoreTerminalSignals&) = delete;

private:
    struct sigaction saved_int_ {};
    struct sigaction saved_quit_ {};
};

}  // namespace

DosExec::DosExec(Machine& machine, DosDisk& disk, ExecTerminal terminal)
    : machine_(machine), disk_(disk), terminal_(std::move(terminal)) {}

void DosExec::install(Dos& dos) {
    functions_ = dos.add_functions({
        {0x4B, [this](Regs& r) { exec(r); }},
        {0x4D, [this](Regs& r) { return_code(r); }},
    });
}

// The count byte limits the text and a CR ends it earlier. For count 5 and " A  B" the result is
// "A", "B"; quotes have no special meaning and stay in the words.
std::vector<std::string> DosExec::tail_words(FarPtr tail) const {
    const Segment s(machine_.memory(), tail.segment);
    const uint8_t count = s.u8(tail.offset);
    std::vector<std::string> words;
    std::string word;
    // Runs one step past the text and supplies a blank there, so a word that reaches the end is
    // still stored. The 16-bit index lets the loop finish when the count is 255.
    for (uint16_t i = 0; i <= count; ++i) {
        const char c = i < count ? char(s.u8(uint16_t(tail.offset + 1 + i))) : ' ';
        if (uint8_t(c) == kCr) break;
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has no guaranteed content, so it is emptied before the next word
            // is collected.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

void DosExec::exec(Regs& regs) {
    // Only load and execute is offered; every other subfunction is refused before memory is read.
    if (regs.al() != 0) return dos_fail(regs, kDosErrorInvalidFunction);
    const std::optional<std::string> name = read_asciiz(machine_.memory(), regs.ds, regs.dx);
    if (!name) return dos_fail(regs, kDosErrorPathNotFound);
    const HostPath path = disk_.resolve_file(*name);
    if (path.error) return dos_fail(regs, path.error);
    if (!path.exists) return dos_fail(regs, kDosErrorFileNotFound);
    if (path.is_directory || ::access(path.full().c_str(), X_OK) != 0)
        return dos_fail(regs, kDosErrorAccessDenied);
    const FarPtr tail = machine_.memory().read_far(linear(regs.es, uint16_t(regs.bx + kBlockTail)));
    const uint16_t error = spawn(path.full(), tail_words(tail));
    if (error) return dos_fail(regs, error);
    dos_ok(regs);
}

uint16_t DosExec::spawn(const std::string& path, const std::vector<std::string>& args) {
    // The first argument is the host path itself. The pointers refer into `path` and `args`, which
    // stay alive until the child has been started; the casts only satisfy the argument type of
    // posix_spawn.
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The DOS current directory is not the process's own, so the child has to be moved there
    // explicitly.
    const std::string directory = disk_.current_host_directory();

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    ::posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // Ignored signals stay ignored across an exec, so the two ignored below are reset in the
    // child; otherwise Ctrl-C could not stop it. The empty mask likewise keeps blocked signals
    // from being inherited.
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    if (terminal_.hand_over) terminal_.hand_over();
    int status = 0;
    int error = 0;
    {
        // Must be in force before the spawn, so that a Ctrl-C right after the start does not end
        // this process. The block ends before the terminal is taken back, which restores the old
        // handlers first.
        IgnoreTerminalSignals quiet;
        pid_t pid = 0;
        error = ::posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ);
        // A signal may interrupt the wait while the child still runs, so EINTR waits again. Any
        // other failure sets `error`, which also ends the loop.
        while (error == 0 && ::waitpid(pid, &status, 0) < 0)
            if (errno != EINTR) error = errno;
    }
    if (terminal_.take_back) terminal_.take_back();
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    if (error) return dos_error_of_spawn(error);

    // The type goes in the high byte and the exit code in the low one: exit code 3 gives 0003h,
    // death by SIGINT 0100h, by another signal 0200h.
    if (WIFEXITED(status))
        last_code_ = uint16_t(kEndedNormally << 8 | (WEXITSTATUS(status) & 0xFF));
    else
        last_code_ = uint16_t((WTERMSIG(status) == SIGINT ? kEndedByBreak : kEndedByError) << 8);
    return 0;
}

void DosExec::return_code(Regs& regs) {
    regs.ax = last_code_;
    last_code_ = 0;
    dos_ok(regs);
}

}  // namespace pc
