#!/usr/bin/env bash
# Builds everything and runs every test, then the unit tests once more under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./.ci/install-packages
# No include may reach up the layers (ARCHITECTURE.md).
python3 tools/check_layers.py
# Every C++ file keeps the layout of .clang-format.
tools/check_format.sh
jobs=$(nproc)

# The builds are the presets of CMakePresets.json, each in build/<preset>; all three treat
# warnings as errors.
cmake --preset dev
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"
# The end-to-end tests play in real time against JACK servers and terminals of their own; one
# at a time (the preset runs them so), they do not disturb each other's timing.
ctest --preset e2e

cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

# The work-space load fuzz target, for a short run; its corpus grows from run to run in the
# build tree. Without clang and its fuzzer runtime (.ci/packages) this step fails.
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
mkdir -p build/fuzz/corpus
./build/fuzz/tests/workspace/fuzz_load -max_total_time=30 -max_len=65536 build/fuzz/corpus
