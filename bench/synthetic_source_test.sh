#!/usr/bin/env bash
# synthetic_source_test.sh: the synthetic game source at a small scale is clean for zolv-pack check, packs, and
# plays bench/synthetic.play (a room description after each move) through tests/cli/play/run_case.sh.
# Usage: synthetic_source_test.sh ZOLV_PACK ZOLV_PLAY BUILT_GAMES_DIR [SCALE]
set -u
pack="$1"
play="$2"
games="$3"
scale="${4:-0.25}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 "$here/make_synthetic_source.py" --scale "$scale" --out "$work" >/dev/null || exit 1
output="$("$pack" check "$work/synthetic.yaml")"
status=$?
echo "$output" | head -n 20
if [ "$status" -ne 0 ] || [ "$output" != "$work/synthetic.yaml: no problems" ]; then
  echo "FAIL: the synthetic source at scale $scale is not clean"
  exit 1
fi
# run_case.sh packs the sources beside the case folder into its program directory, then plays the case's scripts.
mkdir "$work/case"
cp "$here/synthetic.play" "$work/case/"
"$here/../tests/cli/play/run_case.sh" "$play" "$pack" "$games" "$work/case"
