#pragma once
// Leaving the program. A part of the program that ends it (the EXIT and QUIT commands, a
// system module's halt value) throws ExitRequest; the main loop catches it at once and runs
// the exit path, which restores the machine and throws ProgramExit, which the entry point
// catches to end the process with its code.

namespace zun {

struct ExitRequest {
    int code = 0;
};

struct ProgramExit {
    int code = 0;
};

}  // namespace zun
