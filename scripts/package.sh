#!/usr/bin/env bash
# Builds the Debian package of the player (Release, no tests or benchmarks) into OUT_DIR (default dist/),
# then shows what it is and what it installs. With --from-build DIR it packages an existing build instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/dist"
build=""
while [ $# -gt 0 ]; do
  case "$1" in
    --from-build) build="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    *) echo "usage: package.sh [--from-build BUILD_DIR] [--out OUT_DIR]" >&2; exit 2 ;;
  esac
done
if [ -z "$build" ]; then
  "$root/scripts/install-deps.sh"
  build="$root/build-package"
  BUILD_DIR="$build" "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release -DZOLV_BUILD_TESTS=OFF -DZOLV_BUILD_BENCH=OFF
fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"
(cd "$build" && cpack -G DEB -B "$out/cpack" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }
deb="$(find "$out/cpack" -maxdepth 1 -name '*.deb' | head -n 1)"
[ -n "$deb" ] || { echo "cpack made no package" >&2; cat "$out/cpack.log"; exit 1; }
mv "$deb" "$out/"
rm -rf "$out/cpack"
deb="$out/$(basename "$deb")"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb" | awk '{print $6}'
echo "package: $deb"
