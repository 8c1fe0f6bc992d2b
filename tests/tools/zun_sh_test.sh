#!/usr/bin/env bash
# zun.sh on a delivered set of stand-in programs: a run directory that cannot take the files
# stops it at once with one line that names the directory and the reason; a writable one is
# installed into and started as before, with nothing of the check left behind.
# Usage: zun_sh_test.sh PATH-TO-zun.sh. Exits 77 when a case needs a way to make a directory
# unwritable that this machine does not offer (the other cases still run).
set -u
zun_sh="$1"
export LC_ALL=C
work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
failures=0
skipped=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The delivered set: the installer writes a zun.exe that says how it was started.
dist="$work/dist"
mkdir "$dist"
for name in setzun.exe zun.inf zun.key zun.mpu; do echo "$name" >"$dist/$name"; done
cat >"$dist/install.exe" <<'EOF'
#!/bin/sh
printf '#!/bin/sh\necho "zun ran $*"\n' >zun.exe
chmod +x zun.exe
EOF
chmod +x "$dist/install.exe"

# Runs zun.sh for run directory $2 through the command prefix in $1 (a word list, may be
# empty); sets out, err and rc.
run_zun_sh() {
  local prefix="$1" home="$2"
  out="$(echo | $prefix env ZUN_DIST="$dist" ZUN_HOME="$home" bash "$zun_sh" a b 2>"$work/err")"
  rc=$?
  err="$(cat "$work/err")"
}

# $1 names the case, $2 the run directory, $3 the reason the line must give.
expect_refused() {
  local what="$1" home="$2" reason="$3"
  [ "$rc" -ne 0 ] || fail "$what: exit status 0"
  [ -z "$out" ] || fail "$what: printed on standard output: $out"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "$what: not one line: $err"
  case "$err" in *"$home"*) ;; *) fail "$what: the line does not name $home: $err" ;; esac
  printf '%s' "$err" | grep -qi "$reason" || fail "$what: the line does not say \"$reason\": $err"
}

# A file where the directory should be, or above it.
echo file >"$work/plain"
for home in "$work/plain" "$work/plain/run"; do
  run_zun_sh "" "$home"
  expect_refused "a file at $home" "$home" "not a directory"
done

# A directory without write permission. chmod does not stop root, who is made a user without
# privileges in a user namespace of its own instead.
locked="$work/locked"
mkdir "$locked"
chmod 555 "$locked"
as_user=""
[ "$(id -u)" -eq 0 ] && as_user="unshare --user"
if [ -n "$as_user" ] && ! $as_user true 2>/dev/null; then
  echo "SKIP: permission denied: root here cannot become a user without privileges"
  skipped=1
else
  run_zun_sh "$as_user" "$locked"
  expect_refused "a directory without write permission" "$locked" "permission denied"
  [ -z "$(ls -A "$locked")" ] || fail "files were left in $locked"
fi

# A read-only file system: a tmpfs mounted read-only in a mount namespace of the test's own.
readonly_home="$work/readonly"
mkdir "$readonly_home"
in_namespace="unshare --user --map-root-user --mount"
if ! $in_namespace mount -t tmpfs -o ro zun-test "$readonly_home" 2>/dev/null; then
  echo "SKIP: read-only file system: no user and mount namespace to mount one in"
  skipped=1
else
  err="$($in_namespace bash -c 'mount -t tmpfs -o ro zun-test "$1" && cd / &&
    echo | env ZUN_DIST="$2" ZUN_HOME="$1" bash "$3" a b 2>&1 >/dev/null; exit "${PIPESTATUS[1]}"' \
    _ "$readonly_home" "$dist" "$zun_sh")"
  rc=$?
  out=""
  expect_refused "a read-only file system" "$readonly_home" "read-only file system"
fi

# A writable run directory, created on the way: the first start installs and starts zun.exe,
# the next starts it at once.
home="$work/home/run"
run_zun_sh "" "$home"
[ "$rc" -eq 0 ] || fail "first start: exit status $rc: $err"
[ "$out" = "zun ran a b" ] || fail "first start: printed \"$out\""
for name in install.exe setzun.exe zun.inf zun.key zun.mpu zun.exe; do
  [ -f "$home/$name" ] || fail "first start: no $name in the run directory"
done
[ "$(ls -A "$home" | wc -l)" -eq 6 ] || fail "first start left other files: $(ls -A "$home")"
rm "$home/install.exe"
run_zun_sh "" "$home"
[ "$rc" -eq 0 ] && [ "$out" = "zun ran a b" ] || fail "second start: exit $rc, printed \"$out\": $err"
[ -f "$home/install.exe" ] || fail "second start: the delivered installer was not copied again"

if [ "$failures" -ne 0 ]; then exit 1; fi
if [ "$skipped" -ne 0 ]; then exit 77; fi
echo "all cases passed"
