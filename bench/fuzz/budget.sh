#!/usr/bin/env bash
# The fuzzing budget: every fuzz target (or those named) runs RUNS executions in all, spread over
# JOBS parallel libFuzzer jobs, starting from the kept corpus. Then the corpus is minimised
# (-merge) and, with --keep, written back to tests/fuzz/NAME/corpus. A failing input lands in
# tests/fuzz/NAME/crashes/, which the ordinary test run replays.
#
#   bench/fuzz/budget.sh [--runs N | --seconds S] [--jobs N] [--keep] [fuzz_NAME ...]
#
# With --seconds each job runs for S seconds instead of a number of inputs.
#
# Prints one line per target: executions, coverage (edges) and features of the minimised
# corpus, its number of files, and whether anything failed.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
runs=100000000
jobs=$(nproc 2>/dev/null || echo 2)
keep=0
seconds=0
names=()
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --keep) keep=1; shift ;;
        fuzz_*) names+=("$1"); shift ;;
        *) echo "usage: bench/fuzz/budget.sh [--runs N | --seconds S] [--jobs N] [--keep] [fuzz_NAME ...]" >&2; exit 64 ;;
    esac
done

cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDASHVIEW_FUZZ=ON >/dev/null || exit 1
cmake --build build-fuzz -j "$jobs" >/dev/null || { echo "fuzz build failed" >&2; exit 1; }
if [ ${#names[@]} -eq 0 ]; then
    for target in build-fuzz/tests/fuzz/fuzz_*/fuzz_*; do
        [ -f "$target" ] && [ -x "$target" ] && names+=("$(basename "$target")")
    done
fi

# A report's allocation and free stacks are left out unless asked for: collecting them on every
# allocation cost the allocation-heavy targets up to 40% of their speed, and a failing input is
# kept, so its replay gives the whole report.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}

status=0
per_job=$(( (runs + jobs - 1) / jobs ))
limit=(-runs="$per_job")
[ "$seconds" -gt 0 ] && limit=(-max_total_time="$seconds")
printf '%-26s %14s %8s %8s %7s %s\n' target executions cov ft files result
for name in "${names[@]}"; do
    target=$(echo build-fuzz/tests/fuzz/*/"$name")
    [ -x "$target" ] || { echo "$name: not built" >&2; status=1; continue; }
    work=build-fuzz/budget/$name
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/minimised" "$work/logs" "tests/fuzz/$name/crashes" "tests/fuzz/$name/corpus"
    cp -r "tests/fuzz/$name/corpus/." "$work/corpus/" 2>/dev/null
    # Each job runs per_job inputs; the jobs share one corpus folder.
    (cd "$work/logs" && "$root/$target" -jobs="$jobs" -workers="$jobs" "${limit[@]}" \
        -artifact_prefix="$root/tests/fuzz/$name/crashes/" "$root/$work/corpus" >/dev/null 2>&1)
    failed=$(grep -l -E 'ERROR: (libFuzzer|AddressSanitizer|UndefinedBehaviorSanitizer)|runtime error' "$work"/logs/fuzz-*.log 2>/dev/null | wc -l)
    # Executions: the last "#N" of each job's log, summed.
    executions=0
    for log in "$work"/logs/fuzz-*.log; do
        n=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
        executions=$(( executions + ${n:-0} ))
    done
    "$root/$target" -merge=1 "$work/minimised" "$work/corpus" >"$work/merge.log" 2>&1
    read -r cov ft < <("$root/$target" -runs=0 "$work/minimised" 2>&1 |
        sed -nE 's/.*INITED cov: ([0-9]+) ft: ([0-9]+).*/\1 \2/p' | tail -1)
    files=$(find "$work/minimised" -type f | wc -l)
    result=ok
    [ "$failed" -gt 0 ] && { result="FAILED ($failed jobs; inputs in tests/fuzz/$name/crashes)"; status=1; }
    if [ "$keep" = 1 ] && [ "$files" -gt 0 ]; then
        rm -rf "tests/fuzz/$name/corpus"
        cp -r "$work/minimised" "tests/fuzz/$name/corpus"
    fi
    printf '%-26s %14d %8s %8s %7d %s\n' "$name" "$executions" "${cov:-?}" "${ft:-?}" "$files" "$result"
done
exit $status
