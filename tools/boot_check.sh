#!/usr/bin/env bash
# The Debian package on a booted Debian 12: a real systemd as PID 1 in a container
# (systemd-nspawn --boot) over a debootstrapped root with dbus, Xvfb and xauth. The package is
# installed there with apt, Xvfb (with a cookie the dashview user reads through XAUTHORITY in
# /etc/default/dashview) and tripsim on a pty named /dev/trip-board run as units, and then:
#   1. 30 s after boot Dashview runs, linked to the board, and Bootpick has ended;
#   2. kill -SEGV of Dashview: a new Dashview is linked within 10 s;
#   3. kill -STOP of Dashview: the watchdog restarts it within WatchdogSec + 5 s;
#   4. Trip.dat = 255: nothing restarts, the journal holds no start-limit failure;
#   5. no Trip.dat: the selection dialog is still up after 300 s (--dialog-seconds N);
#   6. apt-get purge dashview leaves no file, folder or user behind.
# --display weston puts weston's headless backend with XWayland in the place of Xvfb, run as a
# kiosk session of the user dashview. Needs root, debootstrap and systemd-nspawn; the root is
# cached in build/boot/cache.
#
#   tools/boot_check.sh [--deb FILE] [--dialog-seconds N] [--display xvfb|weston] [--keep]
set -euo pipefail
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$src/build/boot
cache=$work/cache
deb=
dialog_seconds=300
display=xvfb
keep=no
while [ $# -gt 0 ]; do
    case $1 in
        --deb) deb=$(realpath "$2"); shift 2 ;;
        --dialog-seconds) dialog_seconds=$2; shift 2 ;;
        --display) display=$2; shift 2 ;;
        --keep) keep=yes; shift ;;
        *) echo "usage: tools/boot_check.sh [--deb FILE] [--dialog-seconds N] [--display xvfb|weston] [--keep]" >&2; exit 2 ;;
    esac
done
case $display in
    xvfb) root_packages=(systemd systemd-sysv dbus xvfb xauth x11-utils procps) ;;
    weston) root_packages=(systemd systemd-sysv dbus weston xwayland x11-utils procps) ;;
    *) echo "boot_check: --display is xvfb or weston" >&2; exit 2 ;;
esac
sysroot=$work/root-$display
logs=$work/$display  # this run's logs and file lists
[ "$(id -u)" = 0 ] || { echo "boot_check: run as root" >&2; exit 1; }
for tool in debootstrap systemd-nspawn nsenter; do
    command -v "$tool" >/dev/null || { echo "boot_check: $tool is missing (./dev deps)" >&2; exit 1; }
done
if [ -z "$deb" ]; then
    deb=$(ls -t "$src"/build/dashview_*.deb 2>/dev/null | head -1 || true)
    [ -n "$deb" ] || { echo "boot_check: no build/dashview_*.deb; ./dev package first" >&2; exit 1; }
fi
started=$(date +%s)
mkdir -p "$work" "$logs"

