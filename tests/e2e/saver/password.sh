#!/usr/bin/env bash
# How the saver is left: every way out goes through the system's password
# check (password.cpl's VerifyScreenSavePwd), and only its answer decides.
# Our password.cpl (scripted_password_cpl.cpp) answers what ANSWERS holds at
# the moment of the question and notes each question with the pointer's
# display count and where the pointer was for the input that led to it.
#
# Each group of inputs below ends with one that must ask: its question
# comes after those that the inputs before it would have led to, so "exactly
# these questions" also proves that the others asked nothing.
# shellcheck source=../e2e.sh
source "$(dirname "$0")/../e2e.sh"
# shellcheck source=saver_lib.sh
source "$(dirname "$0")/saver_lib.sh"

ANSWERS=$E2E_WORK/answer
ASKS=$E2E_WORK/asks.log
export LUMRA_SAVER_PWD_ANSWERS LUMRA_SAVER_PWD_LOG
LUMRA_SAVER_PWD_ANSWERS=$(e2e_dos_path "$ANSWERS")
LUMRA_SAVER_PWD_LOG=$(e2e_dos_path "$ASKS")

# The pointer starts above the box wherever the box is drawn, so the saver
# records this X from the movement it gets when its window shows.
readonly START_X=600 START_Y=40
# The box's client area at 1024x768 (255,191 with its border, 514x386).
readonly OVER_BOX="512 384" OVER_BOX_LEFT_OF_START="400 300"
readonly BACKGROUND_RIGHT="900 700"

answer() { echo "$1" >"$ANSWERS"; }
asked() { [[ -f $ASKS ]] && wc -l <"$ASKS" || echo 0; }

seen_asks=0
current_answer=""

# expect_asks POINTER AT...: the inputs so far led to exactly one question
# per AT ("x,y" where the pointer was, or * for any), each naming the saver's
# window while the pointer was shown (display count 0, from the -1 it keeps
# while running); afterwards the saver still runs, with the pointer POINTER
# (hidden | shown).
expect_asks() {
  local pointer=$1 expected=$((seen_asks + $# - 1)) waited=0 line i at
  shift
  while (($(asked) < expected)) && ((waited < 10000)); do
    sleep 0.05
    waited=$((waited + 50))
  done
  # Back in its message loop, the saver has acted on the last answer.
  saver_probe find "$SAVER_WAIT_MS" sync "$SAVER_WAIT_MS" cursor "$pointer" "$SAVER_WAIT_MS"
  mapfile -t new < <(tail -n +$((seen_asks + 1)) "$ASKS" 2>/dev/null | tr -d '\r')
  printf '   asked: %s\n' "${new[@]}"
  e2e_expect_eq "questions" "$#" "${#new[@]}"
  i=0
  for at in "$@"; do
    line=${new[i]:-}
    i=$((i + 1))
    [[ -n $line ]] || continue
    [[ $at == '*' ]] && at='[-0-9]+,[-0-9]+'
    [[ $line =~ ^ask\ hwnd=$SAVER_HWND\ answer=$current_answer\ pointer=0\ at=$at$ ]] ||
      e2e_fail "question $i: expected hwnd=$SAVER_HWND answer=$current_answer pointer=0 at=$at, seen '$line'"
  done
  seen_asks=$(asked)
  saver_running || e2e_fail "the saver ended"
}

e2e_begin
e2e_driver spi-set 0
cp "$LUMRA_E2E_BIN/saver_password.cpl" "$E2E_SYSTEM32/password.cpl"
answer 0
current_answer=0

saver_pointer_at "$START_X" "$START_Y"
saver_start || exit 1
saver_probe find "$SAVER_WAIT_MS" cursor hidden "$SAVER_WAIT_MS"

e2e_note "a key asks; answered 0, the saver goes on with the pointer hidden"
xdotool key space
expect_asks hidden "$START_X,$START_Y"
saver_expect_flag 1

e2e_note "movements right of the first one, back onto it, or over the box ask nothing; one left of it asks"
for at in "700 $START_Y" "650 $START_Y" "$START_X $START_Y" "$OVER_BOX_LEFT_OF_START"; do
  # shellcheck disable=SC2086
  xdotool mousemove $at
done
xdotool mousemove $((START_X - 1)) "$START_Y"
expect_asks hidden "$((START_X - 1)),$START_Y"

e2e_note "a click over the box asks nothing; a click on the background asks"
# shellcheck disable=SC2086
xdotool mousemove $OVER_BOX click 1
# shellcheck disable=SC2086
xdotool mousemove $BACKGROUND_RIGHT click 1
expect_asks hidden "${BACKGROUND_RIGHT/ /,}"

e2e_note "a close request asks instead of closing"
# how the close is asked for | the questions it leads to
CLOSE_ROWS=(
  "driver post WM_CLOSE 0 0|*"               # as another program asks
  "driver post WM_SYSCOMMAND 0xF060 0|*"     # SC_CLOSE, as the window menu asks
  "xdotool key alt+F4|* * *"                 # Alt and F4 are key presses too
)
for row in "${CLOSE_ROWS[@]}"; do
  read -ra how <<<"${row%%|*}"
  read -ra asks <<<"${row#*|}"
  e2e_note "  ${how[*]}"
  if [[ ${how[0]} == driver ]]; then
    e2e_drive select "$SAVER_HWND" "${how[@]:1}"
  else
    "${how[@]}"
  fi
  expect_asks hidden "${asks[@]}"
done

e2e_note "answered below 0, the saver goes on and the pointer stays shown"
answer -1
current_answer=-1
xdotool key space
expect_asks shown '*'

e2e_note "answered 1, the saver ends with exit code 0 and clears the running flag"
answer 1
xdotool key space
saver_expect_end 0 10000
saver_expect_flag 0
last=$(tail -n 1 "$ASKS" | tr -d '\r')
[[ $last =~ ^ask\ hwnd=$SAVER_HWND\ answer=1\  ]] || e2e_fail "the last question: '$last'"
