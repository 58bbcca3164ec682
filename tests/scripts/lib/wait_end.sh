# Sourced by the scripts that start a program and wait for it to end.
# ends_within TENTHS PID: waits up to TENTHS tenths of a second for PID to
# end; 1 when it still runs then. It leaves the reaping to the caller, who
# decides what a program still running means.
ends_within() {
  local _
  for _ in $(seq "$1"); do
    kill -0 "$2" 2>/dev/null || return 0
    sleep 0.1
  done
  ! kill -0 "$2" 2>/dev/null
}
