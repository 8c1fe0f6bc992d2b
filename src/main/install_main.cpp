// Entry point of the installer. It takes no arguments: the command line is not read.
#include "main/install_session.h"

int main() { return zun::run_install_on_terminal(); }
