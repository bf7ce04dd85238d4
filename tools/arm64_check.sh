#!/usr/bin/env bash
# Dashview for arm64, cross-built and run under emulation, without touching the machine's own
# packages: an amd64 Debian 12 root of its own (debootstrap, kept in build/arm64-root and
# reused) with the arm64 architecture added, the cross compiler, the arm64 build dependencies
# and the amd64 host tools (moc, rcc); the tree cross-built there with CMake (the build-time
# generators and the tests run under qemu-aarch64-static, CMake's emulator); then the unit
# tests that need no X server, run under qemu, and the arm64 Dashview against tripsim on a pty
# (offscreen): linked to the board, its model library loaded, a record acknowledged, a clean
# stop. Each stage says how long it took. Needs root, debootstrap and qemu-user-static; slow
# (see README).
#
#   tools/arm64_check.sh [ROOT_FOLDER]      (default build/arm64-root)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
target=${1:-$root/build/arm64-root}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$(id -u)" -eq 0 ] || { echo "arm64_check: needs root (debootstrap, chroot)" >&2; exit 1; }
for tool in debootstrap qemu-aarch64-static; do
    command -v "$tool" >/dev/null || { echo "arm64_check: $tool is missing (apt-get install debootstrap qemu-user-static)" >&2; exit 1; }
done

stage_started=0
stage() { stage_started=$(date +%s); echo "== arm64: $*"; }
stage_done() { echo "   ($(( $(date +%s) - stage_started )) s)"; }

# What the root has: amd64 tools, arm64 libraries. Changing this list provisions it again.
host_packages=(crossbuild-essential-arm64 debhelper dpkg-dev cmake ninja-build pkg-config libc-bin
    qt6-base-dev qt6-base-dev-tools qemu-user-static fonts-wine fonts-dejavu-core fonts-nanum
    fonts-material-design-icons-iconfont fonts-roboto-unhinted)
arm64_packages=(qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev libasound2-dev libxcb1-dev
    libsystemd-dev libgtest-dev libgmock-dev libbenchmark-dev)
wanted="${host_packages[*]} ${arm64_packages[*]/%/:arm64}"

mounted=()
cleanup() { for m in "${mounted[@]}"; do umount "$m" 2>/dev/null || true; done; }
trap cleanup EXIT

if [ ! -x "$target/bin/bash" ]; then
    stage "debootstrap (amd64, minbase) into $target"
    mkdir -p "$(dirname "$target")"
    debootstrap --variant=minbase bookworm "$target" http://deb.debian.org/debian >"$target.log" 2>&1 ||
        { tail -20 "$target.log"; echo "arm64_check: debootstrap failed" >&2; exit 1; }
    stage_done
fi
for m in proc dev dev/pts; do
    if [ "$m" = proc ]; then mount -t proc proc "$target/proc"; else mount --bind "/$m" "$target/$m"; fi
    mounted=("$target/$m" "${mounted[@]}")
