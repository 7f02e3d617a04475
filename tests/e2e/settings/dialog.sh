# shellcheck shell=bash
# Sourced by the settings dialog's scenarios: starts the saver with a
# command line that opens the dialog, looks at the dialog through
# settings_probe.exe, acts on it the way a person does (xdotool: the real
# pointer and keyboard of the X display), and sees how the process ends.
#
# While a dialog is up, driver.exe runs in the background as its holder: it
# started the saver, keeps its process handle, and reports its exit code
# whenever it ends. A process that ends before anyone looks is still
# accounted for, which a later "attach PID" could not do.
# shellcheck source=../e2e.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"

# shellcheck disable=SC2034  # the scenarios' own
readonly SETTINGS_TITLE='Screen Saver Settings'
readonly SETTINGS_PROBE=$LUMRA_E2E_BIN/settings_probe.exe
# The dialog's back colour, &H00404000& as the screen shows it: RRGGBB.
# shellcheck disable=SC2034  # the scenarios' own
readonly SETTINGS_BACK=004040
# Where the pointer rests between actions: on the desktop, clear of the
# dialog, so that neither the dialog nor a key press depends on where the
# last scenario left it.
readonly SETTINGS_REST_POINTER='1000 740'

S_PID=""        # the saver under test
S_HOLDER=""     # the background driver holding it
S_HOLDER_OUT=""

# The value of KEY=... anywhere in the last run's output (first match).
s_field() {
  printf '%s\n' "$E2E_OUT" | grep -oE "(^| )$1=[^ ]*" | head -n1 | sed "s/^ *$1=//"
}

# Runs a Windows program in the background under a time limit, its output
# in E2E_WORK/NAME.out and .err; S_JOB is the background job, a child of this
# shell that `wait` can collect.
s_background() {
  local name=$1
  shift
  timeout -k 5 "${E2E_LIMIT:-60}" "$W64" "$@" >"$E2E_WORK/$name.out" 2>"$E2E_WORK/$name.err" </dev/null &
  S_JOB=$!
}

# Until FILE has a line KEY=... or the job PID ended; MS at most.
s_await_line() {
  local file=$1 key=$2 job=$3 ms=$4 waited=0
  while ((waited < ms)); do
    grep -q "^$key=" "$file" 2>/dev/null && return 0
    kill -0 "$job" 2>/dev/null || { grep -q "^$key=" "$file" 2>/dev/null; return; }
    sleep 0.05
    waited=$((waited + 50))
  done
  return 1
}

s_line_value() { tr -d '\r' <"$1" | sed -n "s/^$2=//p" | head -n1; }

s_pointer_rest() {
  # shellcheck disable=SC2086
  xdotool mousemove $SETTINGS_REST_POINTER
}

# settings_start "TAIL": the saver with TAIL after its quoted name, exactly
# (an empty TAIL is an empty command line), held in the background until it
# shows a visible window. The screen-saver-running flag starts cleared, so
# that setting it is the saver's doing. Fails the check if no window shows.
settings_start() {
  local tail=$1 line
  line="\"$E2E_SCR_DOS\""
  [[ -n $tail ]] && line+=" $tail"
  e2e_driver spi-set 0 >/dev/null || e2e_fail "cannot clear the screen-saver-running flag"
  s_pointer_rest
  E2E_RUNS=$((E2E_RUNS + 1))
  E2E_LIMIT=120 s_background "holder$E2E_RUNS" "$LUMRA_E2E_BIN/driver.exe" \
    start "$line" wait-window 20000 wait-exit 90000
  S_HOLDER=$S_JOB
  S_HOLDER_OUT=$E2E_WORK/holder$E2E_RUNS.out
  if ! s_await_line "$S_HOLDER_OUT" hwnd "$S_HOLDER" 25000; then
    e2e_fail "line '$tail': no window: $(tr -d '\r' <"$S_HOLDER_OUT" | tr '\n' ' ')"
    settings_abandon
    return 1
  fi
  S_PID=$(s_line_value "$S_HOLDER_OUT" pid)
}

# Ends a saver that a failed check left running, and its holder.
settings_abandon() {
  [[ -n $S_PID ]] && e2e_driver attach "$S_PID" terminate >/dev/null
  [[ -n $S_HOLDER ]] && wait "$S_HOLDER" 2>/dev/null
  S_PID="" S_HOLDER=""
}

# settings_look [X,Y ...]: the probe's look at the dialog (see
# settings_probe.cpp); E2E_OUT holds it. Answers 1 when there is no dialog.
settings_look() {
  e2e_wine "$SETTINGS_PROBE" look "$S_PID" "$@"
}

# Until the dialog is the foreground window with the keyboard on the
# control captioned TEXT (10 s at most); then E2E_OUT holds the look.
settings_wait_focus() {
  e2e_wine "$SETTINGS_PROBE" wait-focus "$S_PID" "$1" 10000
}

# The screen point of a button's centre, of the close box, or of the title
# bar: "X Y".
settings_point_of() {
  local what=$1
  if [[ $what == close-box || $what == caption ]]; then
    s_field "${what/-/_}" | grep -v '^none$' | tr ',' ' '
  else
    printf '%s\n' "$E2E_OUT" | sed -n "s/^button=$what at=\([0-9-]*\),\([0-9-]*\) .*/\1 \2/p" | head -n1
  fi
}