# ---- the container ---------------------------------------------------------------------------
machine=dashview-boot-$$
nspawn_pid=
leader=
boot_count=0
booted_at=0

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Polls a command until it succeeds or SECONDS pass (from now, or from the epoch ms in $2).
wait_until() { # seconds, start_ms (or ""), command...
    local limit=$1 from=${2:-$(now_ms)}; shift 2
    local deadline=$(( from + limit * 1000 ))
    while :; do
        "$@" && return 0
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

# A command in the booted root, in all of its namespaces, with a clean environment.
in_root() {
    nsenter --target "$leader" --all \
        env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"
}

# The container's PID 1, once nspawn has started it.
find_leader() {
    local pid
    for pid in $(cat /proc/"$nspawn_pid"/task/*/children 2>/dev/null); do
        if [ "$(cat /proc/"$pid"/comm 2>/dev/null)" = systemd ]; then leader=$pid; return 0; fi
    done
    return 1
}

# A control group of this run's own in each hierarchy the container's systemd uses. nspawn
# splits the group it starts in into "supervisor" and "payload" (the container); two runs
# started from one group would share one tree, and each one's systemd would kill and count the
# other's units.
cgroups=()
own_cgroups() {
    local controllers path fs
    while IFS=: read -r _ controllers path; do
        case $controllers in
            "") fs=$(findmnt -n -t cgroup2 -o TARGET | head -1) ;;
            name=systemd) fs=/sys/fs/cgroup/systemd ;;
            *) continue ;;
        esac
        [ -n "$fs" ] && [ -d "$fs" ] || continue
        mkdir -p "$fs${path%/}/$machine"
        cgroups+=("$fs${path%/}/$machine")
    done </proc/self/cgroup
}
join_own_cgroups() {
    local group
    for group in "${cgroups[@]}"; do echo "$BASHPID" >"$group/cgroup.procs"; done
}
remove_own_cgroups() {
    local group
    for group in "${cgroups[@]}"; do
        find "$group" -depth -type d -exec rmdir {} + 2>/dev/null || true
    done
}

boot() {
    boot_count=$((boot_count + 1))
    local console=$logs/console-$boot_count.log state
    booted_at=$(now_ms)
    # No systemd runs this machine, so there is no host bus to register with or to make a
    # scope on; the container's systemd gets the unified cgroup hierarchy of its own. A network
    # of its own: X servers' abstract sockets are per network, and the host may have a :0.
    (
        join_own_cgroups
        SYSTEMD_NSPAWN_UNIFIED_HIERARCHY=1 exec systemd-nspawn --quiet --boot --register=no \
            --keep-unit --private-network --machine="$machine" --directory="$sysroot" \
            --console=read-only
    ) >"$console" 2>&1 </dev/null &
    nspawn_pid=$!
    wait_until 60 "" find_leader || { cat "$console"; echo "boot_check: systemd did not start" >&2; exit 1; }
    # Not is-system-running --wait: while the selection dialog waits for the driver, the unit's
    # start job is still running and the system stays "starting".
    wait_until 60 "" eval 'in_root systemctl is-active --quiet graphical.target 2>/dev/null' ||
        echo "   graphical.target not reached within 60 s"
    echo "   boot $boot_count: systemd is PID 1 of the container (host pid $leader); graphical.target reached after $(( $(now_ms) - booted_at )) ms"
    in_root systemctl --failed --no-legend --no-pager | sed 's/^/     failed: /' || true
}

shutdown_root() {
    [ -n "$nspawn_pid" ] || return 0
    if kill -0 "$nspawn_pid" 2>/dev/null; then
        # SIGTERM makes nspawn halt the container's systemd in order.
        kill -TERM "$nspawn_pid" 2>/dev/null || true
        wait_until 90 "" eval '! kill -0 '"$nspawn_pid"' 2>/dev/null' ||
            { echo "boot_check: the container did not halt; killed" >&2; kill -KILL "$nspawn_pid" 2>/dev/null || true; }
    fi
    wait "$nspawn_pid" 2>/dev/null || true
    nspawn_pid=
    leader=
    # What nspawn leaves in the host's /run when /run is not a tmpfs.
    rmdir "/run/systemd/nspawn/propagate/$machine" 2>/dev/null || true
}

cleanup() {
    shutdown_root
    remove_own_cgroups
    # What nspawn made in the host's /run (when no other container still uses it).
    rmdir /run/systemd/nspawn/propagate /run/systemd/nspawn/locks /run/systemd/nspawn 2>/dev/null || true
    if [ "$keep" = no ]; then rm -rf "$sysroot"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM
own_cgroups

# A command in the cached root without booting it (nspawn sets up /proc and /dev and undoes it).
in_cache() {
    local status=0
    (
        join_own_cgroups
        exec systemd-nspawn --quiet --register=no --keep-unit --pipe --machine="$machine-cache" \
            --directory="$cache" --bind-ro="$deb:/tmp/dashview.deb" \
            env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"
    ) 2> >(grep -v 'Attempted to remove disk file system' >&2) || status=$?
    rmdir "/run/systemd/nspawn/propagate/$machine-cache" 2>/dev/null || true
    return $status
}

# ---- the root --------------------------------------------------------------------------------
if [ ! -e "$cache/.complete" ]; then
    echo "== debootstrap of Debian 12 into $cache (once; reused afterwards)"
    rm -rf "$cache"
    debootstrap --variant=minbase --include="$(IFS=,; echo "${root_packages[*]}")" \
        bookworm "$cache" http://deb.debian.org/debian >"$work/debootstrap.log" 2>&1 ||
        { tail -20 "$work/debootstrap.log"; echo "boot_check: debootstrap failed" >&2; exit 1; }
    cat >"$cache/etc/apt/sources.list" <<'EOF'
deb http://deb.debian.org/debian bookworm main
deb http://deb.debian.org/debian bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
    in_cache apt-get -qq update
    touch "$cache/.complete"
fi
# What the root's own units run (another --display may need more than the first run).
installed=$(in_cache dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${root_packages[@]}" 2>/dev/null || true)
missing=
for pkg in "${root_packages[@]}"; do
    grep -qx "$pkg installed" <<<"$installed" || missing="$missing $pkg"
done
if [ -n "${missing// /}" ]; then
    echo "== into the cache: $(echo $missing)"
    in_cache apt-get install -y -qq $missing >"$work/root-packages.log" 2>&1 ||
        { tail -20 "$work/root-packages.log"; echo "boot_check: $missing did not install" >&2; exit 1; }
fi
# The package's dependencies go into the cache, so that the install in the booted root adds
# the package alone and the purge can be compared with the root before it.
needed=$(in_cache apt-get install -s /tmp/dashview.deb | sed -n 's/^Inst \([^ ]*\) .*/\1/p' | grep -vx dashview || true)
if [ -n "$needed" ]; then
    echo "== the package's dependencies into the cache: $(echo $needed)"
    in_cache apt-get install -y -qq $needed >"$work/dependencies.log" 2>&1 ||
        { tail -20 "$work/dependencies.log"; echo "boot_check: the dependencies did not install" >&2; exit 1; }
fi

echo "== a fresh copy of the root: $sysroot"
rm -rf "$sysroot"
cp -a --reflink=auto "$cache" "$sysroot"
rm -f "$sysroot/.complete"
rm -rf "$sysroot"/var/log/journal/*
# A machine of its own: a new id, so the journal of this run is its own.
systemd-id128 new >"$sysroot/etc/machine-id"
cp "$deb" "$sysroot/var/tmp/dashview.deb"
# The tripsim of the package once it ships one, else the build's.
tripsim=/usr/bin/tripsim
contents=$(dpkg-deb -c "$deb")
if ! grep -q ' \./usr/bin/tripsim$' <<<"$contents"; then
    tripsim=/usr/local/bin/tripsim
    install -m 0755 "$src/build/bin/tripsim" "$sysroot$tripsim"
    echo "   the package has no tripsim; the build's is $tripsim in the root"
fi
install -d "$sysroot/usr/local/lib/boot-check"
install -m 0755 "$src"/tools/boot_root/{x-cookie,wait-path,serial-device} "$sysroot/usr/local/lib/boot-check/"
install -m 0644 "$src/tools/boot_root/$display.service" "$sysroot/etc/systemd/system/"
sed "s|@TRIPSIM@|$tripsim|" "$src/tools/boot_root/tripsim.service" >"$sysroot/etc/systemd/system/tripsim.service"
install -d "$sysroot/etc/systemd/system/graphical.target.wants" "$sysroot/etc/systemd/system/multi-user.target.wants"
ln -sf "/etc/systemd/system/$display.service" "$sysroot/etc/systemd/system/graphical.target.wants/$display.service"
ln -sf /etc/systemd/system/tripsim.service "$sysroot/etc/systemd/system/multi-user.target.wants/tripsim.service"

# Every file and folder of the root but the kernel's, the volatile ones and the logs.
list_files() {
    in_root find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /run -o -path /tmp \
        -o -path /var/tmp -o -path /var/log/journal -o -path /var/cache/apt -o -path /var/lib/apt/lists \) \
        -prune -o -print | LC_ALL=C sort
}

passes=0
fails=0
result() { # PASS|FAIL, text
    echo "$1: $2"
    if [ "$1" = PASS ]; then passes=$((passes + 1)); else fails=$((fails + 1)); fi
}
indent() { sed 's/^/    | /'; }
unit=bootpick.service
prop() { in_root systemctl show -P "$1" "$unit"; }
journal_cursor() { in_root journalctl -n0 --show-cursor | sed -n 's/^-- cursor: //p'; }
since() { # cursor or "boot", journalctl arguments...
    local from=(--after-cursor="$1")
    [ "$1" != boot ] || from=(--boot)
    shift
    in_root journalctl --no-pager -o short-monotonic "${from[@]}" "$@"
}

echo "== boot 1: install the package with apt and set the head unit up"
boot
list_files >"$logs/files-before.txt"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y /var/tmp/dashview.deb >"$logs/install.log" 2>&1 ||
    { tail -30 "$logs/install.log"; echo "boot_check: apt-get install of the package failed" >&2; exit 1; }
rm -f "$sysroot/var/tmp/dashview.deb"
grep -E '^(Unpacking|Setting up) ' "$logs/install.log" | indent
echo "   enabled by the package: $(in_root systemctl is-enabled "$unit" 2>&1 || true)"
in_root systemctl enable "$unit" 2>&1 | indent
# The X access path: the cookie file named in the package's settings file (Xvfb); the kiosk
# session of the user dashview needs none (weston).
settings=/etc/default/dashview
if [ "$display" = weston ]; then
    :
elif [ -f "$sysroot$settings" ]; then
    sed -i 's|^#\?XAUTHORITY=.*|XAUTHORITY=/run/xvfb/Xauthority|' "$sysroot$settings"
    grep -q '^XAUTHORITY=' "$sysroot$settings" || echo 'XAUTHORITY=/run/xvfb/Xauthority' >>"$sysroot$settings"
else
    echo "   the package has no $settings; written here"
    echo 'XAUTHORITY=/run/xvfb/Xauthority' >"$sysroot$settings"
fi
status_on_bus=no
[ ! -e "$sysroot/usr/share/dbus-1/interfaces/org.dashview.Status1.xml" ] || status_on_bus=yes
# Where the programs keep Trip.dat: the unit's state folder, or beside them.
state_dir=$(prop StateDirectory)
if [ -n "$state_dir" ]; then state_dir=/var/lib/${state_dir%% *}; else state_dir=/usr/lib/dashview; fi
in_root systemctl stop "$unit"
set_trip_dat() { # byte value, or "none"
    if [ "$1" = none ]; then
        in_root rm -f "$state_dir/Trip.dat"
    else
        in_root sh -c "mkdir -p '$state_dir' && printf '\\$(printf %03o "$1")' >'$state_dir/Trip.dat' &&
            chown -R dashview:dashview '$state_dir'"
    fi
}
# Model 6, the model tripsim's board reports.
set_trip_dat 6
echo "   Trip.dat in $state_dir: $(in_root od -An -tu1 "$state_dir/Trip.dat")"
shutdown_root

# ---- the checks ------------------------------------------------------------------------------
# From here on a check that fails is a FAIL line, and the run goes on to the next step.
set +e
dashview_pid() { # the unit's main process when it is Dashview
    local pid
    pid=$(prop MainPID)
    [ "$pid" != 0 ] && [ "$(in_root cat /proc/"$pid"/comm 2>/dev/null)" = Dashview ] && echo "$pid"
}
# Linked since the cursor: the board's log has Dashview's acknowledgement of its identity, and
# Dashview loaded the model's library, with the unit active (ready) and Dashview its main process.
linked_since() { # cursor, old pid or ""
    local pid
    pid=$(dashview_pid) || return 1
    [ "$pid" != "$2" ] || return 1
    [ "$(prop ActiveState)" = active ] || return 1
    since "$1" -u tripsim.service | grep -q 'ack A0 accepted' || return 1
    since "$1" -u "$unit" | grep -q 'Loading success' || return 1
    # Where Dashview publishes its link on the bus, it says so there too, from that process.
    if [ "$status_on_bus" = yes ]; then
        [ "$(bus_status)" = "b true;y 6" ] || return 1
        in_root busctl --system status org.dashview.Window.TRIP 2>/dev/null | grep -qx "PID=$pid" || return 1
    fi
    new_pid=$pid
}
bus_status() {
    in_root busctl --system get-property org.dashview.Window.TRIP /org/dashview/Window \
        org.dashview.Status1 LinkUp Model 2>/dev/null | paste -sd ';'
}
no_bootpick() { ! in_root pgrep -x Bootpick >/dev/null; }
evidence() { # cursor
    if [ "$status_on_bus" = yes ]; then
        echo "    busctl --system get-property org.dashview.Window.TRIP /org/dashview/Window org.dashview.Status1 LinkUp Model: $(bus_status)"
    fi
    in_root systemctl status --no-pager --lines=0 "$unit" 2>&1 | indent || true
    echo "    journalctl -u $unit:"
    since "$1" -u "$unit" | tail -n 25 | indent
    echo "    journalctl -u tripsim.service:"
    since "$1" -u tripsim.service | grep -E 'status request|identity|ack A0' | tail -n 6 | indent
}

echo "== boot 2: Dashview from Trip.dat = 6"
boot
# The X access the unit relies on: refused without the cookie, granted with it.
x_as() { # user, environment... : xdpyinfo on :0 as that user
    local user=$1; shift
    in_root setpriv --reuid="$user" --regid="$user" --init-groups env DISPLAY=:0 "$@" xdpyinfo >/dev/null 2>&1
}
if [ "$display" = weston ]; then
    if x_as dashview && ! x_as nobody; then
        result PASS "X access: XWayland of the kiosk session lets the user dashview in and refuses another user"
    else
        result FAIL "X access: XWayland does not let dashview alone in"
    fi
elif ! x_as dashview XAUTHORITY=/nonexistent && x_as dashview XAUTHORITY=/run/xvfb/Xauthority; then
    result PASS "X access: the dashview user reaches :0 with the cookie of XAUTHORITY ($settings) and not without it"
else
    result FAIL "X access: the dashview user is not let in by the cookie alone"
fi

new_pid=
if wait_until 30 "$booted_at" eval 'linked_since boot "" && no_bootpick'; then
    result PASS "1. $(( $(now_ms) - booted_at )) ms after boot Dashview (pid $new_pid) is the unit's main process, linked to the board; Bootpick has ended"
else
    result FAIL "1. 30 s after boot: Dashview linked and Bootpick ended did not both hold (main pid $(prop MainPID), state $(prop ActiveState)/$(prop SubState), Bootpick $(in_root pgrep -x Bootpick || echo ended))"
fi
echo "    $(in_root ps -o pid=,user=,comm= -C Bootpick,Dashview,tripsim,Xvfb,weston,Xwayland | tr -s ' ' | paste -sd ';')"
echo "    the main process's control group: $(in_root sed -n 's/^0:://p' /proc/"$(prop MainPID)"/cgroup 2>/dev/null || echo none)"
evidence boot

echo "== step 2: kill -SEGV of Dashview"
old=$(dashview_pid || true)
if [ -n "$old" ]; then
    cursor=$(journal_cursor)
    in_root kill -SEGV "$old"
    t0=$(now_ms)
    if wait_until 10 "$t0" linked_since "$cursor" "$old"; then
        result PASS "2. after kill -SEGV of $old a new Dashview (pid $new_pid) is linked $(( $(now_ms) - t0 )) ms later"
    else
        result FAIL "2. no new linked Dashview within 10 s of kill -SEGV of $old (main pid $(prop MainPID), $(prop ActiveState)/$(prop SubState))"
    fi
    evidence "$cursor"
else
    result FAIL "2. no Dashview to kill (main pid $(prop MainPID))"
fi

echo "== step 3: kill -STOP of Dashview"
watchdog_us=$(in_root busctl get-property org.freedesktop.systemd1 /org/freedesktop/systemd1/unit/bootpick_2eservice \
    org.freedesktop.systemd1.Service WatchdogUSec | awk '{print $2}')
watchdog_s=$(( watchdog_us / 1000000 ))
old=$(dashview_pid || true)
if [ -n "$old" ] && [ "$watchdog_s" -gt 0 ]; then
    # First a Dashview that answers: it outlives WatchdogSec + 5 s.
    restarts=$(prop NRestarts)
    alive() { [ "$(dashview_pid)" = "$old" ] && [ "$(prop NRestarts)" = "$restarts" ]; }
    t0=$(now_ms)
    while alive && [ $(( $(now_ms) - t0 )) -lt $(( (watchdog_s + 5) * 1000 )) ]; do sleep 0.5; done
    if alive; then
        result PASS "3a. a running Dashview (pid $old) keeps the watchdog of ${watchdog_s} s content for $(( (watchdog_s + 5) )) s"
    else
        result FAIL "3a. the running Dashview $old was restarted without a fault (main pid $(prop MainPID))"
        old=$(dashview_pid || true)
    fi
    cursor=$(journal_cursor)
    in_root kill -STOP "$old"
    t0=$(now_ms)
    if wait_until $(( watchdog_s + 5 )) "$t0" linked_since "$cursor" "$old"; then
        result PASS "3. after kill -STOP of $old the watchdog restarted it: a new Dashview (pid $new_pid) is linked $(( $(now_ms) - t0 )) ms later (limit $(( watchdog_s + 5 )) s)"
    else
        result FAIL "3. no new linked Dashview within WatchdogSec + 5 = $(( watchdog_s + 5 )) s of kill -STOP of $old (main pid $(prop MainPID), $(prop ActiveState)/$(prop SubState))"
    fi
    evidence "$cursor"
    echo "    the watchdog in the journal:"
    since "$cursor" -u "$unit" | grep -iE 'watchdog|SIGABRT|ABRT' | head -n 6 | indent
    in_root kill -CONT "$old" 2>/dev/null || true
else
    result FAIL "3. no Dashview (main pid $(prop MainPID)) or no watchdog (WatchdogUSec $watchdog_us)"
fi

echo "== boot 3: Trip.dat = 255"
set_trip_dat 255
shutdown_root
boot
ended_clean() {
    [ "$(prop ActiveState)" = inactive ] && [ "$(prop Result)" = success ] &&
        since boot -u "$unit" | grep -q 'File Path='
}
if wait_until 30 "$booted_at" ended_clean; then
    t_end=$(now_ms)
    invocation=$(prop InvocationID)
    # A restart loop shows within a few RestartSec: watch three times RestartSec and then some.
    hold=$(( 3 * $(in_root busctl get-property org.freedesktop.systemd1 /org/freedesktop/systemd1/unit/bootpick_2eservice \
        org.freedesktop.systemd1.Service RestartUSec | awk '{print $2}') / 1000000 + 10 ))
    quiet() { [ "$(prop NRestarts)" = 0 ] && [ "$(prop InvocationID)" = "$invocation" ] && [ "$(prop ActiveState)" = inactive ]; }
    while quiet && [ $(( $(now_ms) - t_end )) -lt $(( hold * 1000 )) ]; do sleep 0.5; done
    limit_lines=$(in_root journalctl --no-pager -b | grep -ciE 'start-limit|repeated too quickly' || true)
    if quiet && [ "$limit_lines" = 0 ] && ! in_root pgrep -x Dashview >/dev/null; then
        result PASS "4. Bootpick ended cleanly (result $(prop Result), status $(prop ExecMainStatus)) and nothing started again in ${hold} s; no start-limit line in the journal; Trip.dat still $(in_root od -An -tu1 "$state_dir/Trip.dat" | tr -d ' ')"
    else
        result FAIL "4. restarts $(prop NRestarts), state $(prop ActiveState), $limit_lines start-limit lines, Dashview $(in_root pgrep -x Dashview || echo none)"
    fi
else
    result FAIL "4. the unit did not end cleanly within 30 s of boot: $(prop ActiveState)/$(prop SubState), result $(prop Result), restarts $(prop NRestarts)"
fi
evidence boot

echo "== boot 4: no Trip.dat"
set_trip_dat none
shutdown_root
boot
xwin() { # an X client on :0, let in as Dashview's programs are
    if [ "$display" = weston ]; then
        in_root setpriv --reuid=dashview --regid=dashview --init-groups env DISPLAY=:0 "$@"
    else
        in_root env DISPLAY=:0 XAUTHORITY=/run/xvfb/Xauthority "$@"
    fi
}
dialog_up() { # the BOOTPICK window mapped on :0 and Bootpick the unit's main process
    xwin xwininfo -name BOOTPICK 2>/dev/null | grep -q 'Map State: IsViewable' || return 1
    bootpick_pid=$(prop MainPID)
    [ "$(in_root cat /proc/"$bootpick_pid"/comm 2>/dev/null)" = Bootpick ]
}
bootpick_pid=
if wait_until 30 "$booted_at" dialog_up; then
    first=$bootpick_pid
    echo "    the dialog is up $(( $(now_ms) - booted_at )) ms after boot (Bootpick pid $first); holding for $dialog_seconds s"
    t0=$(now_ms)
    while dialog_up && [ "$bootpick_pid" = "$first" ] && [ $(( $(now_ms) - t0 )) -lt $(( dialog_seconds * 1000 )) ]; do
        sleep 2
    done
    held=$(( ($(now_ms) - t0) / 1000 ))
    if dialog_up && [ "$bootpick_pid" = "$first" ] && [ "$(prop NRestarts)" = 0 ]; then
        result PASS "5. the selection dialog (window BOOTPICK, Bootpick pid $first) is still up after $held s; unit $(prop ActiveState)/$(prop SubState), no restart"
    else
        result FAIL "5. the dialog went after $held s: Bootpick pid $(prop MainPID), $(prop ActiveState)/$(prop SubState), restarts $(prop NRestarts)"
    fi
    xwin xwininfo -name BOOTPICK | grep -E 'Window id|Absolute|Width|Height|Map State' | indent
    echo "    bus name: $(in_root busctl --system list --no-legend 2>/dev/null | awk '$1 == "org.dashview.Window.BOOTPICK" {print $1, "pid", $2, $3}')"
else
    result FAIL "5. no BOOTPICK window within 30 s of boot ($(prop ActiveState)/$(prop SubState), main pid $(prop MainPID))"
fi
evidence boot

echo "== step 6: apt-get purge dashview"
uid=$(in_root id -u dashview 2>/dev/null || echo none)
if [ "$display" = weston ]; then
    # The kiosk session runs as dashview and is not the package's: it ends first, as it would
    # when the head unit's display is taken out.
    in_root systemctl stop weston.service
    echo "    weston.service (the kiosk session of dashview) stopped before the purge"
fi
in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y dashview >"$logs/purge.log" 2>&1 ||
    { tail -20 "$logs/purge.log" | indent; result FAIL "6. apt-get purge dashview failed"; }
grep -E '^(Removing|Purging) ' "$logs/purge.log" | indent || true
gone() { [ "$uid" = none ] || ! in_root pgrep -U "$uid" >/dev/null; }
wait_until 30 "" gone || true
list_files >"$logs/files-after.txt"
added=$(comm -13 "$logs/files-before.txt" "$logs/files-after.txt")
removed=$(comm -23 "$logs/files-before.txt" "$logs/files-after.txt")
user=$(in_root getent passwd dashview || true)
group=$(in_root getent group dashview || true)
if [ -z "$added$removed$user$group" ] && gone; then
    result PASS "6. after the purge the root has the same $(wc -l <"$logs/files-before.txt") files and folders as before the install; no user or group dashview, no process of uid $uid"
else
    result FAIL "6. after the purge: $(echo "$added" | grep -c . || true) paths more, $(echo "$removed" | grep -c . || true) fewer; user '${user}', group '${group}'"
    { echo "$added" | grep . | sed 's/^/+ /'; echo "$removed" | grep . | sed 's/^/- /'; } | head -40 | indent || true
fi

shutdown_root
echo "boot check: $passes passed, $fails failed in $(( $(date +%s) - started )) s"
[ "$fails" = 0 ]
