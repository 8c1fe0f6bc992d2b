#pragma once
// Leaving the program: exit_program restores the machine and then throws this, which the
// entry point catches to end the process with its code.

namespace zun {

struct ProgramExit {
    int code = 0;
};

}  // namespace zun
