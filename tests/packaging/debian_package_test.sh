#!/usr/bin/env bash
# The Debian package builds from this build, depends on the libraries the programs link, and holds the programs,
# the games and the desktop files; its unpacked zolv-play plays the packaged game.
# Usage: debian_package_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$src/scripts/package.sh" --from-build "$build" --out "$work" >"$work/package.log" 2>&1 ||
  { cat "$work/package.log"; echo "the package did not build"; exit 1; }
deb="$(find "$work" -maxdepth 1 -name 'zolv-player_*.deb' | head -n 1)"
[ -n "$deb" ] || { echo "no zolv-player_*.deb"; exit 1; }
info="$(dpkg-deb --info "$deb")"
for field in "Package: zolv-player" "Section: games" "libsqlite3-0" "libzip4" "libyaml-0-2"; do
  grep -qF "$field" <<<"$info" || { echo "the control data lacks $field"; echo "$info"; exit 1; }
done
if [ -x "$build/ui/zolv" ]; then
  grep -qF "libqt6widgets6" <<<"$info" || { echo "no dependency on Qt Widgets"; echo "$info"; exit 1; }
fi
contents="$(dpkg-deb --contents "$deb" | awk '{print $6}')"
for file in ./usr/bin/zolv-play ./usr/bin/zolv-pack ./usr/share/zolv/games/TIDEWATCH.ZLV \
            ./usr/share/applications/org.zolv.Player.desktop ./usr/share/mime/packages/org.zolv.Player.xml \
            ./usr/share/metainfo/org.zolv.Player.metainfo.xml ./usr/share/man/man6/zolv.6; do
  grep -qxF "$file" <<<"$contents" || { echo "the package lacks $file"; exit 1; }
done
dpkg-deb -x "$deb" "$work/root"
cat >"$work/start.play" <<'PLAY'
? == Welcome to Tidewatch ==
new
? You are the new relief keeper of the Skerrow tide station
PLAY
mkdir -p "$work/home" "$work/cwd"
(cd "$work/cwd" && env -u XDG_DATA_HOME HOME="$work/home" "$work/root/usr/bin/zolv-play" --script "$work/start.play") \
  >"$work/play.log" 2>&1 || { cat "$work/play.log"; echo "the packaged zolv-play did not play"; exit 1; }
echo "package $(basename "$deb") is sound"
