#!/usr/bin/env bash
# What the full-screen saver shows, on a desktop of the size given: one
# borderless, maximised, topmost window over the whole screen and without a
# taskbar button; the background picture at the top-left at its own size and
# black beyond it; the picture box centred, showing picture0 and stepping
# through the five pictures on Timer1; the pointer hidden. A second copy
# started meanwhile ends at once and leaves it alone. Without a password.cpl
# a key ends it, with exit code 0 and the running flag cleared.
#
#   screen.sh WxH
# shellcheck source=../e2e.sh
source "$(dirname "$0")/../e2e.sh"
# shellcheck source=saver_lib.sh
source "$(dirname "$0")/saver_lib.sh"

# Desktop size | where the 514x386 box sits in the client area, centred.
declare -A BOX_AT=(
  [1024x768]="255 191"
  [1280x1024]="383 319"
)
size=${1:?WxH}
[[ -v BOX_AT[$size] ]] || { echo "no expected layout for $size"; exit 2; }
read -r box_x box_y <<<"${BOX_AT[$size]}"
# The picture fills the box's client area, inside its one-pixel border.
picture_x=$((box_x + 1)) picture_y=$((box_y + 1))

e2e_begin "$size"
e2e_driver spi-set 0

# A known place away from the box: nothing here may depend on where an
# earlier test left the pointer.
saver_pointer_at 20 20
saver_start || exit 1
SAVER_FIRST_HWND=$SAVER_HWND

e2e_note "the window, the box and what they show"
saver_probe find "$SAVER_WAIT_MS" frame "$SAVER_WAIT_MS" \
  box "$box_x" "$box_y" "$SAVER_WAIT_MS" \
  picture "${SAVER_PICTURES[0]}" "$picture_x" "$picture_y" "$SAVER_WAIT_MS" \
  backdrop "$SAVER_BACKGROUND" "$SAVER_WAIT_MS" \
  cursor hidden "$SAVER_WAIT_MS"
saver_expect_flag 1

e2e_note "Timer1 steps the box through the pictures"
saver_probe find "$SAVER_WAIT_MS" \
  cycle "$SAVER_TIMER_ID" "$picture_x" "$picture_y" "$SAVER_WAIT_MS" "${SAVER_PICTURES[@]}"

e2e_note "a second copy ends at once, without a window, and leaves the first alone"
e2e_driver start "\"$E2E_SCR_DOS\" /s" exits-windowless 0 10000 ||
  e2e_fail "the second copy did not end at once without a window with exit code 0"
saver_running || e2e_fail "the first copy ended with the second"
saver_probe find "$SAVER_WAIT_MS" frame "$SAVER_WAIT_MS" cursor hidden "$SAVER_WAIT_MS"
e2e_expect_eq "the first copy's window after the second copy" "$SAVER_FIRST_HWND" "$(e2e_value hwnd)"
saver_expect_flag 1

e2e_note "without a password.cpl a key ends it"
xdotool key space
saver_expect_end 0 10000
saver_expect_flag 0
