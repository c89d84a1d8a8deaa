# Sourced by the window scenarios: a key is sent only once the program waits for one. Run with
# --snapshots, a program writes one snapshot (NNNN.txt and .attr, or NNNN.png) before every key
# read, so the count of snapshots is the count of key reads so far.

# reads DIR: the key reads so far.
reads() { ls "$1" 2>/dev/null | sed -n 's/^\([0-9][0-9][0-9][0-9]\)\..*/\1/p' | sort -u | wc -l; }

# wait_read DIR COUNT: until the program has begun its key read number COUNT + 1.
wait_read() {
  for _ in $(seq 600); do
    [ "$(reads "$1")" -gt "$2" ] && return 0
    sleep 0.05
  done
  echo "no key read after read $2 in $1"
  return 1
}
