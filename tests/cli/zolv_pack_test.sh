#!/usr/bin/env bash
# zolv_pack_test.sh: end-to-end tests of zolv-pack: exit statuses, messages with line and column, and a
# round trip through a master file. Usage: zolv_pack_test.sh PATH-TO-ZOLV-PACK
set -u
pack="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
failures=0

# expect STATUS TEXT COMMAND...: the command exits with STATUS and prints TEXT (stdout or stderr).
expect() {
  local status="$1" text="$2"
  shift 2
  local output actual
  output="$("$@" 2>&1)"
  actual=$?
  if [ "$actual" -ne "$status" ] || ! grep -qF -- "$text" <<<"$output"; then
    echo "FAIL: $* exited $actual (wanted $status and '$text'):"
    sed 's/^/    /' <<<"$output"
    failures=$((failures + 1))
  fi
}

# absent FILE: the file was not written.
absent() {
  if [ -e "$1" ]; then
    echo "FAIL: $1 was written"
    failures=$((failures + 1))
  fi
}

printf 'BM\x1e\0\0\0\0\0\0\0\x1a\0\0\0\x0c\0\0\0\x01\0\x01\0\x01\0\x18\0\0\0\xff\0' > splash.bmp
cat > game.yaml <<'YAML'
C:
  - {CNum: 1, CType: 99, CText: Pack Test}
R:
  - {RNum: -1, MCol: 9, MRow: 9, RDrawType: 2, MName: Level 1}
  - {RNum: 3, MLevel: 1, MCol: 1, MRow: 1, RDescMsg: 1, MName: Hall}
M:
  - MsgNum: 1
    MsgText: |-
      A hall.
      Quiet.
Pp:
  - {PNum: 1, PDesc: You, PRm: 3}
Mb:
  - {MsgClass: 1, MsgBmp: {file: splash.bmp}}
GV: {-3: 1, 1: 0}
procedures:
  - GNum: 1
    title: Intro
    body:
      - condition:
          if: [{check: 5, p: [1, 0, 1]}]
          then: [{action: 1, p: [1]}]
YAML
printf 'R:\n  - {RNum: 3}\n  - {RNum: 4\nM: []\n' > syntax.yaml
printf 'R:\n  - {RNum: 3, MNmae: Hall}\n' > unknown.yaml
sed 's/  - {RNum: 3, MLevel: 1, MCol: 1, MRow: 1, RDescMsg: 1, MName: Hall}/&\nX:\n  - {RNum: 3, XNum: 2, XDest: 9, XType: 1}/' \
  game.yaml > problems.yaml
printf 'not a zip archive' > plain.ZLV
printf 'PK\x03\x04 broken' > broken.ZLV

# Usage.
expect 2 "no command given" "$pack"
expect 0 "zolv-pack build GAME.yaml -o GAME.ZLV" "$pack" --help
expect 2 "unknown command 'pack'" "$pack" pack game.yaml
expect 2 "build needs -o and an output file" "$pack" build game.yaml
expect 2 "unknown option '--fast'" "$pack" build game.yaml -o x.ZLV --fast
expect 2 "missing.yaml: no such file" "$pack" build missing.yaml -o x.ZLV
expect 2 "reference takes no input" "$pack" reference game.yaml
expect 0 "### action 4: set-property" "$pack" reference

# Errors name file, line and column, and nothing is written.
expect 1 "syntax.yaml:4:" "$pack" build syntax.yaml -o syntax.ZLV
absent syntax.ZLV
expect 1 "unknown.yaml:2:15: R row 1, MNmae: unknown field of table R" "$pack" check unknown.yaml
expect 1 "problems.yaml:7:31: X row 1 (RNum 3, XNum 2), XDest: room 9 does not exist" "$pack" check problems.yaml
expect 1 "not built: 1 problem (--force builds anyway)" "$pack" build problems.yaml -o problems.ZLV
absent problems.ZLV
expect 0 "warning: problems.yaml:7:31" "$pack" build problems.yaml -o problems.ZLV --force
expect 1 "room 9 does not exist" "$pack" check problems.ZLV
expect 1 "cannot unpack: invalid file format" "$pack" unpack plain.ZLV -o plain.yaml
absent plain.yaml
expect 1 "cannot unpack: invalid file format" "$pack" check broken.ZLV

# Hostile sources are refused with their place, never with a crash, and nothing is written.
printf 'Mb:\n  - {MsgClass: 1, MsgBmp: !!binary "\xc3\xa9"}\n' > binary.yaml
printf 'R:\n  - {RNum: 3, MName: !bytes "\xc3\xa9"}\n' > bytes.yaml
printf 'procedures:\n  - GNum: 1\n    body: &b\n      - {action: 1}\n      - loop: {repeat: *b, until: [{check: 1}]}\n' \
  > alias.yaml
