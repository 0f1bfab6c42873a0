#!/usr/bin/env bash
# run_case.sh: one end-to-end case of zolv-play. The game sources (*.yaml) of the case folder and those shared
# beside the case folders are packed into "Master Files" of a new program directory, next to the build's
# bundled master files; the case's prepare.sh, if any,
# runs next (arguments: program directory, zolv-pack, source root); then its scripts (*.play) are played in
# name order in that one program directory.
# A script states how it is played and what else must hold in comment lines:
#   # args ARG ...           zolv-play's arguments after --dir DIR (default: --script @self), split at blanks
#   # input PATH             the standard input (default: none)
#   # fresh                  played in a copy of the program directory as prepared, not in the shared one
#   # expect exit N          the run's exit status (default 0)
#   # expect output TEXT     the whole output contains TEXT
#   # expect same output as NAME       the output is that of the case's earlier script NAME
#   # expect different output from NAME  the output is not that of the case's earlier script NAME
#   # expect in PATH TEXT    the file PATH contains TEXT
#   # expect file PATH       PATH (relative to the program directory) exists and is not empty
#   # expect png PATH        PATH is a PNG picture
#   # expect picture WxH PATH  PATH is a PNG picture W pixels wide and H high
#   # expect no file PATH    PATH does not exist
# PATH is relative to the program directory. In args, input and PATH, @self stands for the script, @case for
# the case folder and @work for a scratch folder kept for the whole case.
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

mkdir -p "$work/scratch" "$work/outputs"
cp -a "$dir" "$work/start"

directive() {
  sed -n "s/^# expect $1 //p" "$2"
}

# A word with its @-names replaced.
expand() {
  local word="${1//@self/$script}"
  word="${word//@case/$case_dir}"
  printf '%s' "${word//@work/$work/scratch}"
}

# A path from a directive: @-names replaced, others relative to the program directory.
place() {
  local path
  path="$(expand "$1")"
  case "$1" in
  @*) printf '%s' "$path" ;;
  *) printf '%s' "$run_dir/$path" ;;
  esac
}

for script in "$case_dir"/*.play; do
  [ -e "$script" ] || continue
  echo "=== $(basename "$script")"
  expected="$(directive exit "$script" | head -n 1)"
  run_dir="$dir"
  if grep -qx "# fresh" "$script"; then
    run_dir="$work/fresh"
    rm -rf "$run_dir" && cp -a "$work/start" "$run_dir"
  fi
  args=(--script "$script")
  if line="$(sed -n "s/^# args //p" "$script" | head -n 1)" && [ -n "$line" ]; then
    args=()
    read -r -a words <<<"$line"
    for word in "${words[@]}"; do args+=("$(expand "$word")"); done
  fi
  input=/dev/null
  if line="$(sed -n "s/^# input //p" "$script" | head -n 1)" && [ -n "$line" ]; then
    input="$(expand "$line")"
  fi
  QT_QPA_PLATFORM=offscreen "$play" --dir "$run_dir" "${args[@]}" <"$input" >"$work/output.txt" 2>&1
  status=$?
  cat "$work/output.txt"
  cp "$work/output.txt" "$work/outputs/$(basename "$script")"
  [ "$status" -eq "${expected:-0}" ] || fail "$(basename "$script") exited $status, wanted ${expected:-0}"
  while IFS= read -r text; do
    grep -qF -- "$text" "$work/output.txt" || fail "the output lacks: $text"
  done < <(directive output "$script")
  while IFS= read -r name; do
    cmp -s "$work/output.txt" "$work/outputs/$name" || fail "the output differs from that of $name"
  done < <(directive "same output as" "$script")
  while IFS= read -r name; do
    [ -e "$work/outputs/$name" ] && ! cmp -s "$work/output.txt" "$work/outputs/$name" ||
      fail "the output is that of $name"
  done < <(directive "different output from" "$script")
  while read -r path text; do
    grep -qF -- "$text" "$(place "$path")" 2>/dev/null || fail "$path lacks: $text"
  done < <(directive in "$script")
  while IFS= read -r path; do
    [ -s "$(place "$path")" ] || fail "$path was not written"
  done < <(directive file "$script")
  while IFS= read -r path; do
    [ "$(head -c 8 "$(place "$path")" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
      fail "$path is not a PNG picture"
  done < <(directive png "$script")
  while read -r size path; do
    # The PNG header's IHDR chunk holds the width and the height as 32-bit big-endian numbers.
    header="$(head -c 24 "$(place "$path")" 2>/dev/null | od -An -tu1 | tr -s ' \n' ' ')"
    read -r -a bytes <<<"$header"
    width=$(((bytes[16] << 24) + (bytes[17] << 16) + (bytes[18] << 8) + bytes[19]))
    height=$(((bytes[20] << 24) + (bytes[21] << 16) + (bytes[22] << 8) + bytes[23]))
    actual="${width}x${height}"
    [ "${#bytes[@]}" -eq 24 ] && [ "$actual" = "$size" ] || fail "$path is not a picture of $size (${actual})"
  done < <(directive picture "$script")
  while IFS= read -r path; do
    [ ! -e "$(place "$path")" ] || fail "$path was written"
  done < <(directive "no file" "$script")
done
[ "$failures" -eq 0 ]
