# A step of ./run.sh or ./test.sh whose output goes to a log; source this file.
#   run_step NAME LOG COMMAND...   runs COMMAND with its output in LOG; when it
#                                  fails, says which step failed and prints the
#                                  end of LOG, then exits with its status
run_step() {
  local name=$1 log=$2 status=0
  shift 2
  mkdir -p "$(dirname "$log")"
  "$@" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "${STEP_SCRIPT:-$(basename "$0")}: step '$name' failed (exit $status); the end of its log $log:" >&2
    tail -n 80 "$log" >&2
    exit "$status"
  fi
}
