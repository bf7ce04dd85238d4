#!/usr/bin/env bash
# ./dev demo [--model 4|6|8] [--scenario FILE] [--out DIR]: the whole head unit without a car.
#
# Starts a private message bus, tripsim playing the model's demo scenario (or FILE) on a pty,
# pilo (a stand-in navigation program: a full-screen map that logs the notices it gets), and
# Dashview with the registry pointing COM4: at the pty. With a display (DISPLAY set) the real
# windows show there. Headless it runs them on an X server of its own (Xvfb, 800 x 480),
# touches the screen where the tour waits for a touch, and takes a screenshot of the whole
# screen whenever it changes, which is what the driver sees: the popup over the navigation
# window. They land in DIR (default build/demo) as numbered PNGs, with a contact sheet whose
# captions say when each was taken and what caused it. Each step is printed as it is played.
# The demo ends by itself when the scenario ends.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The programs of build/ (DASHVIEW_DEMO_BIN: another build's, as the tests give).
bin=${DASHVIEW_DEMO_BIN:-$root/build/bin}
model=8
scenario=""
out=$root/build/demo
usage() { echo "usage: ./dev demo [--model 4|6|8] [--scenario FILE] [--out DIR]" >&2; exit 2; }
while [ $# -gt 0 ]; do
    case "$1" in
        --model) [ $# -ge 2 ] || usage; model=$2; shift 2 ;;
        --scenario) [ $# -ge 2 ] || usage; scenario=$2; shift 2 ;;
        --out) [ $# -ge 2 ] || usage; out=$2; shift 2 ;;
        4|6|8) model=$1; shift ;;
        *) usage ;;
    esac
done
case "$model" in 4|6|8) ;; *) echo "demo: the model is 4, 6 or 8, not '$model'" >&2; exit 2 ;; esac
own_scenario=0
[ -n "$scenario" ] || { scenario=$root/tools/tripsim/scenarios/model${model}_demo.tsim; own_scenario=1; }
story=$bin/demo_story
for file in "$bin/Dashview" "$bin/tripsim" "$bin/pilo" "$story" "$scenario"; do
    [ -e "$file" ] || { echo "demo: $file is missing (./dev build)" >&2; exit 1; }
done
"$bin/tripsim" check "$scenario" >/dev/null || { echo "demo: the scenario has errors" >&2; exit 1; }
scale=${DASHVIEW_TIME_SCALE:-1}

work=$(mktemp -d /tmp/dashview-demo-XXXXXX)
chmod 700 "$work"
mkdir -p "$work/app" "$work/frames"
timeline=$work/timeline.txt
: >"$timeline"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT

# The program in a folder of its own beside its model libraries (TRIP.ini is written there).
cp "$bin/Dashview" "$bin"/dll_*.so "$work/app/"

headless=1
if [ -n "${DISPLAY:-}" ] && [ -z "${CI:-}" ]; then headless=0; fi
if [ "$headless" = 1 ]; then
    command -v Xvfb >/dev/null || { echo "demo: Xvfb is missing (./dev deps)" >&2; exit 1; }
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 800x480x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    exec 3>&-
    for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || { echo "demo: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    export DISPLAY=:$(head -1 "$work/display")
fi
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
unset WAYLAND_DISPLAY DASHVIEW_BUS

# A private session bus, so that the demo never meets the programs of the desktop.
bus="unix:path=$work/bus"
# The address is printed once the daemon accepts connections (its socket file appears a
# moment before).
dbus-daemon --session --nofork --nopidfile --address="$bus" --print-address=3 \
    3>"$work/bus.address" >"$work/dbus.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/bus.address" ] && break; sleep 0.05; done
export DBUS_SESSION_BUS_ADDRESS=$bus

cat >"$work/registry.reg" <<REG
REGEDIT4

[HKEY_LOCAL_MACHINE\\Platform\\Serial]
"COM4:"="$work/ttyTRIP"
REG

