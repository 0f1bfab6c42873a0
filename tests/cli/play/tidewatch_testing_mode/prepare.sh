#!/usr/bin/env bash
# prepare.sh: Tidewatch with its testing switch turned on, as the game's source tells a designer to do it.
# Arguments: program directory, zolv-pack, source root.
work="$1/testing-source"
mkdir -p "$work" && cp "$3/games/tidewatch-splash.png" "$work/" &&
  sed 's/{GVNum: -6, GVVal: 0}/{GVNum: -6, GVVal: 1}/' "$3/games/tidewatch.yaml" >"$work/tidewatch.yaml" &&
  grep -q '{GVNum: -6, GVVal: 1}' "$work/tidewatch.yaml" &&
  "$2" build "$work/tidewatch.yaml" -o "$1/Master Files/TIDEWATCH-TESTING.ZLV" >/dev/null
