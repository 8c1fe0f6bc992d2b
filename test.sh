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

cmake -S . -B build -DZUN_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300 -LE e2e
# The end-to-end tests play in real time against JACK servers and terminals of their own; one
# at a time, they do not disturb each other's timing.
ctest --test-dir build --output-on-failure -j 1 --timeout 300 -L e2e

cmake -S . -B build-sanitize -DZUN_WERROR=ON -DZUN_SANITIZE=ON -DZUN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" --timeout 600 -LE e2e

# The work-space load fuzz target, for a short run; its corpus grows from run to run in the
# build tree. Without clang and its fuzzer runtime (.ci/packages) this step fails.
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DZUN_FUZZ=ON -DZUN_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address"
cmake --build build-fuzz -j "$jobs" --target fuzz_load
mkdir -p build-fuzz/corpus
./build-fuzz/tests/workspace/fuzz_load -max_total_time=30 -max_len=65536 build-fuzz/corpus
