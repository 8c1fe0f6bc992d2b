// Entry point of the MPU-401 build.
#include "main/mpu_interface.h"
#include "main/zun_session.h"

int main(int argc, char** argv) { return zun::run_zun(zun::command_tail(argc, argv), zun::plug_mpu401); }