has_name() {
    dbus-send --bus="$bus" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:org.dashview.Window.$1" 2>/dev/null |
        grep -q 'boolean true'
}
# The demo's own doings go into the timeline and the terminal.
tell() { "$story" mark demo "$timeline" "$start" "$1"; }
post() { # NUMBER WPARAM WHAT: a window message to Dashview's main window
    tell "post $3 ($1)"
    dbus-send --bus="$bus" --type=method_call --dest=org.dashview.Window.TRIP \
        /org/dashview/Window org.dashview.Window1.Post string: "uint32:$1" "uint32:$2" int32:0
}
# A pause of the tour's time (DASHVIEW_TIME_SCALE applies as in the programs).
pause() { sleep "$(awk -v s="$1" -v f="$scale" 'BEGIN { printf "%.3f", s * f }')"; }

"$bin/pilo" >"$work/pilo.log" 2>&1 &
pilo=$!
pids+=($pilo)
for _ in $(seq 200); do has_name Pilo && break; sleep 0.05; done

echo "demo: model $model, scenario $(basename "$scenario")"
# The tour's time starts with the board. Its decoded log and Dashview's window lines are
# stamped as they come (one clock for every source) and each step is printed.
start=$("$story" now)
exec {board_log}> >(exec "$story" stamp board "$timeline" "$start" --copy "$work/board.log")
stampers=($!)
"$bin/tripsim" --pty "$work/ttyTRIP" --model "$model" --script "$scenario" >&"$board_log" &
board=$!
pids+=($board)
exec {board_log}>&-
for _ in $(seq 100); do [ -L "$work/ttyTRIP" ] && break; sleep 0.05; done

exec {window_lines}> >(exec "$story" stamp dashview "$timeline" "$start")
stampers+=($!)
# Its presents are stamped too, with the records decoded by then, so that each screenshot is
# put after the records it shows.
DASHVIEW_MESSAGEBOX=log DASHVIEW_REGISTRY="$work/registry.reg" DASHVIEW_LATENCY_LOG="$work/presents.txt" \
    "$work/app/Dashview" --trace >&"$window_lines" 2>"$work/dashview.log" &
dashview=$!
pids+=($dashview)
exec {window_lines}>&-
running() { kill -0 "$dashview" 2>/dev/null; }

for _ in $(seq 200); do has_name TRIP && break; running || break; sleep 0.05; done
if ! has_name TRIP; then
    echo "demo: Dashview did not come up; its output:" >&2
    cat "$work/dashview.log" >&2
    exit 1
fi

# Headless: the whole screen, kept whenever it differs from the last one kept, with the
# moment its capture ended (the grab is the last thing xwd does before it writes the picture;
# a record's log line can come a moment after the display has drawn it).
if [ "$headless" = 1 ]; then
    (
        last=""
        n=0
        # A capture can fail while a window maps or unmaps; the next one is taken 0.1 s later.
        # The loop ends with the demo (cleanup kills it).
        while true; do
            if ! xwd -root -silent >"$work/frames/now.xwd" 2>>"$work/xwd.log"; then
                sleep 0.1
                continue
            fi
            taken=$("$story" now)
            sum=$(md5sum <"$work/frames/now.xwd" | cut -d' ' -f1)
            if [ "$sum" != "$last" ]; then
                n=$((n + 1))
                mv "$work/frames/now.xwd" "$work/frames/$(printf %04d "$n").xwd"
                "$story" mark frame "$timeline" "$start" --at "$taken" "$n"
                last=$sum
            fi
            sleep 0.1
        done
    ) &
    capture=$!
    pids+=($capture)
    echo "demo: headless on $DISPLAY; Dashview is up; the board plays its scenario"
else
    echo "demo: on $DISPLAY; Dashview is up; the board plays its scenario"
fi

