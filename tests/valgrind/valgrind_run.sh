# Shared by the valgrind scenarios (sourced): skips where valgrind cannot run, and runs a
# program under memcheck, failing on any error or definite leak.
# Usage in a scenario: source valgrind_run.sh SANITIZED; vg PROGRAM ARGS...
if [ "$1" = 1 ]; then
  echo "skipped: valgrind cannot run programs built with AddressSanitizer (tools/test runs this in a plain tree)"
  exit 77
fi
if ! command -v valgrind >/dev/null; then
  echo "skipped: valgrind is not installed"
  exit 77
fi
vg() {
  valgrind --quiet --error-exitcode=99 --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --track-fds=no "$@"
}
