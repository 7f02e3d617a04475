#!/usr/bin/env bash
# Any program can ask the hidden window that owns the forms to close. It
# stays, and so do its forms: the settings dialog and the full-screen saver
# go on and end only their own ways, with exit code 0 and the
# screen-saver-running flag cleared.
# shellcheck source=../settings/dialog.sh
source "$(dirname "$0")/../settings/dialog.sh"
# shellcheck source=../saver/saver_lib.sh
source "$(dirname "$0")/../saver/saver_lib.sh"

# The owner of window HWND, as the driver reads it.
owner_of() {
  e2e_driver select "$1" info >/dev/null
  printf '%s\n' "$E2E_OUT" | grep -oE ' owner=[0-9]+' | head -n1 | cut -d= -f2
}

# Posts WM_CLOSE to OWNER, the way another program would, and gives the
# saver's thread time to get it.
close_owner() {
  [[ -n $1 && $1 != 0 ]] || { e2e_fail "no owner window"; return 1; }
  e2e_drive select "$1" post WM_CLOSE 0 0 sleep 500
}

e2e_begin 1024x768

e2e_note "the settings dialog (/c)"
if settings_start /c && settings_wait_focus OK; then
  close_owner "$(s_field owner)"
  settings_expect_open "after WM_CLOSE to the dialog's owner"
  if settings_wait_focus OK; then
    settings_act click:OK
    settings_expect_end "OK after WM_CLOSE to the owner"
  else
    e2e_fail "the dialog lost the keyboard: $E2E_OUT"
    settings_abandon
  fi
else
  e2e_fail "no settings dialog: $E2E_OUT"
  settings_abandon
fi

e2e_note "the full-screen saver (/s), no password.cpl: a key ends it"
saver_pointer_at 600 40
if saver_start; then
  close_owner "$(owner_of "$SAVER_HWND")"
  saver_probe find "$SAVER_WAIT_MS" sync "$SAVER_WAIT_MS"
  saver_running || e2e_fail "the saver ended after WM_CLOSE to its owner"
  xdotool key space
  saver_expect_end 0 10000
  saver_expect_flag 0
fi
