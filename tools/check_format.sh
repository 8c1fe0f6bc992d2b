#!/usr/bin/env bash
# Fails when a C++ file of the checkout differs from .clang-format's layout and names the files
# to fix. With --fix, formats them in place instead. The files are the tracked ones and the new
# ones not yet added; what .gitignore leaves out (the build trees, which hold C++ files of
# CMake's own) is not checked. Outside a git checkout there is nothing to list: that fails too.
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in clang-format git; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (.ci/packages)" >&2; exit 1; }
done
top=$(git rev-parse --show-toplevel 2>/dev/null) || top=""
if [[ "$top" != "$(pwd -P)" ]]; then
    echo "check_format.sh: $(pwd -P) is not the top of a git checkout, so its files cannot be listed" >&2
    exit 1
fi
mapfile -d '' listed < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
wait $! || { echo "check_format.sh: git ls-files failed" >&2; exit 1; }
files=()
for file in "${listed[@]}"; do
    [[ -f "$file" ]] && files+=("$file")  # a tracked file deleted in the checkout has no layout
done
if [[ ${#files[@]} -eq 0 ]]; then
    echo "check_format.sh: no C++ files found" >&2
    exit 1
fi
if [[ "${1:-}" == "--fix" ]]; then
    printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 clang-format -i
    exit 0
fi
status=0
out=$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 clang-format --dry-run --Werror 2>&1) || status=$?
bad=$(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$out" | sort -u)
if [[ -n "$bad" ]]; then
    echo "not formatted (tools/check_format.sh --fix formats them):" >&2
    sed 's/^/  /' <<<"$bad" >&2
    exit 1
fi
if [[ $status -ne 0 ]]; then
    echo "check_format.sh: clang-format failed:" >&2
    printf '%s\n' "$out" >&2
    exit 1
fi
