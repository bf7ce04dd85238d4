#!/usr/bin/env bash
# The README's D-Bus examples, run as written against a running Dashview: every command of the
# fenced block after "Examples:" in the integrators' section, on a private session bus, with
# tripsim as the board. The watching command (dbus-monitor) runs in the background and must
# see what the other commands cause: the full display shown (WM_TRIP_POPUP) and the answer to
# the model announcement (2025).
#
#   readme_examples_test.sh README BIN_DIR
set -uo pipefail
readme=$1
bin=$2
work=$(mktemp -d /tmp/dashview-readme-XXXXXX)
chmod 700 "$work"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; for f in "$work"/*.log; do echo "== $f"; tail -20 "$f"; done; exit 1; }

# The commands: the first fenced block after the line "Examples:", comments dropped,
# continued lines joined.
awk '/^Examples:/ { on = 1; next } on && /^```/ { if (inside) exit; inside = 1; next }
     inside' "$readme" | sed -e 's/^[[:space:]]*#.*//' | awk '
     { line = line $0 } /\\$/ { sub(/\\$/, "", line); next } { if (line ~ /[^ ]/) print line; line = "" }' \
    >"$work/commands"
[ -s "$work/commands" ] || fail "no examples found in $readme"
grep -q dbus-monitor "$work/commands" || fail "the examples have no watching command"

export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
export XDG_RUNTIME_DIR=$work
unset DASHVIEW_BUS DISPLAY WAYLAND_DISPLAY
# The address is printed once the daemon accepts connections (its socket file appears a
# moment before).
dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" --print-address=3 \
    3>"$work/bus.address" >"$work/dbus.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do [ -s "$work/bus.address" ] && break; sleep 0.05; done

mkdir -p "$work/app"
cp "$bin/Dashview" "$bin"/dll_*.so "$work/app/"
printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Platform\\Serial]\n"COM4:"="%s"\n' "$work/ttyTRIP" >"$work/registry.reg"
# A board of model 6 whose records make the display ready, then stays.
cat >"$work/board.tsim" <<'TSIM'
expect request within 30s
clock 11:05
flags 0x00 0x01 0x00
source fm
climate driver 22.0 passenger 22.0 fan 2 flow 1 outside 10
TSIM
"$bin/tripsim" --pty "$work/ttyTRIP" --model 6 --script "$work/board.tsim" --stay --no-pacing \
    --log "$work/board.log" &
pids+=($!)
for _ in $(seq 200); do [ -L "$work/ttyTRIP" ] && break; sleep 0.05; done
QT_QPA_PLATFORM=offscreen DASHVIEW_MESSAGEBOX=log DASHVIEW_TIME_SCALE=0.25 \
    DASHVIEW_REGISTRY="$work/registry.reg" "$work/app/Dashview" >"$work/dashview.log" 2>&1 &
dashview=$!
pids+=($dashview)
linked() { grep -q "ack A0 accepted" "$work/board.log" 2>/dev/null; }
for _ in $(seq 400); do linked && break; sleep 0.05; done
linked || fail "Dashview did not link to the board"
# The display is ready once the board's first records are drawn.
for _ in $(seq 200); do grep -q "ack AA accepted" "$work/board.log" && break; sleep 0.05; done

while IFS= read -r command; do
    case "$command" in
        dbus-monitor*)
            bash -c "exec $command" >"$work/monitor.log" 2>&1 &
            pids+=($!)
            # The monitor is listening once its own match rule is in place.
            for _ in $(seq 100); do [ -s "$work/monitor.log" ] && break; sleep 0.05; done
            sleep 0.2 ;;
        *)
            bash -c "$command" >"$work/command.log" 2>&1 ||
                fail "example exited non-zero: $command: $(cat "$work/command.log")"
            # The question "is Dashview running?" must be answered yes.
            case "$command" in
                *NameHasOwner*) grep -q "true" "$work/command.log" ||
                    fail "the running Dashview was not found: $(cat "$work/command.log")" ;;
                # The board of this test is model 6 and has answered.
                *get-property*Status1*LinkUp*Model*)
                    [ "$(cat "$work/command.log")" = "$(printf 'b true\ny 6')" ] ||
                        fail "the status is not linked to model 6: $(cat "$work/command.log")" ;;
            esac
            echo "ok: $command" ;;
    esac
done <"$work/commands"

seen() { grep -q "$1" "$work/monitor.log"; }
for _ in $(seq 100); do seen 'string "WM_TRIP_POPUP"' && seen 'uint32 2025' && break; sleep 0.05; done
seen 'string "WM_TRIP_POPUP"' || fail "the watching example saw no WM_TRIP_POPUP after the show request"
seen 'uint32 2025' || fail "the watching example saw no answer (2025) to the model announcement"
kill -0 "$dashview" 2>/dev/null || fail "Dashview ended during the examples"
echo "1 passed, 0 failed"
