#!/usr/bin/env bash
# Fails when a tracked C++ file differs from .clang-format's layout and names the files to fix.
# With --fix, formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is not installed (.ci/packages)" >&2; exit 1; }
if [[ "${1:-}" == "--fix" ]]; then
    git ls-files -z '*.cpp' '*.h' | xargs -0 -P "$(nproc)" -n 16 clang-format -i
    exit 0
fi
bad=$(git ls-files -z '*.cpp' '*.h' |
    xargs -0 -P "$(nproc)" -n 16 clang-format --dry-run --Werror 2>&1 |
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u || true)
if [[ -n "$bad" ]]; then
    echo "not formatted (tools/check_format.sh --fix formats them):" >&2
    sed 's/^/  /' <<<"$bad" >&2
    exit 1
fi