done
in_root() { chroot "$target" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

if [ "$(cat "$target/.dashview-packages" 2>/dev/null)" != "$wanted" ]; then
    stage "the arm64 architecture, the cross compiler and the arm64 build dependencies"
    in_root dpkg --add-architecture arm64
    in_root bash -c "apt-get -o DPkg::Lock::Timeout=600 update -qq &&
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends $wanted" >"$target.apt.log" 2>&1 ||
        { tail -30 "$target.apt.log"; echo "arm64_check: the packages did not install" >&2; exit 1; }
    echo "$wanted" >"$target/.dashview-packages"
    stage_done
fi

# The tree as it is now (tracked files and new ones not ignored), over the copy of the last
# run, so that ninja rebuilds only what changed.
stage "cross build (CMake, arm64, RelWithDebInfo, tests on)"
mkdir -p "$target/src"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -C "$target/src" -xf -
# The generators run under the emulator while building; the pictures' one needs no display.
in_root env QT_QPA_PLATFORM=offscreen bash -c "
    cmake -S /src -B /src/build-arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=/src/cmake/aarch64-linux-gnu.cmake \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/src/build-arm64.configure.log 2>&1 ||
        { tail -30 /src/build-arm64.configure.log; exit 1; }
    cmake --build /src/build-arm64 -j $jobs >/src/build-arm64.log 2>&1 ||
        { grep -B2 -A12 -m3 'error\|FAILED' /src/build-arm64.log | head -60; exit 1; }" ||
    { echo "arm64_check: the cross build failed (logs: $target/src/build-arm64*.log)" >&2; exit 1; }
file "$target/src/build-arm64/bin/Dashview" | sed "s|$target||"
stage_done

# The tests that need no X server: framing and CRC, the receive machine and ring, the decoding
# of every record, the settings and registry files, the serial line on a pty, the screens drawn
# offscreen, tripsim's parts, and every kept fuzz input replayed. A byte-order or
# char-signedness fault (char is unsigned on arm64) shows here. CMake runs each under the
# emulator; a program that a test starts itself (tripsim_board_test starts tripsim) would need
# the kernel to run arm64 programs (binfmt_misc), which is the whole machine's setting and is
# left alone, so those tests stay out.
unit_tests='^(link_framing|link_no_allocation|link_serial|link_read_failure|state|state_text_allocation|state_settings|state_link|korean_text|drawing|font_faces|platform_core|platform_registry|platform_serial|platform_storage|screens_select|screens_climate|shell_rules|shell_port_config|tripsim_script|tripsim_frame_decode|tripsim_loader|update_payload|display_primitives|display_strip_trace|display_records_to_screen)_test$|^fuzz_.*_corpus$'
stage "the unit tests under qemu-aarch64"
in_root env QT_QPA_PLATFORM=offscreen DASHVIEW_MESSAGEBOX=log XDG_RUNTIME_DIR=/tmp \
    ctest --test-dir /src/build-arm64 -R "$unit_tests" -j "$jobs" --timeout 900 \
    --output-on-failure >"$target/src/ctest-arm64.log" 2>&1 || true
grep -E '^ *[0-9]+/[0-9]+ Test|tests passed|tests failed' "$target/src/ctest-arm64.log" | sed 's/^ *//'
tests_ok=0
grep -q '^100% tests passed' "$target/src/ctest-arm64.log" && tests_ok=1
stage_done

# The arm64 Dashview of a folder (its model libraries beside it) against the arm64 tripsim on
# a pty, offscreen: the status request answered with model 6, the model library loaded, the
# records acknowledged, the strip placed, then a stop through the teardown (status 0).
cat >"$target/tmp/arm64-run.sh" <<'RUN'
set -u
programs=$1
rm -rf /tmp/arm64-run; mkdir -p /tmp/arm64-run/rt /tmp/arm64-run/state && cd /tmp/arm64-run
chmod 700 rt
printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Platform\\Serial]\n"COM4:"="/tmp/arm64-run/ttyTRIP"\n' >registry.reg
printf 'expect request within 60s\nclock 11:05\nflags 0x00 0x01 0x00\nsource fm\nradio fm 107.9 preset 2\nvolume 12\nwait 3s\n' >board.tsim
qemu=/usr/bin/qemu-aarch64-static  # started by name: the kernel here runs no arm64 program itself
$qemu /src/build-arm64/bin/tripsim --pty /tmp/arm64-run/ttyTRIP --model 6 --board-version 1.02B \
    --script board.tsim --log board.log >board.out 2>&1 &
board=$!
for _ in $(seq 600); do [ -L /tmp/arm64-run/ttyTRIP ] && break; kill -0 $board 2>/dev/null || break; sleep 0.1; done
env QT_QPA_PLATFORM=offscreen DASHVIEW_MESSAGEBOX=log DASHVIEW_REGISTRY=/tmp/arm64-run/registry.reg \
    XDG_RUNTIME_DIR=/tmp/arm64-run/rt DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent \
    DASHVIEW_STATE_DIR=/tmp/arm64-run/state $qemu "$programs/Dashview" --trace >dashview.out 2>dashview.log &
