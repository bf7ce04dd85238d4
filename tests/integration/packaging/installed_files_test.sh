#!/usr/bin/env bash
# The install of the build (cmake --install, prefix /usr, into a folder of its own), as the
# Debian package takes it, checked with systemd's own tools instead of a reading of the files:
# - every file a head unit needs is installed where systemd, udev, D-Bus and man look;
# - systemd-analyze verify finds nothing to say about the boot unit (a misspelt setting is
#   ignored by systemd with only a warning, so a warning fails here);
# - the unit's sandbox stays rated below 2.0 by systemd-analyze security (the unit it
#   replaced rated 9.2);
# - systemd-sysusers makes of the sysusers file the user dashview, home /var/lib/dashview,
#   no login shell, in the groups dialout and audio.
#
#   installed_files_test.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d /tmp/dashview-install-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
root=$work/root

DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install"; }

for file in /usr/lib/dashview/Dashview /usr/lib/dashview/Bootpick /usr/lib/dashview/dll_kite.so \
    /usr/lib/dashview/dll_osprey.so /usr/lib/dashview/dll_harrier.so \
    /usr/lib/dashview/dll_falcon.so /usr/lib/dashview/dll_heron.so /usr/bin/tripsim \
    /usr/lib/systemd/system/bootpick.service /usr/lib/udev/rules.d/60-trip-board.rules \
    /usr/lib/sysusers.d/dashview.conf /etc/dashview/registry.reg /etc/default/dashview \
    /usr/share/dbus-1/system.d/org.dashview.conf /usr/share/man/man1/Dashview.1 \
    /usr/share/man/man1/Bootpick.1 /usr/share/man/man1/tripsim.1; do
    [ -e "$root$file" ] || fail "not installed: $file"
done
# Nothing a program writes is installed beside it, and nothing lands under /usr/etc.
[ ! -e "$root/usr/etc" ] || fail "configuration under /usr/etc"

# The unit as installed, its program in the install folder (verify checks that it exists).
unit=$root/usr/lib/systemd/system/bootpick.service
sed "s#^ExecStart=/usr/#ExecStart=$root/usr/#" "$unit" >"$work/bootpick.service"
verdict=$(systemd-analyze verify --man=no "$work/bootpick.service" 2>&1)
[ $? = 0 ] && [ -z "$verdict" ] || fail "systemd-analyze verify: $verdict"

systemd-analyze security --offline=yes --threshold=20 "$work/bootpick.service" >"$work/security.txt" 2>&1 ||
    { cat "$work/security.txt"; fail "the unit's exposure is above 2.0"; }
grep -a 'Overall exposure level' "$work/security.txt"

mkdir -p "$root/etc"
systemd-sysusers --root="$root" "$root/usr/lib/sysusers.d/dashview.conf" >"$work/sysusers.log" 2>&1 ||
    { cat "$work/sysusers.log"; fail "systemd-sysusers"; }
IFS=: read -r name _ uid _ _ home shell < <(grep '^dashview:' "$root/etc/passwd")
[ "$name" = dashview ] || fail "no user dashview: $(cat "$root/etc/passwd")"
[ "$uid" -lt 1000 ] || fail "dashview is not a system user (uid $uid)"
[ "$home" = /var/lib/dashview ] || fail "home $home"
[ "$shell" = /usr/sbin/nologin ] || fail "shell $shell"
for group in dialout audio; do
    grep -Eq "^$group:[^:]*:[0-9]+:(.*,)?dashview(,.*)?$" "$root/etc/group" ||
        fail "dashview is not in $group: $(cat "$root/etc/group")"
done
echo "installed files, unit, sandbox and user as a head unit needs them"
