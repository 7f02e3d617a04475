#!/usr/bin/env bash
# Every way a person closes the settings dialog ends the program with exit
# code 0 and clears the screen-saver-running flag that it set at the start.
source "$(dirname "$0")/dialog.sh"

# What the person does (see settings_act in dialog.sh); keys go to the
# focused control, which is OK at first.
ACTIONS=(
  click:OK
  click:Cancel
  click:close-box
  keys:alt+space,c  # the window menu's Close
  keys:alt+F4
  keys:Return       # Enter on the focused OK
  keys:space        # as a focused push button takes it
)

e2e_begin 1024x768
for action in "${ACTIONS[@]}"; do
  e2e_note "$action"
  settings_start /c || continue
  # Keys reach the dialog only once it is the foreground window.
  if ! settings_wait_focus OK; then
    e2e_fail "$action: no \"$SETTINGS_TITLE\" dialog: $E2E_OUT"
    settings_abandon
    continue
  fi
  e2e_expect_eq "$action: running flag while open" 1 "$(settings_flag)"
  settings_act "$action"
  settings_expect_end "$action"
done
