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
[ -e "$scenario" ] && [ -x "$bin/pilo" ] || { echo "soak: $scenario or pilo is missing" >&2; exit 1; }
source "$root/bench/head_unit.sh"
head_unit_start soak
# Copies of the board and the navigation window too, so that a rebuild leaves a long run alone.
cp "$bin/tripsim" "$bin/pilo" "$work/app/"

# The scenario's body, looped far beyond the duration; tripsim is stopped at the end.
{
    echo "expect request within 30s"
    echo "repeat 100000"
    grep -v -E '^[[:space:]]*expect request' "$scenario" | sed 's/^/  /'
    echo "end"
} >"$work/soak.tsim"
"$work/app/tripsim" check "$work/soak.tsim" >/dev/null ||
    { echo "soak: the looped scenario has errors" >&2; exit 1; }
loop_seconds=$(awk '/^[[:space:]]*wait/ { v = $2; if (v ~ /ms$/) t += v / 1000; else t += v }
    END { print int(t + 1) }' "$scenario")

env -u DISPLAY QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS="$bus" XDG_RUNTIME_DIR="$work" \
    "$work/app/pilo" >"$work/pilo.log" 2>&1 &
pids+=($!)
"$work/app/tripsim" --pty "$work/ttyTRIP" --model "$model" --script "$work/soak.tsim" --quiet \
    --log /dev/null &
pids+=($!)
wait_for_board_line
start_dashview "$work/dashview.log"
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
    kill -0 "$dashview" ||
        { echo "soak: Dashview ended after $elapsed s" >&2; tail "$work/dashview.log" >&2; exit 1; }
    now=$(rss)
    [ "$now" -gt "$largest" ] && largest=$now
    echo "soak: $elapsed s: $now kB ($((now - start)) kB since the start)"
done
end=$(rss)
echo "soak: start $start kB, end $end kB, largest $largest kB;" \
    "growth $((end - start)) kB (goal: at most 1024 kB)"
[ $((end - start)) -le 1024 ]
