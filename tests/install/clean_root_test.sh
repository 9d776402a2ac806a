#!/usr/bin/env bash
# tests/install/clean_root_test.sh velmora_VERSION_ARCH.deb [ROOT]
# The package on a system that holds nothing else: a stock Debian root (scripts/debian-root, in
# build/fresh-root/package or ROOT), the package installed there with apt and only what it depends
# on (no recommended packages), then the installed velmora draws the Title on SDL's offscreen
# driver, in a clean environment with no display. The screenshot must show the Title as the
# desktop draws it (tests/install/title_shown.mjs). The root is removed when the test passes.
# Needs root (scripts/debian-root) and node.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: tests/install/clean_root_test.sh DEB [ROOT]" >&2; exit 2; }
deb="$(realpath "$1")"
cd "$(dirname "$0")/../.."
root="$(realpath -m "${2:-build/fresh-root/package}")"
fail() {
  echo "clean-root package test: $*; the root is kept in $root" >&2
  exit 1
}
in_root() { scripts/debian-root run "$root" "$@"; }

scripts/debian-root make "$root"
cp "$deb" "$root/tmp/velmora.deb"
printf 'frames 3\nscreenshot /tmp/title.png\nquit\n' >"$root/tmp/title.scenario"
in_root sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
  --no-install-recommends /tmp/velmora.deb' >"$root/tmp/apt.log" 2>&1 ||
  fail "apt could not install $(basename "$deb"): $(tail -n 20 "$root/tmp/apt.log")"
in_root env SDL_VIDEODRIVER=offscreen velmora --language tr --seed 7 --prefs /tmp/prefs.db \
  --scenario /tmp/title.scenario >"$root/tmp/velmora.log" 2>&1 ||
  fail "velmora could not draw the Title: $(cat "$root/tmp/velmora.log")"
node tests/install/title_shown.mjs "$root/tmp/title.png" ||
  fail "the Title drawn there is not the desktop's: $root/tmp/title.png"
echo "clean-root package test: $(basename "$deb") installed alone drew the Title offscreen"
scripts/debian-root remove "$root"
