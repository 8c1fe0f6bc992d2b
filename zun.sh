#!/usr/bin/env bash
# Builds the delivered set and runs it as its user would. The first start copies the set
# into the run directory (run/ here, or the directory ZUN_HOME names) and runs install.exe
# there: it asks for the MIDI interface and starts the setup utility; after it, Enter starts
# ZUN. Every later start runs the installed zun.exe there at once, with the arguments given.
# A rebuild refreshes the delivered files in the run directory but never the installed
# zun.exe: run install.exe there again to change it.
# ZUN_DIST names a delivered set to use as it is, without building (the end-to-end tests
# take the one of their own build this way).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
dist="${ZUN_DIST:-}"
if [ -z "$dist" ]; then
  "$here/.ci/install-packages"
  (cd "$here" && cmake --preset dev >/dev/null && cmake --build --preset dev -j "$(nproc)" --target zun_dist)
  dist="$here/build/dev/dist"
fi
home="${ZUN_HOME:-$here/run}"
# Why the run directory cannot take the delivered files; nothing when it can.
unwritable_reason() {
  local probe
  if [ -e "$1" ] && [ ! -d "$1" ]; then
    echo "Not a directory"
  elif ! probe="$({ mkdir -p "$1" && mktemp "$1/.zun-probe.XXXXXX"; } 2>&1)"; then
    echo "${probe##*: }"
  else
    rm -f "$probe"
  fi
}
reason="$(unwritable_reason "$home")"
if [ -n "$reason" ]; then
  echo "zun.sh: cannot use $home as the run directory: $reason" >&2
  exit 1
fi
for file in "$dist"/*; do
  name="$(basename "$file")"
  [ "$name" = zun.exe ] && continue
  # Copied beside and renamed, so that a program running from there is not written over.
  cmp -s "$file" "$home/$name" || { cp -p "$file" "$home/.$name.new" && mv -f "$home/.$name.new" "$home/$name"; }
done
cd "$home"
if [ ! -e zun.exe ]; then
  ./install.exe
  if [ ! -f zun.exe ]; then
    echo "zun.sh: the installer left no zun.exe in $home" >&2
    exit 1
  fi
  read -r -p "Press Enter to start ZUN. " _
fi
exec ./zun.exe "$@"
