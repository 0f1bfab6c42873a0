#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) into FUZZ_BUILD_DIR (default build-fuzz/) and runs
# each for a bounded time, all at once, starting from its seed corpus and regression inputs.
#
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET [TARGET...]]   (default 60 seconds, every target)
# Exits non-zero when a target finds anything (crash, sanitizer report, leak, timeout, memory limit, broken
# check). The input that did it is kept in FUZZ_BUILD_DIR/findings/TARGET/; run the target on that file to
# see it again, and add it to tests/fuzz/regressions/TARGET/ with the mend.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(archive source settings tables runner)
fi

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DZOLV_FUZZ=ON \
  -DZOLV_BUILD_TESTS=OFF -DZOLV_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"

# The corpora grown during the run and every scratch folder the targets make stay out of the tree.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

pids=()
for target in "${targets[@]}"; do
  findings="$build/findings/$target"
  rm -rf "$findings"
  mkdir -p "$findings" "$work/$target/corpus" "$work/$target/tmp"
  (
    cd "$work/$target"
    status=0
    inputs=("$root/tests/fuzz/corpus/$target")
    if [ -d "$root/tests/fuzz/regressions/$target" ]; then
      inputs+=("$root/tests/fuzz/regressions/$target")
    fi
    options=()
    if [ -f "$root/tests/fuzz/$target.dict" ]; then
      options+=(-dict="$root/tests/fuzz/$target.dict")
    fi
    TMPDIR="$work/$target/tmp" "$build/tests/fuzz/zolv_fuzz_$target" corpus "${inputs[@]}" "${options[@]}" \
      -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/" >log 2>&1 || status=$?
    echo "$status" >status
  ) &
  pids+=("$!")
done
for pid in "${pids[@]}"; do
  wait "$pid" || true
done

failed=0
for target in "${targets[@]}"; do
  log="$work/$target/log"
  status="$(cat "$work/$target/status" 2>/dev/null || echo 1)"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)"
  if [ "$status" = 0 ]; then
    printf '%-9s %9s inputs in %s s (%s per second): nothing found\n' "$target" "${runs:-?}" "$seconds" "${rate:-?}"
  else
    failed=1
    printf '%-9s %9s inputs: FOUND something (status %s); inputs kept in %s\n' "$target" "${runs:-?}" "$status" \
      "$build/findings/$target"
    grep -v -E '^#[0-9]+|^INFO:' "$log" | tail -n 60
  fi
done
exit "$failed"
