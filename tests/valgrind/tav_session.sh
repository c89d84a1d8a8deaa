#!/usr/bin/env bash
# A session of TAV under valgrind, headless: the counts, four tables and the comment typed,
# the model saved and the program left. No memory error, no leak, the data file as worked
# out by hand (tav_session.dat).
# Usage: tav_session.sh SANITIZED TAV
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/valgrind_run.sh" "$1"
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
TAV_MUTE=1 vg "$program" --headless --keys "$here/tav_session.keys" || status=$?
if [ "$status" -ne 0 ]; then
  echo "TAV under valgrind ended with $status (99: valgrind found errors)"
  exit 1
fi
cmp "$here/tav_session.dat" DATA/vg.dat
echo "TAV session clean under valgrind"
