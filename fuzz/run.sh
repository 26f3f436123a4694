#!/usr/bin/env bash
# Runs the fuzz targets of a GAME_FUZZ build (the asan preset).
#
#   fuzz/run.sh seeds  BUILD              makes the seed corpora that come from the assets and
#                                         from a headless session's store
#   fuzz/run.sh replay BUILD              every seed, corpus file and regression reproducer once
#   fuzz/run.sh fuzz   BUILD SECONDS [P]  each target for SECONDS, P targets at a time (default
#                                         2); new inputs go to BUILD/fuzz/corpus/<target>, crashes
#                                         to BUILD/fuzz/findings/; prints executions and coverage
#
# TARGETS="assets text" limits the run to those targets.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=$1
build=$2
bin=$build/bin
work=$build/fuzz
targets=(${TARGETS:-assets stored_values scripted_input command_line text})
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The seed folders of a target: checked-in ones and those made by `seeds`.
seed_dirs() {
    for dir in "fuzz/seeds/$1" "$work/seeds/$1"; do
        [ -d "$dir" ] && echo "$dir"
    done
    return 0
}

make_seeds() {
    rm -rf "$work/seeds"
    python3 fuzz/make_seeds.py assets assets "$work/seeds/assets"
    # What a headless session stores: a walk that fills the back, pays a zone and moves stock.
    local session
    session=$(mktemp -d)
    cat >"$session/walk.json" <<'JSON'
[{"t": 0.2, "type": "down", "x": 270, "y": 300}, {"t": 0.3, "type": "move", "x": 180, "y": 310},
 {"t": 6.0, "type": "move", "x": 330, "y": 420}, {"t": 9.0, "type": "up", "x": 330, "y": 420}]
JSON
    ASAN_OPTIONS=detect_leaks=0 "$bin/game" --headless --seed 1 --frames 600 --assets assets \
        --data-dir "$session/data" --input "$session/walk.json" >"$session/log.txt" 2>&1 ||
        { cat "$session/log.txt"; exit 1; }
    python3 fuzz/make_seeds.py store "$session/data/preferences.db" "$work/seeds/stored_values"
    rm -rf "$session"
    echo "fuzz seeds: $(find "$work/seeds" -type f | wc -l) files"
}

replay() {
    local failed=0
    for target in "${targets[@]}"; do
        mapfile -t files < <(find $(seed_dirs "$target") "fuzz/regressions/$target" \
            "$work/corpus/$target" -type f 2>/dev/null | sort)
        [ ${#files[@]} -gt 0 ] || continue
        local log=$work/replay-$target.log
        mkdir -p "$work"
        if "$bin/fuzz_$target" -rss_limit_mb=2048 "${files[@]}" >"$log" 2>&1; then
            echo "fuzz replay $target: ${#files[@]} inputs, no finding"
        else
            echo "fuzz replay $target: FAILED (see $log)"
            tail -40 "$log"
            failed=1
        fi
    done
    return $failed
}

fuzz_one() {
    local target=$1 seconds=$2
    local corpus=$work/corpus/$target findings=$work/findings
    mkdir -p "$corpus" "$findings"
    local log=$work/fuzz-$target.log
    local status=0
    "$bin/fuzz_$target" "$corpus" $(seed_dirs "$target") -dict="$work/assets.dict" \
        -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=20 -print_final_stats=1 \
        -artifact_prefix="$findings/$target-" >"$log" 2>&1 || status=$?
    local runs cov
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 || echo "cov: ?")
    if [ $status -eq 0 ]; then
        echo "fuzz $target: ${seconds}s, $runs executions, $cov, corpus $(ls "$corpus" | wc -l)"
    else
        echo "fuzz $target: FINDING after $runs executions (see $log and $findings)"
        grep -E 'ERROR|SUMMARY|fuzz property' "$log" | head -5
    fi
    return $status
}

fuzz_all() {
    local seconds=$1 parallel=${2:-2} failed=0
    local pids=() names=()
    for target in "${targets[@]}"; do
        fuzz_one "$target" "$seconds" &
        pids+=($!)
        if [ ${#pids[@]} -ge "$parallel" ]; then
            wait "${pids[0]}" || failed=1
            pids=("${pids[@]:1}")
        fi
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || failed=1
    done
    return $failed
}

case $mode in
    seeds) make_seeds ;;
    replay) replay ;;
    fuzz) fuzz_all "$3" "${4:-2}" ;;
    *) echo "usage: fuzz/run.sh seeds|replay|fuzz BUILD [SECONDS [PARALLEL]]" >&2; exit 2 ;;
esac
