#!/usr/bin/env bash
# prepare.sh: a game position file that is not an archive, for the warning of a failed load.
mkdir -p "$1/Saved Games" && printf 'not a zip archive' >"$1/Saved Games/broken.ZVG"
