#!/usr/bin/env bash
# prepare.sh: Harbour naming a help document of its own, with its testing tools on, and a Harbour whose help
# row names a shell script; the document and the script are put into the program directory.
# Arguments: program directory, zolv-pack, source root.
source="$3/tests/cli/play/harbour.yaml"
with_help() {
  local text="${1//\\/\\\\}"
  sed -e "s/{GVNum: -6, GVVal: 0}/{GVNum: -6, GVVal: 1}/" \
    -e "s|^  - {CNum: 20, CType: 6, |  - {CNum: 6, CType: 99, CText: '$text'}\n&|" "$source"
}
mkdir -p "$1/Help" &&
  printf '<html><body>Harbour help</body></html>\n' >"$1/Help/Harbour.html" &&
  printf '#!/bin/sh\ntouch "$(dirname "$0")/ran"\n' >"$1/harbour.sh" && chmod +x "$1/harbour.sh" &&
  with_help 'Help\Harbour.html' >"$1/harbour-help.yaml" &&
  with_help 'harbour.sh' >"$1/harbour-script.yaml" &&
  "$2" build "$1/harbour-help.yaml" -o "$1/Master Files/HARBOUR-HELP.ZLV" >/dev/null &&
  "$2" build "$1/harbour-script.yaml" -o "$1/Master Files/HARBOUR-SCRIPT.ZLV" >/dev/null
