#!/bin/sh
# unwritable-store.sh VELMORA PREFS: a life used and stored; then the store cannot be written (a
# file-size limit of zero): the app must show the stored 2/3, not a fresh 3/3, say once why
# changes will not be kept, and leave the file as it was.
set -eu
velmora="$1" prefs="$2"
rm -f "$prefs" "$prefs-wal" "$prefs-shm"
"$velmora" --headless --language tr --prefs "$prefs" --device-clock-ms 3600000 \
  --scenario use-a-life.scenario >/dev/null
out=$( (ulimit -f 0 && "$velmora" --headless --language tr --prefs "$prefs" \
  --device-clock-ms 3700000 --scenario unwritable-store.scenario) 2>&1)
echo "$out"
[ "$(echo "$out" | grep -c 'cannot write')" = 1 ]
echo "$out" | grep -q "cannot write $prefs: file too large; changes in this run will not be kept"
"$velmora" --headless --language tr --prefs "$prefs" --device-clock-ms 7200000 \
  --scenario reopened-later.scenario
