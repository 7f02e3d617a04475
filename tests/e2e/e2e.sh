# Sourced by every end-to-end scenario: the shared Wine environment that the
# fixture started, and the few moves every scenario makes.
#
# CTest passes (see CMakeLists.txt here):
#   LUMRA_E2E_STATE  the environment's state folder (wine_env.sh)
#   LUMRA_E2E_BIN    the folder of driver.exe, preview_host.exe, password.cpl
#   LUMRA_SCR        the saver under test, as a Linux path
#
# A scenario calls e2e_begin first. Every Wine program runs with its output
# in files under the scenario's work folder, never on a pipe: processes that
# Wine starts on the way (the desktop, the services) keep the output handles
# they inherit, and a test runner reading a pipe would wait for them forever.
# Every run has a time limit, so that a hang fails a step instead of the run.

set -uo pipefail

: "${LUMRA_E2E_STATE:?}" "${LUMRA_E2E_BIN:?}" "${LUMRA_SCR:?}"
if [[ ! -f $LUMRA_E2E_STATE/env ]]; then
  echo "FAIL: no Wine environment in $LUMRA_E2E_STATE (the wine.start fixture did not run)"
  exit 1
fi
# shellcheck disable=SC1091
source "$LUMRA_E2E_STATE/env"
export DISPLAY WINEPREFIX WINEDEBUG=-all

readonly E2E_SYSTEM32=$WINEPREFIX/drive_c/windows/system32
E2E_WORK=$(mktemp -d "$LUMRA_E2E_STATE/work.XXXXXX")
E2E_FAILURES=0
E2E_RUNS=0
E2E_OUT=""

# Z: is the Linux root in every prefix.
e2e_dos_path() { local p=$1; printf 'Z:%s' "${p//\//\\}"; }

E2E_SCR_DOS=$(e2e_dos_path "$LUMRA_SCR")

e2e_note() { echo "-- $*"; }

# A failed check is reported and counted; the scenario goes on, so that one
# run shows every check that does not hold.
e2e_fail() {
  echo "FAIL: $*"
  E2E_FAILURES=$((E2E_FAILURES + 1))
}

e2e_expect_eq() {
  local what=$1 expected=$2 seen=$3
  [[ $seen == "$expected" ]] || e2e_fail "$what: expected '$expected', seen '$seen'"
}

# Runs a Windows program under the time limit E2E_LIMIT (seconds, default 60)
# and sets E2E_OUT to its stdout and E2E_ERR to the file with its stderr.
# Answers its exit code (124 or 137: the limit ran out).
e2e_wine() {
  local attempt rc
  for attempt in 1 2 3; do
    E2E_RUNS=$((E2E_RUNS + 1))
    # A run inside $(...) counts in a subshell, whose count never comes
    # back: its process id keeps its files from those of the next run.
    local name=run$E2E_RUNS
    ((BASHPID == $$)) || name+=-$BASHPID
    local out=$E2E_WORK/$name.out
    rc=0
    E2E_ERR=$E2E_WORK/$name.err
    timeout -k 5 "${E2E_LIMIT:-60}" "$W64" "$@" >"$out" 2>"$E2E_ERR" </dev/null || rc=$?
    E2E_OUT=$(tr -d '\r' <"$out")
    # Now and then Wine's loader finds the address it wants for a new
    # process taken and gives up before the program runs at all: that run
    # says nothing about the program, so it is made again.
    ((rc != 0)) && grep -q 'failed to map the shared user data' "$E2E_ERR" || break
    echo "   (wine could not start the process; again)"
  done
  return "$rc"
}

# The driver's steps (see tools/driver.cpp); prints what it read.
e2e_driver() {
  local rc=0
  e2e_wine "$LUMRA_E2E_BIN/driver.exe" "$@" || rc=$?
  [[ -n $E2E_OUT ]] && printf '%s\n' "$E2E_OUT" | sed 's/^/   driver: /'
  return "$rc"
}

# Like e2e_driver, but a failing step is a failed check.
e2e_drive() {
  e2e_driver "$@" || e2e_fail "driver $* (exit $?)"
}

# The value of KEY=... in the last run's output.
e2e_value() { printf '%s\n' "$E2E_OUT" | sed -n "s/^$1=//p" | head -n1; }

e2e_install_password_cpl() { cp "$LUMRA_E2E_BIN/password.cpl" "$E2E_SYSTEM32/password.cpl"; }
e2e_remove_password_cpl() { rm -f "$E2E_SYSTEM32/password.cpl"; }

# Wine's relay trace, restricted to the routines named ("dll.Routine;..."):
# the trace of WINEDEBUG=+relay runs then shows those calls and no others.
e2e_relay_include() {
  E2E_LIMIT=30 e2e_wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d "$1" /f ||
    e2e_fail "cannot set RelayInclude"
}
e2e_relay_off() {
  E2E_LIMIT=30 e2e_wine reg delete 'HKCU\Software\Wine\Debug' /v RelayInclude /f || true
}

# Wine's own processes, which live as long as the server, and the harness's
# keeper of the desktop (wine_env.sh; the kernel cuts the name short).
readonly E2E_WINE_OWN='^(wineserver64|wineserver|services.exe|winedevice.exe|plugplay.exe|svchost.exe|rpcss.exe|explorer.exe|conhost.exe|desktop_keeper.*)$'

e2e_leftovers() {
  local p comm
  for p in /proc/[0-9]*; do
    [[ $(readlink "$p/exe" 2>/dev/null) == */wine/wine* ]] || continue
    tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    comm=$(cat "$p/comm" 2>/dev/null) || continue
    [[ $comm =~ $E2E_WINE_OWN ]] && continue
    echo "${p#/proc/} $comm"
  done
}

# A scenario's result is its failed checks: it ends by running off its end.
e2e_end() {
  local left
  trap - EXIT
  left=$(e2e_leftovers)
  if [[ -n $left ]]; then
    e2e_fail "left running: $(echo "$left" | tr '\n' ' ')"
    awk '{print $1}' <<<"$left" | xargs -r kill -KILL 2>/dev/null || true
  fi
  e2e_relay_off >/dev/null 2>&1
  e2e_remove_password_cpl
  if ((E2E_FAILURES > 0)); then
    echo "$E2E_FAILURES failed check(s); outputs in $E2E_WORK"
    exit 1
  fi
  rm -rf "$E2E_WORK"
  exit 0
}

# e2e_begin [WxH]: the desktop size the scenario needs (default 1024x768),
# no password.cpl in the system folder, and the end-of-scenario checks.
e2e_begin() {
  local size=${1:-1024x768} left
  left=$(e2e_leftovers)
  if [[ -n $left ]]; then
    echo "-- ending what an earlier test left running: $(echo "$left" | tr '\n' ' ')"
    awk '{print $1}' <<<"$left" | xargs -r kill -KILL 2>/dev/null || true
  fi
  bash "$(dirname "${BASH_SOURCE[0]}")/wine_env.sh" desktop "$LUMRA_E2E_STATE" "$size" ||
    { echo "FAIL: cannot give the desktop the size $size"; exit 1; }
  e2e_remove_password_cpl
  trap e2e_end EXIT
}
