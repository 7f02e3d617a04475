#!/usr/bin/env bash
# The keyboard in the settings dialog: the focus starts on OK, Tab and
# Shift+Tab move it between OK and Cancel and the focused button is drawn as
# the one Enter takes; Escape does nothing, since neither button cancels;
# the focus stays on Cancel while another program has the activation and
# after the dialog gets it back; Enter on Cancel ends the program.
source "$(dirname "$0")/dialog.sh"

# Checks where the focus is and which button is drawn as the default one.
expect_focus() {
  local what=$1 on=$2 other=$3
  settings_wait_focus "$on" || { e2e_fail "$what: no dialog: $E2E_OUT"; return 1; }
  e2e_expect_eq "$what: focused control" "Button:$on" "$(s_field focus_class):$(s_field focus_text)"
  e2e_expect_eq "$what: $on drawn as the default button" 1 \
    "$(printf '%s\n' "$E2E_OUT" | sed -n "s/^button=$on at=[^ ]* default=\([01]\).*/\1/p")"
  e2e_expect_eq "$what: $other not drawn as the default button" 0 \
    "$(printf '%s\n' "$E2E_OUT" | sed -n "s/^button=$other at=[^ ]* default=\([01]\).*/\1/p")"
}

# keys pressed | where the focus must be afterwards | the other button
STEPS=(
  '|OK|Cancel'
  # Tab after Escape: once Tab has moved the focus, Escape has been handled.
  'Escape,Tab|Cancel|OK'
  'Tab|OK|Cancel'
  'shift+Tab|Cancel|OK'
)

# Another program's window takes the activation and the dialog gets it back
# (HOW: "activate" as the task switcher does, or an action of settings_act);
# then the focus must be on the button ON, and not on OFF.
away_and_back() {
  local what=$1 how=$2 on=$3 off=$4 job out other
  E2E_RUNS=$((E2E_RUNS + 1))
  s_background "other$E2E_RUNS" "$SETTINGS_PROBE" other "$S_PID" 10000
  job=$S_JOB
  out=$E2E_WORK/other$E2E_RUNS.out
  if ! s_await_line "$out" other "$job" 15000; then
    e2e_fail "$what: no other window: $(tr -d '\r' <"$out" | tr '\n' ' ')"
    kill "$job" 2>/dev/null
    wait "$job" 2>/dev/null
    return 1
  fi
  other=$(s_line_value "$out" other)
  e2e_expect_eq "$what: the other window took the activation" 1 "$(s_line_value "$out" other_foreground)"
  e2e_expect_eq "$what: the dialog let go of the activation and the keyboard" 1 \
    "$(s_line_value "$out" dialog_let_go)"
  if [[ $how == activate ]]; then
    e2e_wine "$SETTINGS_PROBE" activate "$S_PID" || e2e_fail "$what: cannot activate the dialog: $E2E_OUT"
  else
    settings_look >/dev/null && settings_act "$how"
  fi
  expect_focus "$what" "$on" "$off"
  # Closed only once the dialog is active again: closing the active window
  # would hand the activation on by itself.
  e2e_driver select "$other" post WM_CLOSE 0 0 >/dev/null || e2e_fail "$what: cannot close the other window"
  wait "$job"
  e2e_expect_eq "$what: the other window closed" 1 "$(s_line_value "$out" other_closed)"
}

# how the dialog gets the activation back; the focus is on Cancel before
RETURNS=(
  activate
  click:caption
)

e2e_begin 1024x768
if settings_start /c; then
  for step in "${STEPS[@]}"; do
    IFS='|' read -r keys on other <<<"$step"
    what="keys '${keys:-none}'"
    [[ -n $keys ]] && settings_act "keys:$keys"
    expect_focus "$what" "$on" "$other"
    settings_expect_open "$what"
  done
  for how in "${RETURNS[@]}"; do
    what="away and back by $how"
    away_and_back "$what" "$how" Cancel OK
    settings_expect_open "$what"
  done
  settings_act keys:Return
  settings_expect_end "Enter on Cancel"
fi
