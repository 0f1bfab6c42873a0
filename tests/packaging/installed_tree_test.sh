#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, then: the installed zolv-play plays the installed bundled game's
# walkthrough, a start without --dir from a folder that holds no game plays in the per-user program directory
# with the bundled game installed, and the installed zolv-pack checks the installed game sources.
# Usage: installed_tree_test.sh BUILD_DIR WALKTHROUGH.play
set -euo pipefail
build="$1"
walkthrough="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dest="$work/dest"
DESTDIR="$dest" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
usr="$dest/usr"
for file in bin/zolv-play bin/zolv-pack share/zolv/games/TIDEWATCH.ZLV share/zolv/games/source/tidewatch.yaml \
            share/applications/org.zolv.Player.desktop share/metainfo/org.zolv.Player.metainfo.xml \
            share/mime/packages/org.zolv.Player.xml share/icons/hicolor/scalable/apps/org.zolv.Player.svg \
            share/icons/hicolor/48x48/apps/org.zolv.Player.png \
            share/icons/hicolor/scalable/mimetypes/application-x-zolv-master.svg \
            share/icons/hicolor/scalable/mimetypes/application-x-zolv-position.svg \
            share/man/man6/zolv.6 share/man/man6/zolv-play.6 share/man/man1/zolv-pack.1; do
  [ -s "$usr/$file" ] || { echo "not installed: $file"; exit 1; }
done
if [ -x "$build/ui/zolv" ]; then [ -x "$usr/bin/zolv" ] || { echo "zolv not installed"; exit 1; }; fi

# The walkthrough, in a program directory of its own with the installed master file.
dir="$work/program"
mkdir -p "$dir/Master Files"
cp "$usr/share/zolv/games/TIDEWATCH.ZLV" "$dir/Master Files/"
"$usr/bin/zolv-play" --dir "$dir" --seed 7 --script "$walkthrough" >"$work/walkthrough.log" 2>&1 ||
  { tail -n 30 "$work/walkthrough.log"; echo "the installed walkthrough failed"; exit 1; }

# Started from a folder that is no program directory, as from a desktop menu: the per-user one is made.
home="$work/home"
empty="$work/empty"
mkdir -p "$home" "$empty"
cat >"$work/first-start.play" <<'PLAY'
? == Welcome to Tidewatch ==
new
? You are the new relief keeper of the Skerrow tide station
PLAY
(cd "$empty" && env -u XDG_DATA_HOME HOME="$home" "$usr/bin/zolv-play" --script "$work/first-start.play") \
  >"$work/first.log" 2>&1 || { cat "$work/first.log"; echo "the first start without --dir failed"; exit 1; }
peruser="$home/.local/share/zolv"
[ -s "$peruser/INITIAL.ZLV" ] || { echo "no game installed in $peruser"; exit 1; }
[ -s "$peruser/Master Files/TIDEWATCH.ZLV" ] || { echo "the bundled game is not in $peruser/Master Files"; exit 1; }
[ -s "$peruser/Help/Utils.html" ] || { echo "no Help/Utils.html in $peruser"; exit 1; }
[ -z "$(ls -A "$empty")" ] || { echo "the current folder was written to"; ls -A "$empty"; exit 1; }
# XDG_DATA_HOME chooses another place.
(cd "$empty" && XDG_DATA_HOME="$work/data" HOME="$home" "$usr/bin/zolv-play" --script "$work/first-start.play") \
  >"$work/xdg.log" 2>&1 || { cat "$work/xdg.log"; exit 1; }
[ -s "$work/data/zolv/INITIAL.ZLV" ] || { echo "XDG_DATA_HOME was not followed"; exit 1; }

# The installed packer checks the installed sources.
for source in "$usr"/share/zolv/games/source/*.yaml; do
  "$usr/bin/zolv-pack" check "$source" || { echo "zolv-pack check failed on $source"; exit 1; }
done
echo "installed tree plays and checks"
