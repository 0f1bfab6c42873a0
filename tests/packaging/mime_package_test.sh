#!/usr/bin/env bash
# The shared-mime-info package is well-formed, valid against the format's rules as the database compiler reads
# them, and tells both file types by their extensions in any letter case.
set -euo pipefail
mime="$1"
xmllint --noout "$mime"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/mime/packages"
cp "$mime" "$work/mime/packages/"
# update-mime-database refuses a package that breaks the format and says why.
out="$(XDG_DATA_HOME="$work" XDG_DATA_DIRS="$work" update-mime-database "$work/mime" 2>&1)"
if [ -n "$out" ]; then echo "$out"; exit 1; fi
for pair in "x-zolv-master:*.zlv" "x-zolv-position:*.zvg"; do
  type="application/${pair%%:*}"
  glob="${pair#*:}"
  # A case-sensitive glob would end in ":cs", so the whole line must be exactly this.
  grep -qxF "60:$type:$glob" "$work/mime/globs2" || { echo "no case-insensitive glob $glob for $type"; cat "$work/mime/globs2"; exit 1; }
  grep -qxF "$type application/zip" "$work/mime/subclasses" || { echo "$type is not a zip"; exit 1; }
done
echo "mime package valid"