printf 'procedures:\n  - GNum: 1\n    body:\n      - condition:\n          if: &g [{group: *g}]\n' > group.yaml
{ printf 'R: '; head -c 100000 /dev/zero | tr '\0' '['; } > deep.yaml
expect 1 "binary.yaml:2:27: Mb row 1, MsgBmp: the !!binary data is not valid base64" "$pack" build binary.yaml -o hostile.ZLV
expect 1 "bytes.yaml:2:22: R row 1, MName: the !bytes data is not valid base64" "$pack" build bytes.yaml -o hostile.ZLV
expect 1 "alias.yaml:5:9: procedures row 1 (GNum 1): this part holds itself" "$pack" build alias.yaml -o hostile.ZLV
expect 1 "group.yaml:5:19: procedures row 1 (GNum 1): this part holds itself" "$pack" check group.yaml
expect 1 "deep.yaml:1:" "$pack" check deep.yaml
absent hostile.ZLV

# A picture named in a source may not lead out of the source's folder, through a link or '..'.
mkdir -p private linked
printf 'private' > private/secret.bmp
ln -s ../private/secret.bmp linked/splash.bmp
sed 's/MsgBmp: {file: splash.bmp}/MsgBmp: {file: splash.bmp}}\n  - {MsgClass: 2, MsgBmp: {file: ..\/splash.bmp}/' \
  game.yaml > linked/game.yaml
expect 1 "linked/game.yaml:14:34: Mb row 1, MsgBmp: picture file 'splash.bmp' leads out of the source's folder" \
  "$pack" build linked/game.yaml -o linked.ZLV
expect 1 "linked/game.yaml:15:34: Mb row 2, MsgBmp: picture file '../splash.bmp' must be a relative path inside" \
  "$pack" build linked/game.yaml -o linked.ZLV
absent linked.ZLV

# A master file holds exactly the nineteen tables and survives a round trip.
expect 0 "built game.ZLV" "$pack" build game.yaml -o game.ZLV
expect 0 "game.ZLV: no problems" "$pack" check game.ZLV
entries="$(python3 -c 'import sys, zipfile; print(" ".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' game.ZLV)"
if [ "$entries" != "A.DAT C.DAT CL.DAT GV.DAT I.DAT M.DAT MB.DAT O.DAT P.DAT PH.DAT PP.DAT R.DAT S.DAT T.DAT U.DAT V.DAT VC.DAT VH.DAT X.DAT" ]; then
  echo "FAIL: game.ZLV holds: $entries"
  failures=$((failures + 1))
fi
expect 0 "unpacked game.ZLV to out/game.yaml" "$pack" unpack game.ZLV -o out/game.yaml
cmp -s splash.bmp out/game-picture-1.bmp || { echo "FAIL: the picture did not come back"; failures=$((failures + 1)); }
expect 0 "built again.ZLV" "$pack" build out/game.yaml -o again.ZLV
expect 0 "unpacked" "$pack" unpack again.ZLV -o again/game.yaml
cmp -s out/game.yaml again/game.yaml || { echo "FAIL: the rebuilt master unpacks differently"; failures=$((failures + 1)); }
grep -q "^procedures:" out/game.yaml || { echo "FAIL: procedures not in tree form"; failures=$((failures + 1)); }

# With --names the procedures name their codes and parameters, and build to the same tables.
expect 2 "that option does not belong to build" "$pack" build game.yaml -o x.ZLV --names
expect 0 "unpacked" "$pack" unpack game.ZLV -o named/game.yaml --names
grep -qF "{check: global-variable, variable: 1, source: 1}" named/game.yaml ||
  { echo "FAIL: the check is not named"; failures=$((failures + 1)); }
expect 0 "built named.ZLV" "$pack" build named/game.yaml -o named.ZLV
expect 0 "unpacked" "$pack" unpack named.ZLV -o named-again/game.yaml
cmp -s out/game.yaml named-again/game.yaml || { echo "FAIL: the named source builds other tables"; failures=$((failures + 1)); }

# Folders of table files work as targets and inputs.
expect 0 "built tables/" "$pack" build game.yaml -o tables/
expect 0 "tables: no problems" "$pack" check tables
expect 0 "unpacked tables" "$pack" unpack tables -o folder.yaml --inline-pictures
grep -q 'MsgBmp: !!binary' folder.yaml || { echo "FAIL: picture not inline"; failures=$((failures + 1)); }

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "all zolv-pack checks passed"
