#!/usr/bin/env bash
# ./dev demo's script end to end on a short tour of model 6 (tools/demo.sh with --scenario):
# each step printed once as it is played, with its time; one screenshot per change, each with
# a caption naming what caused it, the hide of the strip by its timer included; as many
# captions as screenshots. The strip of model 6 is 800 x 71 at the top (0,0).
#
#   demo_script_test.sh SOURCE_DIR BIN_DIR
set -uo pipefail
src=$1
bin=$2
work=$(mktemp -d /tmp/dashview-demo-test-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*"
    echo "== terminal"; cat "$work/terminal.txt"
    echo "== captions"; cat "$work/out/captions.txt" 2>/dev/null
    exit 1
}

cat >"$work/tour.tsim" <<'TSIM'
expect request within 30s
clock 11:05
flags 0x00 0x01 0x00
source fm
climate driver 22.5 passenger 23.0 fan 3 flow 2 outside -5 auto ac
wait 6s
radio fm 107.9 preset 2
wait 6s
TSIM

# Headless as in CI: the demo's own Xvfb and bus. Time runs at its own pace: the strip stays up for
# its four seconds, so that a busy machine still takes a screenshot between its show and its hide.
env -u DISPLAY -u WAYLAND_DISPLAY CI=1 DASHVIEW_TIME_SCALE=1 DASHVIEW_DEMO_BIN="$bin" \
    bash "$src/tools/demo.sh" --model 6 --scenario "$work/tour.tsim" --out "$work/out" \
    >"$work/terminal.txt" 2>&1 || fail "the demo ended with status $?"

# The terminal: every record of the tour once, in the log's words, with its time, in order;
# acknowledgements are not steps.
steps=$(grep -E '^ *[0-9]+\.[0-9] s  ' "$work/terminal.txt")
for record in "identity 6 1.00A" "clock 11:05" "flags 0x00 0x01 0x00" "source fm" \
    "climate driver 22.5 passenger 23.0 fan 3 flow 2 outside -5 auto ac" "radio fm 107.9 preset 2"; do
    [ "$(grep -cxE " *[0-9]+\.[0-9] s  $(printf '%s' "$record" | sed 's/[.]/[.]/g')" <<<"$steps")" = 1 ] ||
        fail "the step '$record' is not printed once"
done
grep -q 'ack' <<<"$steps" && fail "acknowledgements printed as steps"
[ "$(grep -c '  strip shown at 0,0$' <<<"$steps")" = 2 ] || fail "the strip is not shown twice"
[ "$(grep -c '  strip hidden$' <<<"$steps")" = 2 ] || fail "the strip is not hidden twice"
awk '{ if ($1 + 0 < last) exit 1; last = $1 + 0 }' <<<"$steps" || fail "the steps are not in time order"

# One caption per screenshot, in the screenshots' order.
shots=$(ls "$work/out"/screen-*.png 2>/dev/null | wc -l)
[ "$shots" -ge 4 ] || fail "$shots screenshots"
[ "$(wc -l <"$work/out/captions.txt")" = "$shots" ] || fail "not one caption per screenshot"
[ -s "$work/out/contact-sheet.png" ] || fail "no contact sheet"
for i in $(seq "$shots"); do
    grep -q "^screen-$(printf %03d "$i")  " "$work/out/captions.txt" || fail "no caption for screenshot $i"
done

# What caused each: the climate record pops the strip, its timer hides it, the radio record
# pops it again and the timer hides it again. Screenshots of a redraw without a new cause may
# come between.
causes=$(sed -E 's/^screen-[0-9]+ +[0-9.]+ s  //' "$work/out/captions.txt" | grep -v '^no new record')
# The records before the climate record may share its screenshot or come before the first one.
got=$(grep -A3 -F '0xAA climate driver 22.5 passenger 23.0 fan 3 f... | strip shown at 0,0' <<<"$causes" |
    sed -E 's/^.* \| (0xAA climate)/\1/')
want='0xAA climate driver 22.5 passenger 23.0 fan 3 f... | strip shown at 0,0
strip hidden
0xA9 radio fm 107.9 preset 2 | strip shown at 0,0
strip hidden'
[ "$got" = "$want" ] || fail "the captions tell another story: $got"
echo "demo script: $shots screenshots, each captioned"
