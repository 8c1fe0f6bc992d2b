#!/usr/bin/env bash
# What the main program costs the host while it rests: started in a tmux pane of 80 x 25 as a
# new user would start it (empty work space, page 0), optionally moved to work page 1 by a
# click on the left column, then watched for a while. Reports wake-ups a second (voluntary
# context switches of all its threads, the counter getrusage reads), system calls a second
# (strace -c, in a window of its own, since tracing itself costs), and its share of one core.
#
#   bench/resting_cost.sh [--page 0|1] [--seconds N] [--program PATH] [--no-strace]
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
page=1
seconds=10
program="$here/build/dev/dist/zun.mpu"
use_strace=1
while [ $# -gt 0 ]; do
    case "$1" in
    --page) page="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --program) program="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"; shift 2 ;;
    --no-strace) use_strace=0; shift ;;
    *) echo "usage: $0 [--page 0|1] [--seconds N] [--program PATH] [--no-strace]" >&2; exit 2 ;;
    esac
done
[ -x "$program" ] || { echo "no program at $program (build it first)" >&2; exit 1; }
command -v tmux >/dev/null || { echo "tmux is not installed" >&2; exit 1; }

run_dir="$(mktemp -d)"
socket="zun-resting-$$"
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    rm -rf "$run_dir"
}
trap cleanup EXIT
cp "$program" "$run_dir/zun.exe"
tmux -L "$socket" new-session -d -x 80 -y 25 -e TERM=xterm-256color "cd '$run_dir' && exec ./zun.exe"

pid=""
for _ in $(seq 50); do
    pid="$(tmux -L "$socket" display -p '#{pane_pid}' 2>/dev/null || true)"
    if [ -n "$pid" ] && tmux -L "$socket" capture-pane -p -t 0 | grep -q QUIT; then break; fi
    sleep 0.1
done
tmux -L "$socket" capture-pane -p -t 0 | grep -q QUIT || { echo "the program did not start" >&2; exit 1; }
if [ "$page" = 1 ]; then
    # Move there, press, release: the page-1 button in the left column.
    for report in '\e[<35;2;2M' '\e[<0;2;2M' '\e[<0;2;2m'; do
        tmux -L "$socket" send-keys -t 0 -l "$(printf "$report")"
        sleep 0.1
    done
fi
sleep 2  # settle after start-up and the click

# Voluntary context switches and CPU nanoseconds of every thread.
switches() { cat /proc/"$pid"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
cpu_ns() { cat /proc/"$pid"/task/*/schedstat | awk '{ n += $1 } END { print n }'; }

s0=$(switches); c0=$(cpu_ns); t0=$(date +%s%N)
sleep "$seconds"
s1=$(switches); c1=$(cpu_ns); t1=$(date +%s%N)
elapsed_ns=$((t1 - t0))
awk -v s=$((s1 - s0)) -v c=$((c1 - c0)) -v t="$elapsed_ns" -v page="$page" 'BEGIN {
    printf "page %s: %.1f wake-ups/s, %.3f %% of one core\n", page, s / (t / 1e9), 100 * c / t
}'

if [ "$use_strace" = 1 ]; then
    command -v strace >/dev/null || { echo "strace is not installed: no system-call count" >&2; exit 0; }
    out="$run_dir/strace.txt"
    timeout -s INT "$seconds" strace -c -f -q -p "$pid" -o "$out" 2>/dev/null || true
    awk -v secs="$seconds" -v page="$page" '
        /^-+/ { rule++; next }
        rule == 1 && NF >= 5 { calls[$NF] = ($4 ~ /^[0-9]+$/) ? $4 : $5 }
        /total$/ { total = ($4 ~ /^[0-9]+$/) ? $4 : $3 }
        END {
            printf "page %s: %.1f system calls/s:", page, total / secs
            for (name in calls) printf " %s %.1f", name, calls[name] / secs
            printf "\n"
        }' "$out"
fi
