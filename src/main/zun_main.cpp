// Entry point of the main program; the build is chosen by the ConfigBlock section linked in.
#include <string>

#include "main/zun_session.h"

int main(int argc, char** argv) {
    // The command tail as DOS would pass it: the arguments after the program name.
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        tail += ' ';
        tail += argv[i];
    }
    return zun::run_zun(tail);
}