dashview=$!
# The board's script ends once every record is acknowledged (status 0) or an expectation failed.
wait $board; board_status=$?
kill -TERM $dashview; wait $dashview; dashview_status=$?
echo "tripsim ended with $board_status, Dashview with $dashview_status"
grep -a 'Loading success' dashview.log
grep -a -c 'accepted' board.log | sed 's/^/acknowledgements: /'
grep -a -E 'ack A3 accepted|ack A9 accepted' board.log
grep -a 'window 0,0 800x71 shown' dashview.out | head -1
[ $board_status -eq 0 ] && [ $dashview_status -eq 0 ] &&
    grep -aq "$programs/dll_kite.dll Loading success." dashview.log &&
    grep -aq 'ack A3 accepted' board.log && grep -aq 'window 0,0 800x71 shown' dashview.out
RUN
run_dashview() { # FOLDER (in the root): 0 when it ran as it should
    in_root bash /tmp/arm64-run.sh "$1" && return 0
    echo "--- dashview.log"; tail -20 "$target/tmp/arm64-run/dashview.log"
    echo "--- board.log"; tail -20 "$target/tmp/arm64-run/board.log"
    return 1
}
stage "Dashview (arm64, the build's) against tripsim (arm64) on a pty, under qemu-aarch64"
run_ok=0
run_dashview /src/build-arm64/bin && run_ok=1
stage_done

# The Debian package for arm64 from the project's debian/ (dpkg-buildpackage -a arm64; CMake
# takes the same toolchain file from the environment), checked by lintian (this machine's,
# when it has one), then its Dashview, unpacked as installed, run as above.
stage "the Debian package for arm64 (dpkg-buildpackage -a arm64)"
package_ok=0
rm -rf "$target/pkg"
mkdir -p "$target/pkg/src" "$root/build/arm64"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -C "$target/pkg/src" -xf -
if in_root env QT_QPA_PLATFORM=offscreen CMAKE_TOOLCHAIN_FILE=/pkg/src/cmake/aarch64-linux-gnu.cmake \
    DEB_BUILD_OPTIONS="nocheck parallel=$jobs" bash -c "cd /pkg/src &&
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 build-dep -y -qq -a arm64 ./ &&
        dpkg-buildpackage -a arm64 -b -us -uc" >"$target/pkg/build.log" 2>&1; then
    rm -f "$root"/build/arm64/dashview*
    cp "$target"/pkg/dashview*_arm64.* "$root/build/arm64/"
    deb=$(ls "$root"/build/arm64/dashview_*_arm64.deb)
    dpkg-deb -f "$deb" Package Version Architecture Depends
    package_ok=1
    if command -v lintian >/dev/null; then
        echo "lintian --pedantic (errors and warnings fail):"
        lintian --pedantic --fail-on error,warning "$root"/build/arm64/dashview_*_arm64.changes || package_ok=0
    fi
    rm -rf "$target/pkg/unpacked"
    dpkg-deb -x "$deb" "$target/pkg/unpacked"
    file "$target/pkg/unpacked/usr/lib/dashview/Dashview" | sed "s|$target||"
    run_dashview /pkg/unpacked/usr/lib/dashview || package_ok=0
else
    tail -30 "$target/pkg/build.log"
fi
stage_done

[ $tests_ok -eq 1 ] || { echo "arm64_check: unit tests failed under qemu (log: $target/src/ctest-arm64.log)" >&2; exit 1; }
[ $run_ok -eq 1 ] || { echo "arm64_check: Dashview did not run as it should under qemu" >&2; exit 1; }
[ $package_ok -eq 1 ] || { echo "arm64_check: the arm64 package failed (log: $target/pkg/build.log)" >&2; exit 1; }
echo "arm64_check passed: $(ls "$root"/build/arm64/dashview_*_arm64.deb)"
