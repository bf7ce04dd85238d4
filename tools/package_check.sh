#!/usr/bin/env bash
# The Debian package on a fresh Debian 12 root: debootstrap (minbase) into a folder, install
# the package there with apt (which brings its dependencies), check the set-up it made (the
# user and its groups, the conffiles, a read-only program folder), start the installed Dashview
# as the package's user against tripsim on a pty and check that it links to the board and
# loads its model library, then purge the package and check that nothing of it is left. Needs
# root and debootstrap; takes a few minutes (the package is built first if build/ has none).
#
#   tools/package_check.sh [ROOT_FOLDER]      (after ./dev build; default build/debroot)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
target=${1:-$root/build/debroot}
[ "$(id -u)" = 0 ] || { echo "package_check: run as root" >&2; exit 1; }
command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap >/dev/null
compgen -G "$root/build/dashview_*.deb" >/dev/null || "$root/dev" package
deb=$(ls -t "$root"/build/dashview_*.deb | head -1)
if [ ! -x "$target/bin/bash" ]; then
    echo "package_check: debootstrap into $target"
    debootstrap --variant=minbase bookworm "$target" http://deb.debian.org/debian >"$target.log" 2>&1
fi
mounted=()
cleanup() { for m in "${mounted[@]}"; do umount "$m" 2>/dev/null || true; done; }
trap cleanup EXIT
for m in proc dev dev/pts; do
    if [ "$m" = proc ]; then mount -t proc proc "$target/proc"; else mount --bind "/$m" "$target/$m"; fi
    mounted=("$target/$m" "${mounted[@]}")
done
cp "$deb" "$target/tmp/dashview.deb"
cp "$root/build/bin/tripsim" "$target/tmp/tripsim" # the packaged one may be older than the build
chroot "$target" bash -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq /tmp/dashview.deb >/tmp/install.log 2>&1' ||
    { tail -20 "$target/tmp/install.log"; echo "package_check: the package did not install"; exit 1; }
echo "package_check: $(basename "$deb") installed; $(ls "$target/usr/lib/dashview" | tr '\n' ' ')"
# What the package set up: its user in the groups of the adapter and the sound card, the
# registry file mapping COM4: to the udev rule's name, a program folder only root may write.
chroot "$target" bash -c '
    set -e
    id -nG dashview | tr " " "\n" | grep -qx dialout
    id -nG dashview | tr " " "\n" | grep -qx audio
    grep -qx "\"COM4:\"=\"/dev/trip-board\"" /etc/dashview/registry.reg
    grep -qx /etc/default/dashview /var/lib/dpkg/info/dashview.conffiles
    [ "$(stat -c %U:%a /usr/lib/dashview)" = root:755 ]
    ! setpriv --reuid=dashview --regid=dashview --init-groups touch /usr/lib/dashview/TRIP.ini 2>/dev/null
' || { echo "package_check: the package's set-up is not as it should be" >&2; exit 1; }
cat >"$target/tmp/run.sh" <<'RUN'
set -u
rm -rf /tmp/run; mkdir -p /tmp/run/rt /tmp/run/state && cd /tmp/run
chown dashview /tmp/run/rt /tmp/run/state; chmod 700 /tmp/run/rt
printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Platform\\Serial]\n"COM4:"="/tmp/run/ttyTRIP"\n' >registry.reg
printf 'expect request within 30s\nclock 11:05\nflags 0x00 0x01 0x00\nsource fm\nvolume 12\nwait 2s\n' >board.tsim
/tmp/tripsim --pty /tmp/run/ttyTRIP --model 6 --script board.tsim --log board.log &
board=$!
for _ in $(seq 100); do [ -L /tmp/run/ttyTRIP ] && break; sleep 0.05; done
chmod 666 "$(readlink -f /tmp/run/ttyTRIP)"
setpriv --reuid=dashview --regid=dashview --init-groups env QT_QPA_PLATFORM=offscreen \
    DASHVIEW_MESSAGEBOX=log DASHVIEW_REGISTRY=/tmp/run/registry.reg XDG_RUNTIME_DIR=/tmp/run/rt \
    DASHVIEW_STATE_DIR=/tmp/run/state \
    /usr/lib/dashview/Dashview >dashview.log 2>&1 &
dashview=$!
trap 'kill $board $dashview 2>/dev/null' EXIT
wait $board; board_status=$?
kill -TERM $dashview; wait $dashview; dashview_status=$?
grep -q "ack A0 accepted" board.log && grep -q "dll_kite.dll Loading success" dashview.log &&
    [ $board_status = 0 ] && [ $dashview_status = 0 ] && exit 0
echo "board $board_status, Dashview $dashview_status"; cat dashview.log; tail board.log; exit 1
RUN
if chroot "$target" bash /tmp/run.sh; then
    echo "package_check: the installed Dashview linked to tripsim, loaded its model library and ended with status 0"
else
    echo "package_check: the installed Dashview did not run as it should" >&2
    exit 1
fi
# Purge: no file, folder or user of the package stays behind.
chroot "$target" bash -c 'mkdir -p /var/lib/dashview && echo x >/var/lib/dashview/Trip.dat &&
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq dashview >/tmp/purge.log 2>&1' ||
    { tail -20 "$target/tmp/purge.log"; echo "package_check: the package did not purge"; exit 1; }
left=""
for path in /var/lib/dashview /etc/dashview /etc/default/dashview /usr/lib/dashview \
    /usr/lib/systemd/system/bootpick.service /usr/lib/sysusers.d/dashview.conf \
    /etc/systemd/system/graphical.target.wants/bootpick.service; do
    [ -e "$target$path" ] || [ -L "$target$path" ] && left="$left $path"
done
chroot "$target" getent passwd dashview >/dev/null && left="$left user:dashview"
chroot "$target" getent group dashview >/dev/null && left="$left group:dashview"
[ -z "$left" ] || { echo "package_check: left after purge:$left" >&2; exit 1; }
echo "package_check: purged; no file, folder or user of the package is left"
