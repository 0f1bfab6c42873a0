#!/usr/bin/env bash
# reference_page_test.sh: the committed reference of checks and actions is the one zolv-pack writes from the
# catalogue. Usage: reference_page_test.sh PATH-TO-ZOLV-PACK PATH-TO-COMMITTED-PAGE
set -u
pack="$1"
page="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$pack" reference -o "$work/page.md" >/dev/null || { echo "FAIL: zolv-pack reference failed"; exit 1; }
if ! diff -u "$page" "$work/page.md"; then
  echo "FAIL: $page is stale; write it again with: zolv-pack reference -o docs/procedure-reference.md"
  exit 1
fi
"$pack" reference | cmp -s - "$page" || { echo "FAIL: the page on the output differs from the file written"; exit 1; }
echo "the reference page matches the catalogue"
