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
for file in "$bin/Dashview" "$bin/tripsim"; do
    [ -x "$file" ] || { echo "startup: $file is missing (./dev build)" >&2; exit 1; }
done

work=$(mktemp -d /tmp/dashview-startup-XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/app"
cp "$bin/Dashview" "$bin"/dll_*.so "$work/app/"
bus="unix:path=$work/bus"
# The address is printed once the daemon accepts connections (its socket file appears a
# moment before).
dbus-daemon --session --nofork --nopidfile --address="$bus" --print-address=3 \
    3>"$work/bus.address" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/bus.address" ] && break; sleep 0.05; done
printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Platform\\Serial]\n"COM4:"="%s"\n' "$work/ttyTRIP" \
    >"$work/registry.reg"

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
    for _ in $(seq 200); do [ -L "$work/ttyTRIP" ] && break; sleep 0.01; done
    start=$(now_ms)
    env -u DISPLAY -u WAYLAND_DISPLAY -u DASHVIEW_TIME_SCALE \
        QT_QPA_PLATFORM=offscreen DASHVIEW_MESSAGEBOX=log \
        DBUS_SESSION_BUS_ADDRESS="$bus" \
        DASHVIEW_REGISTRY="$work/registry.reg" XDG_RUNTIME_DIR="$work" \
        "$work/app/Dashview" >"$work/dashview.log" 2>&1 &
    dashview=$!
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
    dbus-send --bus="$bus" --type=method_call --dest=org.dashview.Window.TRIP \
        /org/dashview/Window org.dashview.Window1.Post string: uint32:16 uint32:0 int32:0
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
