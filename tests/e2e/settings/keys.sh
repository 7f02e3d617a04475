#!/usr/bin/env bash
# The keyboard in the settings dialog: the focus starts on OK, Tab and
# Shift+Tab move it between OK and Cancel and the focused button is drawn as
# the one Enter takes; Escape does nothing, since neither button cancels;
# Enter on Cancel ends the program.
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

e2e_begin 1024x768
if settings_start /c; then
  for step in "${STEPS[@]}"; do
    IFS='|' read -r keys on other <<<"$step"
    what="keys '${keys:-none}'"
    [[ -n $keys ]] && settings_act "keys:$keys"
    expect_focus "$what" "$on" "$other"
    settings_expect_open "$what"
  done
  settings_act keys:Return
  settings_expect_end "Enter on Cancel"
fi
