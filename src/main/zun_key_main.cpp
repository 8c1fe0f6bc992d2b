// Entry point of the MIDIATOR build.
#include "main/midiator_interface.h"
#include "main/zun_session.h"

int main(int argc, char** argv) { return zun::run_zun(zun::command_tail(argc, argv), zun::plug_midiator); }
