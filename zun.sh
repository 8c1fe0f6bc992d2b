#!/usr/bin/env bash
# Builds the main program (MPU-401 build) and starts it in this terminal.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/.ci/install-packages"
cmake -S "$here" -B "$here/build" >/dev/null
cmake --build "$here/build" -j "$(nproc)" --target zun_mpu
exec "$here/build/dist/zun.mpu" "$@"
