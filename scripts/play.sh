#!/usr/bin/env bash
# Installs the dependencies, builds, and starts the player on the bundled game.
# The program directory is run/ in the checkout (kept out of git): saved games stay there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
run="$root/run"
mkdir -p "$run/Master Files"
cp "$build"/games/*.ZLV "$run/Master Files/"
exec "$build/cli/zolv-play" --dir "$run" --install "$run/Master Files/TIDEWATCH.ZLV" "$@"