# Headless, the demo touches the screen where the model's own tour pauses for a touch, as the
# end-to-end tests do: after the Nth sending of a record, a pause, then a press (held for a
# while) at a place.
touch_after() { # RECORD N PAUSE X Y HOLD WHAT [WHAT-AT-THE-RELEASE]
    local record=$1 nth=$2 sent
    while true; do
        sent=$(grep -cF -- "-> $record [" "$work/board.log" 2>/dev/null || true)
        [ "${sent:-0}" -ge "$nth" ] && break
        kill -0 "$board" 2>/dev/null || return 0
        sleep 0.1
    done
    pause "$3"
    tell "$7"
    xdotool mousemove "$4" "$5" mousedown 1
    pause "$6"
    [ -z "${8:-}" ] || tell "$8"
    xdotool mouseup 1
}
touches() {
    case "$model" in
        4)  # keypad button 3 (the board gets key 0x52, then 0x40); the close area
            touch_after "radio fm 91.9 preset 2" 1 3 352 307 2 "touch keypad button 3" \
                "lift the finger from button 3"
            touch_after "volume 9" 1 2 765 35 0.2 "touch the close area" ;;
        6)  # the close area of the full power-off screen
            touch_after "flags 0x00 0x00 0x00" 1 2 765 287 0.2 "touch the close area" ;;
        8)  # the lower half brings the strip to the foot, the upper half back to the top
            touch_after "status 33" 1 3 400 360 0.2 "touch lower half"
            touch_after "flags 0x00 0x00 0x00" 1 3 400 120 0.2 "touch upper half" ;;
    esac
}
if [ "$headless" = 1 ] && [ "$own_scenario" = 1 ]; then
    if command -v xdotool >/dev/null; then
        touches &
        pids+=($!)
    else
        echo "demo: xdotool is missing, so the tour's touches are left out (./dev deps)"
    fi
fi

while running && kill -0 "$board" 2>/dev/null; do sleep 0.5; done
sleep 1
if [ "$model" = 8 ] && running; then
    post 1106 0 WM_TRIP_TEST   # the fixed test screen of model 8
    sleep 2
    post 1110 0 WM_TRIP_VERSION   # the version line over it
    sleep 2
fi

status=0
if running; then
    post 16 0 WM_CLOSE  # as the system closes the window
    for _ in $(seq 100); do running || break; sleep 0.05; done
fi
wait "$dashview" || status=$?
board_status=0
wait "$board" || board_status=$?
# The stampers end when the programs' output closes.
for pid in "${stampers[@]}"; do wait "$pid" 2>/dev/null || true; done
echo "demo: Dashview ended with status $status; the scenario ended with status $board_status"

if [ "$headless" = 1 ]; then
    # The screenshots end here, so that the captions are those of the pictures kept.
    kill "$capture" 2>/dev/null || true
    wait "$capture" 2>/dev/null || true
    mkdir -p "$out"
    rm -f "$out"/screen-*.png "$out"/contact-sheet.png "$out"/captions.txt
    convert=/usr/bin/convert
    [ -x "$convert" ] || convert=$(command -v convert-im6.q16 || command -v convert)
    count=0
    for frame in "$work"/frames/[0-9]*.xwd; do
        [ -e "$frame" ] || continue
        count=$((count + 1))
        "$convert" "xwd:$frame" "$out/screen-$(printf %03d "$count").png"
    done
    # Each screenshot captioned with its time and what caused it.
    labels=()
    if "$story" stamps present "$timeline" "$start" "$work/presents.txt" &&
        "$story" captions "$timeline" "$work/labels.txt" "$out/captions.txt"; then
        mapfile -t labels <"$work/labels.txt"
    fi
    if [ "$count" -gt 0 ] && command -v montage >/dev/null; then
        sheet=()
        for i in $(seq "$count"); do
            label='%t'
            [ "$i" -le "${#labels[@]}" ] && label=${labels[$((i - 1))]}
            sheet+=(-label "$label" "$out/screen-$(printf %03d "$i").png")
        done
        font=()
        face=/usr/share/fonts/truetype/nanum/NanumGothic.ttf  # Korean records in the captions
        [ -e "$face" ] && font=(-font "$face")
        montage "${font[@]}" -pointsize 13 "${sheet[@]}" -geometry 320x192+6+6 -tile 4x \
            -background '#202428' -fill white "$out/contact-sheet.png" 2>/dev/null || true
    fi
    echo "demo: $count screenshot(s) of the whole screen in $out (contact-sheet.png shows them all, captions.txt says what caused each)"
fi
mkdir -p "$out"
cp "$work"/dashview.log "$work"/board.log "$work"/pilo.log "$timeline" "$out/" 2>/dev/null || true
echo "demo: logs in $out (dashview.log, board.log, pilo.log, timeline.txt)"
trap - EXIT
cleanup
rm -rf "$work"
[ "$status" = 0 ]
