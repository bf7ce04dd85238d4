#!/usr/bin/env bash
# Instructions per record, counted by callgrind: decode plus a strip pass, decode plus a
# climate-strip pass, and decode plus a one-handler and a full-background pass of the full
# display, for models 4, 6 and 8. Prints today's counts beside the kept ones of counts.tsv and
# flags any that grew by more than 10%; --save writes today's counts as the kept ones.
#
#   bench/cost/cost.sh [--save] [PASSES]     (after ./dev build; ./dev bench runs it)
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
kept=$root/bench/cost/counts.tsv
driver=$root/build/bench/cost/record_cost
save=0
passes=200
for arg in "$@"; do
    case "$arg" in
        --save) save=1 ;;
        [0-9]*) passes=$arg ;;
        *) echo "usage: bench/cost/cost.sh [--save] [PASSES]" >&2; exit 64 ;;
    esac
done
command -v valgrind >/dev/null || { echo "cost: valgrind is missing (./dev deps)" >&2; exit 1; }
[ -x "$driver" ] || { echo "cost: $driver is missing (./dev build)" >&2; exit 1; }
work=$(mktemp -d /tmp/dashview-cost-XXXXXX)
trap 'rm -rf "$work"' EXIT

kept_count() { # MODEL CASE
    [ -f "$kept" ] && awk -v m="$1" -v c="$2" '$1 == m && $2 == c { print $3 }' "$kept"
}

status=0
today=$work/counts.tsv
printf '# model\tcase\tinstructions per record (callgrind, %d passes)\n' "$passes" >"$today"
printf '%-6s %-16s %14s %14s %8s\n' model case today kept change
for model in 4 6 8; do
    for case in strip climate full-one full-background; do
        out=$work/$model-$case.out
        if ! XDG_RUNTIME_DIR=$work valgrind --tool=callgrind --callgrind-out-file="$out" \
            --toggle-collect='*MeasuredPasses*' "$driver" "$case" "$model" "$passes" \
            >"$work/$model-$case.log" 2>&1; then
            printf '%-6s %-16s %14s\n' "$model" "$case" "failed: $(grep record_cost: "$work/$model-$case.log" | head -1)"
            status=1
            continue
        fi
        total=$(sed -nE 's/^(summary|totals): ([0-9]+).*/\2/p' "$out" | tail -1)
        per=$(( ${total:-0} / passes ))
        printf '%s\t%s\t%s\n' "$model" "$case" "$per" >>"$today"
        before=$(kept_count "$model" "$case")
        change=-
        flag=""
        if [ -n "$before" ] && [ "$before" -gt 0 ]; then
            change=$(awk -v a="$per" -v b="$before" 'BEGIN { printf "%+.1f%%", (a - b) * 100 / b }')
            if [ $(( per * 10 )) -gt $(( before * 11 )) ]; then flag="  GREW MORE THAN 10%"; status=1; fi
        fi
        printf '%-6s %-16s %14d %14s %8s%s\n' "$model" "$case" "$per" "${before:--}" "$change" "$flag"
    done
done
if [ "$save" = 1 ]; then
    cp "$today" "$kept"
    echo "cost: kept counts written to ${kept#$root/}"
fi
exit $status
