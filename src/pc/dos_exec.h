#pragma once
// DOS load and execute (4Bh, AL = 0) and the return code of the program it ran (4Dh).
// The DOS name (8.3 names only, resolved as every file call resolves them) leads to a host
// program, which is started directly, without a shell, in the current directory, with the
// host's own environment and the words of the command tail as its arguments. It has the
// terminal until it ends; its exit code becomes the return code.
//
// Parameter block at ES:BX: 00h environment segment, 02h far pointer to the command tail
// (count byte, text, CR), 06h and 0Ah far pointers to the two file control blocks.

#include <cstdint>
#include <string>
#include <vector>

#include "pc/dos_disk.h"
#include "pc/dos_host.h"
#include "pc/machine.h"
#include "pc/registration.h"

namespace pc {

// Return-code types of 4Dh (AH): ended normally, by Ctrl-C, by a critical error.
inline constexpr uint8_t kEndedNormally = 0, kEndedByBreak = 1, kEndedByError = 2;

class DosExec {
public:
    DosExec(Machine& machine, DosDisk& disk, ExecTerminal terminal);
    DosExec(const DosExec&) = delete;
    DosExec& operator=(const DosExec&) = delete;

    // Answers its functions in `dos` for as long as it lives; throws std::invalid_argument
    // when one of them is answered already.
    void install(Dos& dos);

private:
    void exec(Regs& regs);         // 4Bh
    void return_code(Regs& regs);  // 4Dh: AH type, AL code; read once, then 0
    std::vector<std::string> tail_words(FarPtr tail) const;
    // 0 and the return code, or the DOS error of a start that failed.
    uint16_t spawn(const std::string& path, const std::vector<std::string>& args);

    Machine& machine_;
    DosDisk& disk_;
    ExecTerminal terminal_;
    uint16_t last_code_ = 0;
    Registration functions_;  // last: goes before what its functions use
};

}  // namespace pc
