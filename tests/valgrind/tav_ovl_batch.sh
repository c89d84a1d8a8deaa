#!/usr/bin/env bash
# TAV.ovl --batch on an example model under valgrind: no memory error, no leak, the report.
# Usage: tav_ovl_batch.sh SANITIZED TAV.ovl EXAMPLES_DIR
set -euo pipefail
source "$(dirname "$0")/valgrind_run.sh" "$1"
program=$2 examples=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/DATA"
cp "$examples/PORTAL.dat" "$work/DATA/"
cd "$work"
status=0
vg "$program" --batch 'DATA\PORTAL' || status=$?
if [ "$status" -ne 0 ]; then
  echo "TAV.ovl under valgrind ended with $status (99: valgrind found errors)"
  exit 1
fi
[ -s DATA/PORTAL.res ] || { echo "no report"; exit 1; }
ls DATA/PORTAL.fi? 2>/dev/null && { echo "work files left behind"; exit 1; }
echo "TAV.ovl --batch clean under valgrind"
