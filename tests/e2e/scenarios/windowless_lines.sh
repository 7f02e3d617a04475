#!/usr/bin/env bash
# Command lines that run no form: each shows no window, ends with exit code 0
# and leaves the screen-saver-running flag cleared, whatever it was before.
# Only "/a <handle>" asks for a password change, naming that handle; Wine's
# relay trace of mpr.PwdChangePasswordA shows the call and its arguments.
# The desktop is no preview host: it never hides, so a preview there would
# never end.
source "$(dirname "$0")/../e2e.sh"

# tail of the command line | the PwdChangePasswordA call expected in the trace
# (a regular expression on its arguments), or "none"
ROWS=(
  '/a 540|"SCRSAVE",0000021c,'
  '/A 540|none'
  '/x|none'
  '/p junk|none'
  '/p {desktop}|none'
  '/p {shell}|none'
)

e2e_begin
e2e_relay_include 'mpr.PwdChangePasswordA'
# The driver puts in the desktop's handle as it starts the program (the
# handle changes when Wine's desktop restarts); the shell's is read here.
e2e_drive desktop
shell=$(printf '%s\n' "$E2E_OUT" | sed -n 's/.* shell=\([0-9]*\).*/\1/p')

for row in "${ROWS[@]}"; do
  tail=${row%%|*}
  if [[ $tail == *'{shell}'* && ${shell:-0} == 0 ]]; then
    e2e_note "no shell window here: '$tail' not tried"
    continue
  fi
  tail=${tail/\{shell\}/$shell}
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
