#!/usr/bin/env bash
# The dialog is centred by its real outer size in whole twips, the halved
# difference taken toward zero: on screens where the difference is odd, and
# on one smaller than the dialog, where the offsets are negative and nothing
# holds the dialog on the screen. (look.sh covers the usual 1024x768.)
source "$(dirname "$0")/dialog.sh"

# Odd differences: a rule that rounds the half pixel up lands one pixel off.
# Smaller than the dialog: one that floors, or clamps to the screen, does.
SCREENS=(1023x767 321x241)

e2e_begin 1024x768
for size in "${SCREENS[@]}"; do
  e2e_note "desktop $size"
  bash "$(dirname "$0")/../wine_env.sh" desktop "$LUMRA_E2E_STATE" "$size" ||
    { e2e_fail "cannot give the desktop the size $size"; continue; }
  settings_start /c || continue
  if settings_look; then
    e2e_expect_eq "desktop $size: screen" "${size/x/,}" "$(s_field screen)"
    settings_check_frame "desktop $size"
  else
    e2e_fail "desktop $size: no \"$SETTINGS_TITLE\" dialog: $E2E_OUT"
  fi
  # The close box may be off this screen: the window's own Close.
  e2e_driver select "$(s_line_value "$S_HOLDER_OUT" hwnd)" post WM_SYSCOMMAND 0xF060 0 >/dev/null ||
    e2e_fail "desktop $size: cannot ask the dialog to close"
  settings_expect_end "desktop $size, closed"
done
# The next scenario finds the desktop it expects without a restart.
bash "$(dirname "$0")/../wine_env.sh" desktop "$LUMRA_E2E_STATE" 1024x768 >/dev/null ||
  e2e_fail "cannot give the desktop its usual size back"
