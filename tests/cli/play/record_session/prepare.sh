#!/usr/bin/env bash
# prepare.sh: the game of chance of the seeded_random case, packed into Master Files.
# Arguments: program directory, zolv-pack, source root.
"$2" build "$3/tests/cli/play/seeded_random/dice.yaml" -o "$1/Master Files/DICE.ZLV" >/dev/null
