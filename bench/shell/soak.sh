#!/usr/bin/env bash
# Resident memory of Dashview over a long run of demo scenario loops: the model's demo scenario
# (its records, without the wait for the status request) repeated by tripsim for DURATION
# seconds, with pilo as the navigation window, headless. The resident memory is read after the
# first loop (the start) and every INTERVAL seconds; the goal is an end within 1 MB (1024 kB)
# of the start.
#
#   bench/shell/soak.sh [MODEL] [DURATION] [INTERVAL]   (after ./dev build; default 6 3600 60)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bin=$root/build/bin
model=${1:-6}
duration=${2:-3600}
interval=${3:-60}
scenario=$root/tools/tripsim/scenarios/model${model}_demo.tsim
for file in "$bin/Dashview" "$bin/tripsim" "$bin/pilo" "$scenario"; do
    [ -e "$file" ] || { echo "soak: $file is missing (./dev build)" >&2; exit 1; }
done
work=$(mktemp -d /tmp/dashview-soak-XXXXXX)
chmod 700 "$work"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/app"
# Copies of the programs, so that a rebuild during a long run leaves it alone.
cp "$bin/Dashview" "$bin/tripsim" "$bin/pilo" "$bin"/dll_*.so "$work/app/"
bin=$work/app
export XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=offscreen DASHVIEW_MESSAGEBOX=log
unset DISPLAY WAYLAND_DISPLAY DASHVIEW_BUS DASHVIEW_TIME_SCALE
bus="unix:path=$work/bus"
dbus-daemon --session --nofork --nopidfile --address="$bus" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$work/bus" ] && break; sleep 0.05; done
export DBUS_SESSION_BUS_ADDRESS=$bus
printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Platform\\Serial]\n"COM4:"="%s"\n' "$work/ttyTRIP" >"$work/registry.reg"

# The scenario's body, looped far beyond the duration; tripsim is stopped at the end.
{
    echo "expect request within 30s"
    echo "repeat 100000"
    grep -v -E '^[[:space:]]*expect request' "$scenario" | sed 's/^/  /'
    echo "end"
} >"$work/soak.tsim"
"$bin/tripsim" check "$work/soak.tsim" >/dev/null || { echo "soak: the looped scenario has errors" >&2; exit 1; }
loop_seconds=$(awk '/^[[:space:]]*wait/ { v = $2; if (v ~ /ms$/) t += v / 1000; else t += v } END { print int(t + 1) }' "$scenario")

"$bin/pilo" >"$work/pilo.log" 2>&1 &
pids+=($!)
"$bin/tripsim" --pty "$work/ttyTRIP" --model "$model" --script "$work/soak.tsim" --quiet --log /dev/null &
pids+=($!)
for _ in $(seq 100); do [ -L "$work/ttyTRIP" ] && break; sleep 0.05; done
DASHVIEW_REGISTRY="$work/registry.reg" "$work/app/Dashview" >"$work/dashview.log" 2>&1 &
dashview=$!
pids+=($dashview)
rss() { awk '/^VmRSS/ {print $2}' "/proc/$dashview/status"; }

echo "soak: model $model for $duration s; one loop of the scenario takes about $loop_seconds s"
sleep $((loop_seconds + 3))
kill -0 "$dashview" || { echo "soak: Dashview ended" >&2; cat "$work/dashview.log" >&2; exit 1; }
start=$(rss)
largest=$start
echo "soak: resident after the first loop: $start kB"
elapsed=0
while [ "$elapsed" -lt "$duration" ]; do
    sleep "$interval"
    elapsed=$((elapsed + interval))
    kill -0 "$dashview" || { echo "soak: Dashview ended after $elapsed s" >&2; tail "$work/dashview.log" >&2; exit 1; }
    now=$(rss)
    [ "$now" -gt "$largest" ] && largest=$now
    echo "soak: $elapsed s: $now kB ($((now - start)) kB since the start)"
done
end=$(rss)
echo "soak: start $start kB, end $end kB, largest $largest kB; growth $((end - start)) kB (goal: at most 1024 kB)"
[ $((end - start)) -le 1024 ]
