#!/usr/bin/env bash
# ./dev demo [MODEL] [SNAPSHOT_DIR]: Dashview against tripsim on a pty, headless.
#
# Starts a private message bus, tripsim playing the demo scenario of the vehicle model
# (4, 6 or 8; default 8) on a pty, and Dashview with the registry pointing COM4: at that pty,
# under QT_QPA_PLATFORM=offscreen with DASHVIEW_SNAPSHOTS set: every picture the window shows
# is written as a numbered PNG into SNAPSHOT_DIR (default build/demo-snapshots). Along the way
# it asks Dashview, as another program of the head unit would, for its test screen (1106) and
# its version line (1110). At the end it closes Dashview and prints where everything is.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin=$root/build/bin
model=${1:-8}
snapshots=${2:-$root/build/demo-snapshots}
case "$model" in 4|6|8) ;; *) echo "demo: the model is 4, 6 or 8, not '$model'" >&2; exit 2 ;; esac
scenario=$root/tools/tripsim/scenarios/model${model}_demo.tsim
for file in "$bin/Dashview" "$bin/tripsim" "$scenario"; do
    [ -e "$file" ] || { echo "demo: $file is missing (./dev build)" >&2; exit 1; }
done

work=$(mktemp -d /tmp/dashview-demo-XXXXXX)
mkdir -p "$snapshots" "$work/app"
rm -f "$snapshots"/*.png
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT

# The program in a folder of its own beside its model libraries (TRIP.ini is written there).
cp "$bin/Dashview" "$bin"/dll_*.so "$work/app/"

# A private session bus, so that the demo never meets the programs of the desktop.
bus="unix:path=$work/bus"
dbus-daemon --session --nofork --nopidfile --address="$bus" >"$work/dbus.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$work/bus" ] && break; sleep 0.05; done
export DBUS_SESSION_BUS_ADDRESS=$bus
unset DASHVIEW_BUS

cat >"$work/registry.reg" <<REG
REGEDIT4

[HKEY_LOCAL_MACHINE\\Platform\\Serial]
"COM4:"="$work/ttyTRIP"
REG

"$bin/tripsim" --pty "$work/ttyTRIP" --model "$model" --script "$scenario" \
    --log "$work/board.log" &
board=$!
pids+=($board)
for _ in $(seq 100); do [ -L "$work/ttyTRIP" ] && break; sleep 0.05; done

env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen DASHVIEW_MESSAGEBOX=log \
    DASHVIEW_REGISTRY="$work/registry.reg" DASHVIEW_SNAPSHOTS="$snapshots" \
    XDG_RUNTIME_DIR="$work" "$work/app/Dashview" >"$work/dashview.log" 2>&1 &
dashview=$!
pids+=($dashview)

post() { # NUMBER WPARAM: a window message to Dashview's main window
    dbus-send --bus="$bus" --type=method_call --dest=org.dashview.Window.TRIP \
        /org/dashview/Window org.dashview.Window1.Post \
        string: "uint32:$1" "uint32:$2" int32:0
}
running() { kill -0 "$dashview" 2>/dev/null; }
has_window() {
    dbus-send --bus="$bus" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.dashview.Window.TRIP 2>/dev/null |
        grep -q 'boolean true'
}

echo "demo: model $model, scenario $(basename "$scenario"), snapshots in $snapshots"
for _ in $(seq 200); do has_window && break; running || break; sleep 0.05; done
if ! has_window; then
    echo "demo: Dashview did not come up; its output:" >&2
    cat "$work/dashview.log" >&2
    exit 1
fi
echo "demo: Dashview is up; the board plays its scenario (about a minute)"
sleep 1
post 1106 0   # WM_TRIP_TEST: the fixed test screen of model 8
sleep 1
post 1110 0   # WM_TRIP_VERSION: the version line over it
while running && kill -0 "$board" 2>/dev/null; do sleep 0.5; done

status=0
if running; then
    post 16 0  # WM_CLOSE, as the system closes the window
    for _ in $(seq 100); do running || break; sleep 0.05; done
    wait "$dashview" || status=$?
else
    wait "$dashview" || status=$?
fi
count=$(find "$snapshots" -name '*.png' | wc -l)
echo "demo: Dashview ended with status $status; $count snapshot(s) in $snapshots"
echo "demo: logs kept in $work (dashview.log, board.log)"
trap - EXIT
cleanup
