#!/usr/bin/env bash
# The include check on a small tree of wrong-way includes: it must fail and name each one, file
# and line; and on the repository itself it must pass.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
check="$here/../../scripts/check-includes"
output="$("$check" "$here/fixture")"
status=$?
if [ "$status" -ne 1 ]; then
  echo "include check on the fixture: exit status $status, expected 1"
  exit 1
fi
if ! diff -u "$here/expected.txt" - <<<"$output"; then
  echo "include check on the fixture: other findings than expected (diff above)"
  exit 1
fi
"$check" || exit 1
