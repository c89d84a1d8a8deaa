#!/bin/sh
# Graphics mode entered and left many times under Xvfb, a key typed into each window while the
# program waits for it: every window is torn down without an X error, and the program ends
# with exit code 0.
#   window_cycles_test.sh CYCLES_PROGRAM [CYCLES]
set -eu
program=$1
cycles=${2:-20}
if [ "${3:-}" != "--inside" ]; then
  # -noreset: between two clients (a program leaving graphics mode, an xdotool ending) Xvfb
  # would reset and refuse the next connection for a moment.
  exec xvfb-run -a -s "-screen 0 1400x1050x24 -noreset" "$0" "$program" "$cycles" --inside
fi

title="TAV window cycles $$"
socket="tav_cycles_$$"
out=$(mktemp -d)
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$out"' EXIT
tmux -L "$socket" new-session -d -x 100 -y 30 \
  "DISPLAY='$DISPLAY' TAV_MUTE=1 SDL_AUDIODRIVER=dummy '$program' '$title' '$out/log' $cycles 2>'$out/errors'; echo \$? >'$out/rc'"
for n in $(seq "$cycles"); do
  for _ in $(seq 200); do
    grep -qx "read $n" "$out/log" 2>/dev/null && break
    [ ! -s "$out/rc" ] || break
    sleep 0.05
  done
  grep -qx "read $n" "$out/log" 2>/dev/null || {
    echo "no key read in cycle $n, exit code $(cat "$out/rc" 2>/dev/null)"
    cat "$out/errors" 2>/dev/null; exit 1; }
  timeout 30 xdotool search --sync --name "$title" >/dev/null || {
    echo "no window named $title in cycle $n"; cat "$out/log" "$out/errors"; exit 1; }
  sleep 0.1  # the program is waiting for the key, not just presenting
  xdotool key Return
done
for _ in $(seq 200); do [ -s "$out/rc" ] && break; sleep 0.05; done
[ -s "$out/rc" ] || { echo "the program did not end"; cat "$out/log"; exit 1; }
[ "$(cat "$out/rc")" = 0 ] || {
  echo "exit code $(cat "$out/rc") after $(grep -c '^key' "$out/log") cycles"; cat "$out/errors"; exit 1; }
[ "$(grep -c '^key 13$' "$out/log")" = "$cycles" ] || { echo "keys lost:"; cat "$out/log"; exit 1; }
echo "window cycles test passed ($cycles cycles)"
