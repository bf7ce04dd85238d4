# Sourced by the benchmark scripts that run the real Dashview against tripsim, headless:
# a work folder of its own (removed at exit unless KEEP is set), copies of the program and
# its model libraries in $work/app, a private session bus ($bus) and a registry file that puts
# COM4: on $work/ttyTRIP, the pty tripsim makes there. Set bin (the build's bin folder) first.
#
#   source "$root/bench/head_unit.sh"
#   head_unit_start NAME            # NAME: the script's name in messages and its work folder

head_unit_start() { # NAME
    local name=$1 file
    for file in "$bin/Dashview" "$bin/tripsim"; do
        [ -x "$file" ] || { echo "$name: $file is missing (./dev build)" >&2; exit 1; }
    done
    work=$(mktemp -d "/tmp/dashview-$name-XXXXXX")
    pids=()
    trap head_unit_cleanup EXIT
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
}

head_unit_cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    [ -n "${KEEP:-}" ] || rm -rf "$work"
}

# Until tripsim has made its pty (at most 2 s).
wait_for_board_line() {
    for _ in $(seq 200); do [ -L "$work/ttyTRIP" ] && break; sleep 0.01; done
}

# Dashview from $work/app in the background, headless on the private bus, its output in LOG;
# VAR=value arguments are added to its environment. Its process id is left in $dashview.
start_dashview() { # LOG [VAR=value...]
    local log=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u DASHVIEW_TIME_SCALE \
        QT_QPA_PLATFORM=offscreen DASHVIEW_MESSAGEBOX=log DBUS_SESSION_BUS_ADDRESS="$bus" \
        DASHVIEW_REGISTRY="$work/registry.reg" XDG_RUNTIME_DIR="$work" "$@" \
        "$work/app/Dashview" >"$log" 2>&1 &
    dashview=$!
}

# WM_CLOSE (16) posted to Dashview's main window over the bus; it ends as a user's close does.
close_dashview() {
    dbus-send --bus="$bus" --type=method_call --dest=org.dashview.Window.TRIP \
        /org/dashview/Window org.dashview.Window1.Post string: uint32:16 uint32:0 int32:0
}