# A person's action on the dialog (the pointer's or the keyboard's):
#   click:OK  click:Cancel  click:close-box  click:caption
#   keys:KEY[,KEY...]  (xdotool names)
# Takes the positions from the last look.
settings_act() {
  local action=$1 point key keys
  case $action in
    click:*)
      point=$(settings_point_of "${action#click:}")
      [[ -n $point ]] || { e2e_fail "$action: no such place on the dialog"; return 1; }
      # shellcheck disable=SC2086
      xdotool mousemove $point click 1
      ;;
    keys:*)
      IFS=, read -ra keys <<<"${action#keys:}"
      for key in "${keys[@]}"; do xdotool key "$key"; done
      ;;
    *) e2e_fail "unknown action $action"; return 1 ;;
  esac
}

# The running flag as a fresh process reads it: 0 or 1. Called as
# $(settings_flag), it leaves E2E_OUT (the last look) as it was.
settings_flag() {
  local rc=0
  e2e_driver spi >/dev/null || rc=$?
  # A driver that printed nothing says why on its standard error.
  [[ -n $(e2e_value running) ]] || echo "   (flag reader: exit $rc, stderr: $(head -c 400 "$E2E_ERR"))" >&2
  e2e_value running
}

# settings_expect_end WHAT: the saver ends within 10 s with exit code 0 and
# leaves the screen-saver-running flag cleared.
settings_expect_end() {
  local what=$1 waited=0 code
  while kill -0 "$S_HOLDER" 2>/dev/null && ((waited < 10000)); do
    sleep 0.05
    waited=$((waited + 50))
  done
  if kill -0 "$S_HOLDER" 2>/dev/null; then
    e2e_fail "$what: the saver was still running 10 s later"
    settings_abandon
    return 1
  fi
  wait "$S_HOLDER"
  code=$(s_line_value "$S_HOLDER_OUT" exit)
  e2e_expect_eq "$what: exit code" 0 "$code"
  e2e_expect_eq "$what: screen-saver-running flag afterwards" 0 "$(settings_flag)"
  S_PID="" S_HOLDER=""
}

# settings_expect_open WHAT: the saver still runs and still shows the dialog.
settings_expect_open() {
  local what=$1
  kill -0 "$S_HOLDER" 2>/dev/null || e2e_fail "$what: the saver ended (exit $(s_line_value "$S_HOLDER_OUT" exit))"
  settings_look >/dev/null || e2e_fail "$what: the dialog is gone"
}

# The centring rule, in pixels, for one axis: the offset is taken in whole
# twips (15 to the pixel at 96 dpi, so both sizes are whole twips already),
# halved toward zero, and brought back to the nearest pixel.
settings_centred() {
  local screen=$1 window=$2 twips
  twips=$(((screen * 15 - window * 15) / 2))
  if ((twips >= 0)); then
    echo $(((2 * twips + 15) / 30))
  else
    echo $((-((-2 * twips + 15) / 30)))
  fi
}

# Checks the dialog's frame and place, from the last look: caption, border,
# title buttons, no taskbar button, client size, centred outer window.
settings_check_frame() {
  local what=$1 style exstyle owner x y w h sw sh edge
  style=$(s_field style)
  exstyle=$(s_field exstyle)
  (((style & 0x00C00000) == 0x00C00000)) || e2e_fail "$what: no caption: WS_CAPTION missing (style $style)"
  ((style & 0x00080000)) || e2e_fail "$what: no window menu and close box: WS_SYSMENU missing (style $style)"
  ((style & 0x00040000)) && e2e_fail "$what: resizable: WS_THICKFRAME set (style $style)"
  ((style & 0x00020000)) && e2e_fail "$what: minimise button: WS_MINIMIZEBOX set (style $style)"
  ((style & 0x00010000)) && e2e_fail "$what: maximise button: WS_MAXIMIZEBOX set (style $style)"
  # Not resizable in practice either: no point of the border offers sizing.
  # (HTLEFT 10 to HTBOTTOMRIGHT 17)
  for edge in $(s_field edges | tr ',' ' '); do
    if ((edge >= 10 && edge <= 17)); then
      e2e_fail "$what: the border offers sizing (hit-test codes $(s_field edges))"
      break
    fi
  done
  # No taskbar button: owned by a hidden window of its own, not an app window.
  owner=$(s_field owner)
  [[ -n $owner && $owner != 0 ]] || e2e_fail "$what: the dialog has no owner, so it gets a taskbar button"
  e2e_expect_eq "$what: owner hidden" 0 "$(s_field owner_visible)"
  e2e_expect_eq "$what: owner in the saver's process" 1 "$(s_field owner_pid_same)"
  ((exstyle & 0x00040000)) && e2e_fail "$what: WS_EX_APPWINDOW set (exstyle $exstyle)"

  e2e_expect_eq "$what: screen resolution (dpi)" 96 "$(s_field dpi)"
  IFS=, read -r _ _ w h <<<"$(s_field client)"
  e2e_expect_eq "$what: client size" 386x421 "${w}x$h"
  IFS=, read -r x y w h <<<"$(s_field outer)"
  IFS=, read -r sw sh <<<"$(s_field screen)"
  e2e_note "$what: outer $w x $h at $x,$y on a $sw x $sh screen"
  e2e_expect_eq "$what: outer left,top (centred on ${sw}x$sh)" \
    "$(settings_centred "$sw" "$w"),$(settings_centred "$sh" "$h")" "$x,$y"
}
