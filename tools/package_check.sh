#!/usr/bin/env bash
# The Debian package on a fresh Debian 12 root: debootstrap (minbase) into a folder, install
# the package there with apt (which brings its dependencies), then start the installed Dashview
# as the package's user against tripsim on a pty and check that it links to the board and
# loads its model library. Needs root and debootstrap; takes a minute or two.
#
#   tools/package_check.sh [ROOT_FOLDER]      (after ./dev build; default build/debroot)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
target=${1:-$root/build/debroot}
[ "$(id -u)" = 0 ] || { echo "package_check: run as root" >&2; exit 1; }
command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap >/dev/null
(cd "$root/build" && cpack >/dev/null)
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
cp "$root/build/bin/tripsim" "$target/tmp/tripsim"
chroot "$target" bash -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq /tmp/dashview.deb >/tmp/install.log 2>&1' ||
    { tail -20 "$target/tmp/install.log"; echo "package_check: the package did not install"; exit 1; }
echo "package_check: $(basename "$deb") installed; $(ls "$target/usr/lib/dashview" | tr '\n' ' ')"
cat >"$target/tmp/run.sh" <<'RUN'
set -u
rm -rf /tmp/run; mkdir -p /tmp/run/rt && cd /tmp/run
chown dashview /tmp/run/rt; chmod 700 /tmp/run/rt
printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Platform\\Serial]\n"COM4:"="/tmp/run/ttyTRIP"\n' >registry.reg
printf 'expect request within 30s\nclock 11:05\nflags 0x00 0x01 0x00\nsource fm\nvolume 12\nwait 2s\n' >board.tsim
/tmp/tripsim --pty /tmp/run/ttyTRIP --model 6 --script board.tsim --log board.log &
board=$!
for _ in $(seq 100); do [ -L /tmp/run/ttyTRIP ] && break; sleep 0.05; done
chmod 666 "$(readlink -f /tmp/run/ttyTRIP)"
setpriv --reuid=dashview --regid=dashview --init-groups env QT_QPA_PLATFORM=offscreen \
    DASHVIEW_MESSAGEBOX=log DASHVIEW_REGISTRY=/tmp/run/registry.reg XDG_RUNTIME_DIR=/tmp/run/rt \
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
