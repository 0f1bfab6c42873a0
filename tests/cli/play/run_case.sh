#!/usr/bin/env bash
# run_case.sh: one end-to-end case of zolv-play. The game sources (*.yaml) of the case folder and those shared
# beside the case folders are packed into "Master Files" of a new program directory, next to the build's
# bundled master files; the case's prepare.sh, if any,
# runs next (arguments: program directory, zolv-pack, source root); then its scripts (*.play) are played in
# name order in that one program directory.
# A script states what else must hold in comment lines:
#   # expect exit N          the run's exit status (default 0)
#   # expect output TEXT     the whole output contains TEXT
#   # expect file PATH       PATH (relative to the program directory) exists and is not empty
#   # expect png PATH        PATH is a PNG picture
#   # expect picture WxH PATH  PATH is a PNG picture W pixels wide and H high
#   # expect no file PATH    PATH does not exist
# Usage: run_case.sh ZOLV_PLAY ZOLV_PACK BUILT_GAMES_DIR CASE_DIR
set -u
play="$1"
pack="$2"
games="$3"
case_dir="$4"
root="$(cd "$(dirname "$0")/../../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dir="$work/program"
mkdir -p "$dir/Master Files"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for source in "$case_dir"/../*.yaml "$case_dir"/*.yaml; do
  [ -e "$source" ] || continue
  name="$(basename "$source" .yaml | tr '[:lower:]' '[:upper:]')"
  "$pack" build "$source" -o "$dir/Master Files/$name.ZLV" || fail "cannot pack $source"
done
cp "$games"/*.ZLV "$dir/Master Files/" 2>/dev/null
if [ -x "$case_dir/prepare.sh" ]; then
  "$case_dir/prepare.sh" "$dir" "$pack" "$root" || fail "prepare.sh failed"
fi

directive() {
  sed -n "s/^# expect $1 //p" "$2"
}

for script in "$case_dir"/*.play; do
  [ -e "$script" ] || continue
  echo "=== $(basename "$script")"
  expected="$(directive exit "$script" | head -n 1)"
  QT_QPA_PLATFORM=offscreen "$play" --dir "$dir" --script "$script" >"$work/output.txt" 2>&1
  status=$?
  cat "$work/output.txt"
  [ "$status" -eq "${expected:-0}" ] || fail "$(basename "$script") exited $status, wanted ${expected:-0}"
  while IFS= read -r text; do
    grep -qF -- "$text" "$work/output.txt" || fail "the output lacks: $text"
  done < <(directive output "$script")
  while IFS= read -r path; do
    [ -s "$dir/$path" ] || fail "$path was not written"
  done < <(directive file "$script")
  while IFS= read -r path; do
    [ "$(head -c 8 "$dir/$path" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
      fail "$path is not a PNG picture"
  done < <(directive png "$script")
  while read -r size path; do
    # The PNG header's IHDR chunk holds the width and the height as 32-bit big-endian numbers.
    header="$(head -c 24 "$dir/$path" 2>/dev/null | od -An -tu1 | tr -s ' \n' ' ')"
    read -r -a bytes <<<"$header"
    width=$(((bytes[16] << 24) + (bytes[17] << 16) + (bytes[18] << 8) + bytes[19]))
    height=$(((bytes[20] << 24) + (bytes[21] << 16) + (bytes[22] << 8) + bytes[23]))
    actual="${width}x${height}"
    [ "${#bytes[@]}" -eq 24 ] && [ "$actual" = "$size" ] || fail "$path is not a picture of $size (${actual})"
  done < <(directive picture "$script")
  while IFS= read -r path; do
    [ ! -e "$dir/$path" ] || fail "$path was written"
  done < <(directive "no file" "$script")
done
[ "$failures" -eq 0 ]
