#!/usr/bin/env bash
# Latency from the serial line to the screen, on a real clock. tripsim stamps the moment the
# last byte of each record is written to the line (--stamps), Dashview stamps every present
# with the number of records decoded by then (DASHVIEW_LATENCY_LOG); both use CLOCK_MONOTONIC.
# Record N is on screen at the first present that counts N records. Two runs: RECORDS volume
# records (the strip) and RECORDS climate records (the climate strip), each sent as soon as
# the one before is acknowledged, at 57600 baud.
#
#   bench/latency/latency.sh [MODEL] [RECORDS]     (after ./dev build; default model 6, 1000)
#
# The goal: p99 within the record's frame wire time plus 1 ms: a volume frame is 8 bytes (start,
# type, two length bytes, one payload byte, two CRC bytes, end: 1.39 ms at 57600 baud and 10 bits
# a byte), a climate frame 17 bytes (ten payload bytes: 2.95 ms).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bin=$root/build/bin
model=${1:-6}
records=${2:-1000}
source "$root/bench/head_unit.sh"
head_unit_start latency

# The records that make the display ready (clock, flags, source, climate), a pause, then the
# measured ones, each different from the one before.
scenario() { # KIND
    echo "expect request within 30s"
    echo "clock 10:00"
    echo "flags 0x00 0x00 0x00"
    echo "source fm"
    echo "climate driver 22.0 passenger 22.0 fan 2 flow 1 outside 10"
    echo "wait 1s"
    echo "repeat $((records / 2))"
    if [ "$1" = strip ]; then
        echo "  volume 11"
        echo "  volume 12"
    else
        echo "  climate driver 22.5 passenger 22.0 fan 2 flow 1 outside 10"
        echo "  climate driver 23.0 passenger 22.0 fan 2 flow 1 outside 10"
    fi
    echo "end"
    echo "wait 1s"
}

percentile() { # P (0..100) over sorted numbers on stdin
    awk -v p="$1" '{ v[NR] = $1 } END { if (NR == 0) { print "-"; exit }
        i = int((p / 100) * NR + 0.999999); if (i < 1) i = 1; if (i > NR) i = NR; print v[i] }'
}

run() { # KIND
    local kind=$1 sent=$work/$1.sent presents=$work/$1.presents
    scenario "$kind" >"$work/$kind.tsim"
    rm -f "$work/ttyTRIP" "$sent" "$presents"
    : >"$presents"
    "$bin/tripsim" --pty "$work/ttyTRIP" --model "$model" --script "$work/$kind.tsim" \
        --stamps "$sent" --quiet --log /dev/null &
    local board=$!
    wait_for_board_line
    start_dashview "$work/$kind.log" DASHVIEW_LATENCY_LOG="$presents"
    wait "$board" || { echo "latency: tripsim failed in the $kind run" >&2; exit 1; }
    close_dashview
    wait "$dashview" || true
    # The measured records are the last `records` sent; each is paired with the first present
    # whose count reaches its number.
    local total first
    total=$(wc -l <"$sent")
    first=$((total - records + 1))
    awk -v first="$first" '
        FILENAME == ARGV[1] { if ($1 == "sent" && $3 >= first) sent[$3] = $2; next }
        FNR == 1 { k = first }
        $1 == "present" {
            for (; k <= $3; k++) if ((k in sent) && $2 >= sent[k]) print ($2 - sent[k]) / 1e6
        }
        ' "$sent" "$presents" | sort -n >"$work/$kind.ms"
    local shown p50 p99 max
    shown=$(wc -l <"$work/$kind.ms")
    p50=$(percentile 50 <"$work/$kind.ms")
    p99=$(percentile 99 <"$work/$kind.ms")
    max=$(tail -1 "$work/$kind.ms")
    printf '%-14s records %5d shown %5d   p50 %7s ms   p99 %7s ms   max %7s ms\n' \
        "$kind" "$records" "$shown" "$p50" "$p99" "$max"
    echo "$p99" >"$work/$kind.p99"
}

echo "model $model, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "goal: p99 within the frame's wire time + 1 ms: strip (8-byte frame, 1.39 ms) 2.39 ms," \
    "climate strip (17-byte frame, 2.95 ms) 3.95 ms"
run strip
run climate
