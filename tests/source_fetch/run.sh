#!/usr/bin/env bash
# The source fetch's private apt lists, made from a fixture of a host's lists that loosen apt's
# checks in every way a source can: each source is kept as deb-src, and no option or field that
# would let an unsigned or expired Release through is left in them.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$here/../../scripts/web/debian-source" --lists "$here/host" "$out" || exit 1
diff -ru "$here/expected" "$out" || {
  echo "source fetch: the private lists differ from the expected ones (diff above)"
  exit 1
}
