#!/bin/sh
# The real window under Xvfb: draws, reads the keys that xdotool types, and shows the
# picture scaled by a whole factor in a screenshot.
#   window_test.sh DEMO_PROGRAM
set -eu
demo=$1
if [ "${2:-}" != "--inside" ]; then
  exec xvfb-run -a -s "-screen 0 1400x1050x24" "$0" "$demo" --inside
fi

title="TAV window test $$"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$demo" "$title" >"$out/keys" 2>"$out/errors" &
pid=$!
xdotool search --sync --name "$title" >/dev/null
for _ in $(seq 100); do grep -q ready "$out/keys" && break; sleep 0.1; done
scale=$(sed -n 's/^ready //p' "$out/keys")
[ -n "$scale" ] || { echo "the window never became ready"; cat "$out/errors"; exit 1; }

timeout 10 import -window root "$out/shot.png"
xdotool key F1 shift+F1 alt+minus alt+equal alt+c ctrl+Home ctrl+End 1 period 5 plus KP_Enter Escape
wait "$pid"

expected="ready $scale
315
340
386
387
302
375
373
49
46
53
43
13
27"
if [ "$(cat "$out/keys")" != "$expected" ]; then
  echo "keys differ:"; cat "$out/keys"; exit 1
fi

# The 100 x 50 yellow bar, each pixel a scale x scale square.
yellow=$(convert "$out/shot.png" -format %c histogram:info:- | sed -n 's/^ *\([0-9]*\):.*#FFFF55.*/\1/p')
want=$((100 * 50 * scale * scale))
if [ "${yellow:-0}" -ne "$want" ]; then
  echo "yellow pixels: ${yellow:-none}, expected $want (scale $scale)"; exit 1
fi
echo "window test passed (scale $scale)"
