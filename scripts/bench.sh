#!/usr/bin/env bash
# bench.sh: builds the Release player, makes the synthetic games at scales 0.25, 1 and 4, and prints one
# table: the engine benchmarks, the end-to-end figures timed through zolv-play scripts against a baseline
# script (move, take, open, a map picture), zolv-pack's build time and peak memory, zolv-play's peak memory
# while playing, saving and opening, and a turn's ratio to the raw-SQLite floor measured in the same run.
#
# Usage: scripts/bench.sh [SCALE...]        (default: 0.25 1 4)
# The move and take figures are what a turn costs once the game runs; the first move after New, which
# also loads every Active Task's procedure, has a row of its own.
# BUILD_DIR (default build-release/) is where the Release build goes (NO_BUILD=1 uses it as it is); RUNS
# (default 3) how often each
# end-to-end figure is timed (the best run counts); TURNS (default 100) how many moves and takes a
# timing script makes. Times are wall-clock; on a busy machine the cpu column (user + system) is steadier.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-release}"
runs="${RUNS:-3}"
turns="${TURNS:-100}"
opens="${OPENS:-10}"
maps="${MAPS:-5}"
scales=("$@")
[ ${#scales[@]} -gt 0 ] || scales=(0.25 1 4)

if [ -z "${NO_BUILD:-}" ]; then
    echo "Building Release into $build ..." >&2
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" --parallel "$(nproc)" --target zolv_bench zolv-play zolv-pack >/dev/null
fi
pack="$build/cli/zolv-pack"
play="$build/cli/zolv-play"
bench="$build/bench/zolv_bench"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rows=()
row() { rows+=("$(printf '%s\t%s\t%s\t%s\t%s' "$1" "$2" "$3" "$4" "$5")"); }

# --- engine benchmarks --------------------------------------------------------------------------
echo "Running the engine benchmarks ..." >&2
# One run per group: each builds its own large game.
: > "$work/engine.csv"
for filter in BM_AfterAction BM_KeyedLookupOnV 'BM_SaveLargeGame|BM_LoadLargeGame' BM_RefreshAfterMove; do
    "$bench" --benchmark_filter="$filter" --benchmark_format=csv --benchmark_min_time=0.5 2>/dev/null \
        | grep '^"' >> "$work/engine.csv" || echo "engine benchmarks $filter failed" >&2
done
engine_ms() { # name -> real time in ms
    awk -F, -v n="\"$1\"" '$1 == n { t = $3; u = $5; gsub(/"/, "", u);
        if (u == "ns") t /= 1e6; else if (u == "us") t /= 1e3; else if (u == "s") t *= 1e3; printf "%.4g", t }' \
        "$work/engine.csv"
}
while IFS=, read -r name _; do
    name="${name//\"/}"
    case "$name" in name | "") continue ;; esac
    row "engine" "$name" "$(engine_ms "$name") ms" "" ""
done < "$work/engine.csv"
turn="$(engine_ms BM_AfterActionWith1000LoopingTasks)"
floor="$(engine_ms BM_AfterActionRawSqliteFloor)"
ratio="$(awk -v a="$turn" -v b="$floor" 'BEGIN { if (b > 0) printf "%.2f", a / b }')"
verdict="$(awk -v r="$ratio" 'BEGIN { print (r < 1.0) ? "met" : "not met" }')"
row "engine" "after-action / raw-SQLite floor" "${ratio}x" "below 1.0x" "$verdict"

# --- end-to-end, per scale ----------------------------------------------------------------------
# Best wall and cpu seconds and peak memory (KB) of zolv-play playing a script in a fresh program dir.
timed() { # script [runs] -> "wall cpu maxKB"
    local script="$1" times="${2:-$runs}" best_wall="" best_cpu="" best_mem=0 r out
    for ((r = 0; r < times; r++)); do
        rm -rf "$work/prog"
        mkdir -p "$work/prog/Master Files" "$work/prog/Saved Games"
        cp "$work/SYNTHETIC.ZLV" "$work/prog/Master Files/"
        /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$play" --quiet --dir "$work/prog" --script "$script" \
            > "$work/play.out" 2>&1 || { echo "zolv-play failed on $script:" >&2; tail -5 "$work/play.out" >&2; exit 1; }
        read -r wall user sys mem < "$work/time"
        local cpu
        cpu="$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')"
        if [ -z "$best_wall" ] || awk -v a="$wall" -v b="$best_wall" 'BEGIN { exit !(a < b) }'; then best_wall="$wall"; fi
        if [ -z "$best_cpu" ] || awk -v a="$cpu" -v b="$best_cpu" 'BEGIN { exit !(a < b) }'; then best_cpu="$cpu"; fi
        [ "$mem" -gt "$best_mem" ] && best_mem="$mem"
    done
    echo "$best_wall $best_cpu $best_mem"
}
# Milliseconds per repetition: (script - baseline) / count, for wall and cpu.
per() { # "wall cpu mem" of script, of baseline, count -> "wall_ms cpu_ms"
    awk -v w1="$1" -v c1="$2" -v w0="$3" -v c0="$4" -v n="$5" \
        'BEGIN { printf "%.1f ms (cpu %.1f ms)", (w1 - w0) * 1000 / n, (c1 - c0) * 1000 / n }'
}
ms_of() { awk -v w1="$1" -v w0="$2" -v n="$3" 'BEGIN { printf "%.1f", (w1 - w0) * 1000 / n }'; }
below() { awk -v v="$1" -v t="$2" 'BEGIN { print (v < t) ? "met" : "not met" }'; }

