#!/usr/bin/env bash
# Starts zolv under Xvfb on a fresh program directory with the bundled game, plays a few clicks and
# writes a PNG of each window it meets into a folder (default: screenshots/ in the checkout), for
# people to look at. The pictures are not compared with anything.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-$root/screenshots}" && cd "${1:-$root/screenshots}" && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" >/dev/null
build="${BUILD_DIR:-$root/build}"
zolv="$(find "$build/ui" -maxdepth 2 -name zolv -type f -perm -u+x | head -n 1)"
[ -n "$zolv" ] || { echo "zolv is not built in $build" >&2; exit 1; }
rm -f "$out"/*.png
ZOLV_A11Y_TIMEOUT=240 "$root/tests/ui/a11y/with-bus.sh" /usr/bin/python3 "$root/scripts/screenshots.py" \
  --zolv "$zolv" --zolv-play "$build/cli/zolv-play" --game "$build/games/TIDEWATCH.ZLV" --out "$out" \
  --zolv-pack "$build/cli/zolv-pack" --source "$root/games/tidewatch.yaml" 2>&1 |
  { grep -v -e "^dbus-daemon" -e "SpiRegistry" -e "^X connection to" || true; }
echo "pictures in $out (zolv's own output: $out/zolv.log)"
