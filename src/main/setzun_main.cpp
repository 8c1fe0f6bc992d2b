// Entry point of the setup utility.
#include <string>

#include "main/setzun_session.h"

int main(int argc, char** argv) {
    // The command tail as DOS would pass it: the arguments after the program name.
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        tail += ' ';
        tail += argv[i];
    }
    return zun::run_setzun_on_terminal(tail);
}
