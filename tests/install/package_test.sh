#!/usr/bin/env bash
# tests/install/package_test.sh velmora_VERSION_ARCH.deb
# Installs the package with apt as a user would, runs the installed velmora on its demo from an
# empty folder outside the tree, and purges the package: none of its files may stay behind.
set -euo pipefail
deb="$(realpath "$1")"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 -qq)
fail() {
  echo "package test: $*" >&2
  exit 1
}
# One package test at a time on a machine: another would install and remove the same package.
exec 9>"${TMPDIR:-/tmp}/velmora-package-test.lock"
flock 9

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
apt-step() {
  "${apt[@]}" "$@" >apt.log 2>&1 || fail "apt-get $* failed: $(cat apt.log)"
}

apt-step install -y "$deb"
files="$(dpkg-query -L velmora)"
version="$(env -u VELMORA_ASSETS /usr/bin/velmora --version)"
[ "$version" = "velmora $(dpkg-query -W -f='${Version}' velmora)" ] || fail "--version says $version"
env -u VELMORA_ASSETS -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/velmora --headless \
  --prefs "$work/prefs.db" >demo.txt 2>&1 || fail "the demo failed: $(cat demo.txt)"
grep -q 'screen="Cevap Screen"' demo.txt || fail "the demo did not reach an answer: $(cat demo.txt)"
echo "package test: $version installed from $(basename "$deb") ran its demo"

apt-step purge -y velmora
! dpkg-query -W -f='${Status}' velmora 2>/dev/null | grep -q "ok installed" || fail "still installed"
while read -r f; do
  # Directories such as /usr/share/icons belong to others too.
  [ -d "$f" ] && [ ! -L "$f" ] && [[ "$f" != *velmora* ]] && continue
  [ -e "$f" ] || [ -L "$f" ] && fail "$f is still there after the purge"
done <<<"$files"
echo "package test: purged, nothing left behind"
