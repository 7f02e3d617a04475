#!/usr/bin/env bash
# Command lines that run no form: each shows no window, ends with exit code 0
# and leaves the screen-saver-running flag cleared, whatever it was before.
# Only "/a <handle>" asks for a password change, naming that handle; Wine's
# relay trace of mpr.PwdChangePasswordA shows the call and its arguments.
source "$(dirname "$0")/../e2e.sh"

# tail of the command line | the PwdChangePasswordA call expected in the trace
# (a regular expression on its arguments), or "none"
ROWS=(
  '/a 540|"SCRSAVE",0000021c,'
  '/A 540|none'
  '/x|none'
  '/p junk|none'
)

e2e_begin
e2e_relay_include 'mpr.PwdChangePasswordA'

for row in "${ROWS[@]}"; do
  tail=${row%%|*}
  expected=${row#*|}
  e2e_note "command line tail '$tail'"
  # Set beforehand, so that a program that forgets to clear it is caught.
  e2e_drive spi-set 1
  WINEDEBUG=+relay e2e_driver start "\"$E2E_SCR_DOS\" $tail" exits-windowless 0 10000 expect-spi 0 ||
    e2e_fail "'$tail': the driver's checks failed"
  calls=$(grep -E '^[0-9a-f]+:Call mpr\.PwdChangePasswordA\(' "$E2E_ERR")
  [[ -n $calls ]] && echo "   trace: $calls"
  if [[ $expected == none ]]; then
    [[ -z $calls ]] || e2e_fail "'$tail': PwdChangePasswordA was called"
  elif [[ $(grep -cE "PwdChangePasswordA\([0-9a-f]+ $expected" <<<"$calls") != 1 ]]; then
    e2e_fail "'$tail': expected one call PwdChangePasswordA(... $expected ...)"
  fi
done
