# Sourced by the test scripts (screen.sh sources it for the display tests):
# the one way a test says what went wrong.
# fail MESSAGE...: writes "$fail_prefix MESSAGE" ("FAIL: MESSAGE" unless the
# script sets fail_prefix), then what shows why (fail_context, which a
# script defines from fail_log and fail_shot), and ends the test with 1.
# A script that sets fail_go_on instead counts the failure in $failures
# and goes on with its next case.
fail() {
  echo "${fail_prefix:-FAIL:} $*"
  fail_context
  if [ -n "${fail_go_on:-}" ]; then
    failures=$((failures + 1))
    return 0
  fi
  exit 1
}

fail_context() { :; }

# skip REASON...: the test can't run here; ctest counts status 77 as skipped.
skip() {
  echo "skipped: $*"
  exit 77
}

# skip_without TOOL...: skips unless every tool is installed.
skip_without() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
  done
}

# fail_log LABEL FILE [LINES]: the file (its last LINES lines), each line
# marked "  LABEL: ", unless it is empty or missing.
fail_log() {
  [ -s "$2" ] || return 0
  if [ -n "${3:-}" ]; then
    tail -n "$3" "$2"
  else
    cat "$2"
  fi | sed "s/^/  $1: /"
}

# fail_shot NAME: the screen as the test last took it ($work/shot.ppm),
# kept as NAME.png in the temporary folder for whoever reads the failure.
fail_shot() {
  [ -s "$work/shot.ppm" ] || return 0
  local keep="${TMPDIR:-/tmp}/$1.png"
  convert "$work/shot.ppm" "$keep" 2>/dev/null && echo "  last screenshot: $keep"
}

# For a script that runs a table of cases and goes on after a failed one.
# case_result LABEL PROBLEM [STDERR_FILE]: "ok   LABEL" when PROBLEM is
# empty; else "FAIL LABEL: PROBLEM", the program's stderr from the file and
# one more in $failures.
case_result() {
  if [ -z "$2" ]; then
    echo "ok   $1"
    return 0
  fi
  echo "FAIL $1: $2"
  fail_log stderr "${3:-}"
  failures=$((failures + 1))
}

# cases_end: PASS when no case failed, else the test fails.
cases_end() {
  [ "${failures:-0}" = 0 ] || exit 1
  echo PASS
}