for scale in "${scales[@]}"; do
    echo "Scale $scale: making, packing and playing ..." >&2
    python3 "$root/bench/make_synthetic_source.py" --scale "$scale" --out "$work" >/dev/null
    /usr/bin/time -f '%e %M' -o "$work/time" "$pack" build "$work/synthetic.yaml" -o "$work/SYNTHETIC.ZLV" --force \
        >/dev/null 2>&1
    read -r pack_s pack_kb < "$work/time"
    row "scale $scale" "zolv-pack build" "$(awk -v s="$pack_s" 'BEGIN { printf "%.2f s", s }')" "under 0.5 s" \
        "$([ "$scale" = 1 ] && below "$pack_s" 0.5)"
    row "scale $scale" "zolv-pack peak memory" "$((pack_kb / 1024)) MB" "under 100 MB" \
        "$([ "$scale" = 1 ] && below "$((pack_kb / 1024))" 100)"

    start=$'install Master Files/SYNTHETIC.ZLV\nnew\nlater dontask\n'
    printf '%s' "$start" > "$work/start.play"
    # The first move after New loads every Active Task's procedure once: it is timed on its own, and the
    # baseline of the other figures has made it (and come back), so they time what every later turn costs.
    { printf '%s' "$start"; echo "go east"; } > "$work/first.play"
    start+=$'go east\ngo west\n'
    printf '%s' "$start" > "$work/base.play"
    { printf '%s' "$start"; for ((i = 0; i < turns / 2; i++)); do echo "go east"; echo "go west"; done; } \
        > "$work/moves.play"
    # Take and drop the lamp: each is a turn with the after-action, as a move is.
    { printf '%s' "$start"; for ((i = 0; i < turns / 2; i++)); do echo "take lamp"; echo "drop lamp"; done; } \
        > "$work/takes.play"
    { printf '%s' "$start"; echo "saveas Saved Games/bench"; } > "$work/saved.play"
    { cat "$work/saved.play"; for ((i = 0; i < opens; i++)); do echo "open Saved Games/bench.ZVG"; done; } \
        > "$work/opens.play"
    { printf '%s' "$start"; for ((i = 0; i < maps; i++)); do echo "map 1 $work/level1.png x4"; done; } \
        > "$work/maps.play"
    # Playing, saving and opening, for the peak memory.
    { printf '%s' "$start"; for ((i = 0; i < 10; i++)); do echo "go east"; echo "go west"; done
      echo "take lamp"; echo "saveas Saved Games/bench"; echo "go east"; echo "open Saved Games/bench.ZVG"; echo "no"
      echo "go east"; echo "save"; } > "$work/whole.play"

    # One turn against a whole start: more runs, so the clock's 10 ms steps average out.
    read -r s0w s0c _ <<< "$(timed "$work/start.play" $((runs * 4)))"
    read -r fw fc _ <<< "$(timed "$work/first.play" $((runs * 4)))"
    read -r bw bc _ <<< "$(timed "$work/base.play")"
    read -r mw mc _ <<< "$(timed "$work/moves.play")"
    read -r tw tc _ <<< "$(timed "$work/takes.play")"
    read -r sw sc _ <<< "$(timed "$work/saved.play")"
    read -r ow oc _ <<< "$(timed "$work/opens.play")"
    read -r pw pc _ <<< "$(timed "$work/maps.play")"
    read -r _ _ whole_kb <<< "$(timed "$work/whole.play")"

    row "scale $scale" "first move after New (loads the tasks)" "$(per "$fw" "$fc" "$s0w" "$s0c" 1)" "" ""
    row "scale $scale" "move (go east/west) with the after-action" "$(per "$mw" "$mc" "$bw" "$bc" "$turns")" \
        "under 4 ms" "$([ "$scale" = 1 ] && below "$(ms_of "$mw" "$bw" "$turns")" 4)"
    row "scale $scale" "take or drop with the after-action" "$(per "$tw" "$tc" "$bw" "$bc" "$turns")" \
        "under 4 ms" "$([ "$scale" = 1 ] && below "$(ms_of "$tw" "$bw" "$turns")" 4)"
    row "scale $scale" "open (load a position)" "$(per "$ow" "$oc" "$sw" "$sc" "$opens")" \
        "under 100 ms" "$([ "$scale" = 1 ] && below "$(ms_of "$ow" "$sw" "$opens")" 100)"
    row "scale $scale" "map 1 FILE.png x4" "$(per "$pw" "$pc" "$bw" "$bc" "$maps")" \
        "under 100 ms" "$([ "$scale" = 1 ] && below "$(ms_of "$pw" "$bw" "$maps")" 100)"
    row "scale $scale" "zolv-play peak memory (play, save, open)" "$((whole_kb / 1024)) MB" "under 100 MB" \
        "$([ "$scale" = 1 ] && below "$((whole_kb / 1024))" 100)"
done

echo
printf '%s\n' "${rows[@]}" | awk -F'\t' '
    BEGIN { printf "| %-10s | %-44s | %-26s | %-12s | %-7s |\n", "where", "figure", "measured", "target", "";
            printf "|%s|%s|%s|%s|%s|\n", "------------", "----------------------------------------------",
                   "----------------------------", "--------------", "---------" }
    { printf "| %-10s | %-44s | %-26s | %-12s | %-7s |\n", $1, $2, $3, $4, $5 }'
echo
echo "(load average $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; end-to-end times are the best of $runs runs)"
