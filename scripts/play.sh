#!/usr/bin/env bash
# Installs the dependencies, builds, and starts the player on the bundled game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
exec "$build/cli/zolv-play" "$@"
