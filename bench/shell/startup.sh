#!/usr/bin/env bash
# Start-up of Dashview on a real clock: from the start of the process to a hidden main window
# on the bus with the link to the board up (the board has answered the status request and
# Dashview has acknowledged the answer), and the program's resident memory then.
# The goals: within the two seconds the start-up waits for the head unit plus 0.3 s, and at
# most 40 MB (40,000,000 bytes) resident then.
#
#   bench/shell/startup.sh [RUNS]     (after ./dev build; default 5 runs)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bin=$root/build/bin
runs=${1:-5}
source "$root/bench/head_unit.sh"
head_unit_start startup

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
has_window() {
    dbus-send --bus="$bus" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.dashview.Window.TRIP 2>/dev/null |
        grep -q 'boolean true'
}

times=()
largest_rss=0
for run in $(seq "$runs"); do
    rm -f "$work/board.log" "$work/ttyTRIP"
    "$bin/tripsim" --pty "$work/ttyTRIP" --model 4 --log "$work/board.log" &
    board=$!
    wait_for_board_line
    start=$(now_ms)
    start_dashview "$work/dashview.log"
    linked=""
    for _ in $(seq 1000); do
        if grep -q "ack A0 accepted" "$work/board.log" 2>/dev/null && has_window; then
            linked=$(now_ms)
            break
        fi
        sleep 0.005
    done
    [ -n "$linked" ] || { echo "startup: run $run never linked" >&2; cat "$work/dashview.log" >&2; exit 1; }
    elapsed=$((linked - start))
    sleep 0.5
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$dashview/status")
    echo "run $run: linked after $elapsed ms; resident $((rss / 1024)) MiB ($rss kB)"
    times+=("$elapsed")
    [ "$rss" -gt "$largest_rss" ] && largest_rss=$rss
    close_dashview
    wait "$dashview" || true
    kill "$board" 2>/dev/null || true
    wait "$board" 2>/dev/null || true
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
best=$(echo "$sorted" | head -1)
worst=$(echo "$sorted" | tail -1)
median=$(echo "$sorted" | sed -n "$(( (runs + 1) / 2 ))p")
echo "start-up to a hidden, linked window: best $best ms, median $median ms, worst $worst ms" \
     "(goal: 2300 ms)"
echo "resident memory after start: at most $largest_rss kB (goal: 39062 kB, 40 MB)"
[ "$worst" -le 2300 ] || { echo "startup: over the time goal" >&2; exit 1; }
[ "$largest_rss" -le 39062 ] || { echo "startup: over the memory goal" >&2; exit 1; }
