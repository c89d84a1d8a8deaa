#!/bin/sh
# TAV in a real terminal (tmux) with the graphics window under Xvfb: a data file opened,
# F4 hands the terminal to TAV.ovl (its settings in the terminal, the preview and the
# calculation in the window), the shell's screen comes back exactly as it was left, the
# report is viewed, and the program ends.
#   commands_terminal_under_xvfb.sh TAV
set -eu
tav=$(readlink -f "$1")
if [ "${2:-}" != "--inside" ]; then
  # -noreset: between two clients (a program leaving graphics mode, an xdotool ending) Xvfb
  # would reset and refuse the next connection for a moment.
  exec xvfb-run -a -s "-screen 0 1400x1050x24 -noreset" "$0" "$tav" --inside
fi

. "$(dirname "$0")/key_reads.sh"
work=$(mktemp -d)
snaps="$work/snaps"
sock="tavcmd$$"
trap 'tmux -L "$sock" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/DATA"
printf '2 1 1 \r\nPortal frame\r\n3\r\n4\r\n200000000\r\n6   \r\n1 0\r\n2 0\r\n3 0\r\n10 0\r\n11 0\r\n12 0\r\n0 0 0 0 0 \r\n0 4 5 0 0 \r\n6 4 0 0 0 \r\n6 0 0 0 0 \r\n1 2 1 1 \r\n2 3 1 1 \r\n3 4 1 1 \r\n1 0.01 0.0001 200000000\r\n1 0.01 0.0001 200000000\r\n1 0.01 0.0001 200000000\r\n2 1 -10 0 \r\n0 0 0 0\r\n' \
  >"$work/DATA/portal.dat"

tmux -L "$sock" -f /dev/null new-session -d -x 80 -y 25 \
  "cd '$work' && DISPLAY='$DISPLAY' TAV_MUTE=1 SDL_AUDIODRIVER=dummy TERM=tmux-256color LANG=C.UTF-8 LC_ALL= '$tav' --snapshots '$snaps' 2>err; echo \$? >rc; sleep 30"

pane() { tmux -L "$sock" capture-pane -p 2>/dev/null; }
# Waits until the pane shows the text; fails with the pane when it does not.
wait_for() {
  for _ in $(seq 100); do
    pane | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "never shown: $1"; pane; cat "$work/err" 2>/dev/null; exit 1
}
# key KEY: to the shell, once it waits for a key.
done_reads=0
key() {
  wait_read "$snaps" "$done_reads" || exit 1
  done_reads=$(reads "$snaps")
  tmux -L "$sock" send-keys "$@"
}

wait_for 'плоских стержневых конструкций.'
key x
wait_for 'Число элементов'
key F3
wait_for '..\DATA\*.dat'
key Enter
wait_for '..\DATA\portal.dat'
wait_for 'Число элементов     3'
before=$(pane)

key F4
wait_for 'Перенастроить'
# The child's key reads: its settings in the terminal, then the window, one key at a time, as it
# discards keys typed ahead.
wait_read "$snaps/ovl1" 0 || exit 1
child_reads=$(reads "$snaps/ovl1")
tmux -L "$sock" send-keys N
xdotool search --sync --classname 'TAV.ovl' >/dev/null
for k in Return F4 Escape; do
  wait_read "$snaps/ovl1" "$child_reads" || exit 1
  child_reads=$(reads "$snaps/ovl1")
  xdotool key "$k"
done

# Back in the shell: the screen exactly as it was left.
for _ in $(seq 100); do [ "$(pane)" = "$before" ] && break; sleep 0.1; done
[ "$(pane)" = "$before" ] || { echo "the main screen did not come back:"; pane; exit 1; }
[ -f "$work/DATA/portal.res" ] || { echo "no report"; exit 1; }

key F10
for _ in 1 2 3 4 5; do key Down; done
key Enter
key Down
key Enter
wait_for '[ Просмотр результатов расчета ]'
wait_for 'ЗАДАЧА : DATA\portal'
key Escape
wait_for 'F10-меню ESC-выход.'
key Escape
for _ in $(seq 100); do [ -s "$work/rc" ] && break; sleep 0.1; done
[ "$(cat "$work/rc" 2>/dev/null)" = 0 ] || { echo "exit code $(cat "$work/rc" 2>/dev/null)"; cat "$work/err"; exit 1; }
for ext in fi1 fi2 fi3; do
  [ ! -e "$work/DATA/portal.$ext" ] || { echo "work file .$ext left"; exit 1; }
done
echo "TAV terminal and window scenario passed"
