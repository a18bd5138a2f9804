# Prints, at the end of a failed run, what failed: the log of a whole test
# suite runs to megabytes, and whoever reads only its last lines (a CI page
# that keeps the head and the tail) must still see which test failed and
# why. Sourced, not run.
#
#   vx_print_failures <ctest log>
#
# Lists the failed test programs, then each failed test case with the first
# lines of every failed check and sanitizer report, at most a screenful.
vx_print_failures() {
  local log="$1"
  echo "failures: test programs"
  grep -E '^[[:space:]]+[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Exception|Subprocess aborted|Child aborted|Not Run)\)' "$log" \
    | sed 's/^[[:space:]]*/  /' || true
  echo "failures: test cases"
  grep -E '^\[  FAILED  \] [A-Za-z_0-9/]+\.[A-Za-z_0-9/]+' "$log" | sed -e 's/ ([0-9]* ms)$//' -e 's/^\[  FAILED  \] /  failed: /' \
    | sort -u || true
  echo "failures: first checks and reports"
  grep -E -A4 ': Failure$|^==[0-9]+==ERROR: |runtime error: |^WARNING: ThreadSanitizer' "$log" | head -n 60 | sed 's/^/  /' || true
}
