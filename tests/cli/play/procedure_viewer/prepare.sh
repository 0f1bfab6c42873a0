#!/usr/bin/env bash
# prepare.sh: Harbour with its testing switch on, as a designer would turn it on (GV -6 set to 1).
# Arguments: program directory, zolv-pack, source root.
sed 's/{GVNum: -6, GVVal: 0}/{GVNum: -6, GVVal: 1}/' "$3/tests/cli/play/harbour.yaml" >"$1/harbour-testing.yaml" &&
  "$2" build "$1/harbour-testing.yaml" -o "$1/Master Files/HARBOUR-TESTING.ZLV" >/dev/null
