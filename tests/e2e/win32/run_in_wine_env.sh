#!/usr/bin/env bash
# Runs a Windows test program in the shared Wine environment of the
# end-to-end tests (wine_env.sh; LUMRA_E2E_STATE names it), in the program's
# own folder, and passes on its output and exit code.
#   run_in_wine_env.sh PROGRAM.exe [ARGUMENTS...]
set -uo pipefail

program=$1
shift
: "${LUMRA_E2E_STATE:?}"
if [[ ! -f $LUMRA_E2E_STATE/env ]]; then
  echo "FAIL: no Wine environment in $LUMRA_E2E_STATE (the wine.start fixture did not run)"
  exit 1
fi
# shellcheck disable=SC1091
source "$LUMRA_E2E_STATE/env"
export DISPLAY WINEPREFIX WINEDEBUG=-all

cd "$(dirname "$program")" || exit 1
# Into a file, not the runner's pipe: processes Wine starts on the way keep
# the handles they inherit.
log=$(mktemp)
status=0
timeout -k 5 240 "$W64" "$program" "$@" >"$log" 2>&1 </dev/null || status=$?
tr -d '\r' <"$log"
rm -f "$log"

# The decoy password.cpl goes into the system directory for a moment; a
# program that died in between must not leave it to the tests after it.
installed=$WINEPREFIX/drive_c/windows/system32/password.cpl
if [[ -f $installed ]] && cmp -s "$installed" password.cpl; then
  rm -f "$installed"
  echo "FAIL: the decoy password.cpl was left in the system directory"
  status=1
fi
exit "$status"
