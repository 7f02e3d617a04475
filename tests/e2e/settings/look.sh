#!/usr/bin/env bash
# Each command line that asks for the settings dialog opens it, and the
# dialog looks the way its form describes it: caption, fixed border, close
# box without minimise or maximise, no taskbar button, client 386x421 at
# 96 dpi, centred on the screen by its outer size, back colour where no
# control covers it, the keyboard on OK. OK closes it again.
#
# The first dialog is also saved as a picture for a person to look at:
# LUMRA_E2E_BIN/settings-dialog.png.
source "$(dirname "$0")/dialog.sh"

LINES=(
  ''        # an empty line: what double-clicking the file gives
  '/c:540'  # the display settings' Settings button, with their window
  '/c'
  '/C'
)

# Points of the client area, in pixels, that no control covers: between and
# below the buttons, left of the frame, between the logo and the frame, in
# the right margin; and one inside the frame, which has the same back colour.
BACK_POINTS=(193,396 193,415 8,300 60,180 378,100 24,359)

# Until every back point shows the back colour (the dialog has painted),
# 5 s at most; E2E_OUT then holds the last look.
look_until_painted() {
  local waited=0 point seen missing
  while :; do
    settings_look "${BACK_POINTS[@]}" || return 1
    missing=0
    for point in "${BACK_POINTS[@]}"; do
      seen=$(printf '%s\n' "$E2E_OUT" | sed -n "s/^pixel=$point://p")
      [[ $seen == "$SETTINGS_BACK" ]] || missing=1
    done
    ((missing == 0 || waited >= 5000)) && return 0
    sleep 0.1
    waited=$((waited + 100))
  done
}

screenshot() {
  local x y w h shot=$LUMRA_E2E_BIN/settings-dialog.png
  IFS=, read -r x y w h <<<"$(s_field outer)"
  if import -display "$DISPLAY" -window root -crop "${w}x${h}+${x}+${y}" +repage "$shot" 2>"$E2E_WORK/import.err"; then
    e2e_note "picture of the dialog: $shot"
  else
    e2e_fail "cannot take a picture of the screen: $(cat "$E2E_WORK/import.err")"
  fi
}

e2e_begin 1024x768
first=1
for tail in "${LINES[@]}"; do
  what="line '$tail'"
  e2e_note "$what"
  settings_start "$tail" || continue
  if ! look_until_painted; then
    e2e_fail "$what: no \"$SETTINGS_TITLE\" dialog: $E2E_OUT"
    settings_abandon
    continue
  fi
  settings_check_frame "$what"
  for point in "${BACK_POINTS[@]}"; do
    e2e_expect_eq "$what: colour at client $point" "$SETTINGS_BACK" \
      "$(printf '%s\n' "$E2E_OUT" | sed -n "s/^pixel=$point://p")"
  done

  settings_wait_focus OK
  e2e_expect_eq "$what: foreground" 1 "$(s_field foreground)"
  e2e_expect_eq "$what: focused control" "Button:OK" "$(s_field focus_class):$(s_field focus_text)"
  e2e_expect_eq "$what: running flag while open" 1 "$(settings_flag)"
  if ((first)); then
    screenshot
    first=0
  fi
  settings_act click:OK
  settings_expect_end "$what, OK clicked"
done
