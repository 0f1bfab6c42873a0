#!/usr/bin/env bash
# Installs the dependencies, builds, and starts the player on the bundled game: the windowed player zolv
# when there is a display, the terminal player zolv-play otherwise.
# The program directory is run/ in the checkout (kept out of git): saved games stay there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
run="$root/run"
mkdir -p "$run/Master Files"
cp "$build"/games/*.ZLV "$run/Master Files/"
# The help pages: Help > Testing Utilities opens Help/Utils.html from the program directory.
mkdir -p "$run/Help"
cp "$build"/Help/*.html "$run/Help/"
master="$run/Master Files/TIDEWATCH.ZLV"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  if [ -x "$build/ui/zolv" ]; then
    # The bundled game is installed on the first run only; later runs start where the Welcome screen left off.
    if [ -e "$run/INITIAL.ZLV" ]; then
      exec "$build/ui/zolv" --dir "$run" "$@"
    fi
    exec "$build/ui/zolv" --dir "$run" "$master"
  fi
  echo "play.sh: zolv was not built (Qt 6 Widgets missing); starting zolv-play, the terminal player." >&2
else
  echo "play.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); starting zolv-play, the terminal player." >&2
fi
exec "$build/cli/zolv-play" --dir "$run" --install "$master" "$@"
