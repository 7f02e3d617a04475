# shellcheck shell=bash disable=SC2034
# Sourced by the saver's scenarios after e2e.sh: the saver started the way
# Windows starts it, and the probe that watches it (saver_probe.cpp).

# The stored pictures, as the probe opens them.
SAVER_ASSETS_DOS=$(e2e_dos_path "$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../assets" && pwd)")
SAVER_PICTURES=()
for n in 0 1 2 3 4; do SAVER_PICTURES+=("$SAVER_ASSETS_DOS\\picture$n.bmp"); done
readonly SAVER_BACKGROUND="$SAVER_ASSETS_DOS\\background.bmp"

# Timer1 is the form's first timer.
readonly SAVER_TIMER_ID=1

# Generous: a cold start of Wine's desktop has taken seconds.
readonly SAVER_WAIT_MS=15000

SAVER_PID=""
SAVER_HWND=""

# Runs saver_probe.exe with STEPS; a failing check is a failed check here.
saver_probe() {
  local rc=0
  e2e_wine "$LUMRA_E2E_BIN/saver_probe.exe" "$@" || rc=$?
  [[ -n $E2E_OUT ]] && printf '%s\n' "$E2E_OUT" | sed 's/^/   probe: /'
  ((rc == 0)) || e2e_fail "saver_probe $1 ... (exit $rc)"
  return "$rc"
}

# Puts the pointer at X Y for the X server and for Wine alike: the saver's
# first movement, which it gets when its window shows, comes from Wine's idea
# of where the pointer is, and only the X server's moves follow.
saver_pointer_at() {
  xdotool mousemove "$1" "$2"
  saver_probe pointer "$1" "$2"
}

# Starts "<saver> /s" from the shell, the way the system starts a saver, and
# waits for its window. Sets SAVER_PID (the Linux process; its exit status is
# the saver's exit code) and SAVER_HWND.
saver_start() {
  timeout -k 5 300 "$W64" "$LUMRA_SCR" /s >"$E2E_WORK/saver.out" 2>"$E2E_WORK/saver.err" </dev/null &
  SAVER_PID=$!
  saver_probe find "$SAVER_WAIT_MS" || return 1
  SAVER_HWND=$(e2e_value hwnd)
}

saver_running() { kill -0 "$SAVER_PID" 2>/dev/null; }

# The saver ends within MS milliseconds with exit code CODE.
saver_expect_end() {
  local code=$1 ms=$2 rc=0 waited=0
  while saver_running && ((waited < ms)); do
    sleep 0.05
    waited=$((waited + 50))
  done
  if saver_running; then
    e2e_fail "the saver still runs ${ms} ms later"
    return 1
  fi
  wait "$SAVER_PID" || rc=$?
  e2e_expect_eq "the saver's exit code" "$code" "$rc"
}

# The screen-saver-running flag, read by a fresh process.
saver_expect_flag() {
  e2e_driver expect-spi "$1" || e2e_fail "screen-saver-running flag: expected $1"
}
