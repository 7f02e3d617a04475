#!/usr/bin/env bash
# One Wine environment shared by a whole test run: a prefix, one Xvfb and one
# persistent wineserver. Starting a wineserver and a desktop costs a second or
# more per run, so every test of the run uses the same ones, one test at a
# time (they share the screen-saver flag, named mutexes and the pointer).
#
#   wine_env.sh start STATE_DIR     make the prefix, start Xvfb and the server
#   wine_env.sh stop STATE_DIR      end the server, its processes and Xvfb
#   wine_env.sh desktop STATE_DIR WxH    give the virtual desktop another size
#   wine_env.sh prefix STATE_DIR    only make STATE_DIR/prefix, if missing (for
#                                   running on a real X display)
#
# STATE_DIR/env holds DISPLAY, WINEPREFIX, W64 and XVFB_PID for the tests.
# The ready prefix is made once into LUMRA_WINE_TEMPLATE (default:
# STATE_DIR/../wine-template, ~15 s) and copied afresh at every start (~2 s),
# so that nothing a failed run left in the prefix reaches the next one.
# LUMRA_E2E_BIN names the folder with driver.exe, used for the warm-up, and
# desktop_keeper.exe.
set -euo pipefail

readonly DEFAULT_DESKTOP=1024x768
# Room for the largest desktop a test asks for; the virtual desktop decides
# what Windows programs see as the screen.
readonly XVFB_SCREEN=${LUMRA_XVFB_SCREEN:-1280x1024x24}

wine_loader() {
  # Debian's 64-bit loader: plain `wine` is the 32-bit one, absent here.
  if [[ -x /usr/lib/wine/wine64 ]]; then
    echo /usr/lib/wine/wine64
  else
    dpkg -L wine64 | grep '/wine/wine64$' | head -n1
  fi
}

log() { echo "wine_env: $*"; }

# Wine's processes of this prefix, the server included: Wine's executables
# started with WINEPREFIX in their environment (a shell that set it later
# does not show it there; its other children do, and are not Wine's).
prefix_pids() {
  local prefix=$1 p
  for p in /proc/[0-9]*; do
    [[ $(readlink "$p/exe" 2>/dev/null) == */wine/wine* ]] || continue
    if tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qxF "WINEPREFIX=$prefix"; then
      echo "${p#/proc/}"
    fi
  done
}

make_template() {
  local template=$1 w64
  w64=$(wine_loader)
  mkdir -p "$(dirname "$template")"
  exec 9>"$template.lock"
  flock 9
  if [[ ! -f $template/.ready ]]; then
    log "making the Wine prefix once (about 20 s): $template"
    rm -rf "$template"
    (
      unset DISPLAY
      export WINEPREFIX=$template WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
      "$w64" wineboot -i >/dev/null 2>&1 </dev/null
      # Without them this wine draws captions with the wrong faces and a
      # letter for the close box.
      dpkg -L fonts-wine | grep -E '\.(ttf|fon)$' | xargs -r cp -t "$WINEPREFIX/drive_c/windows/Fonts/"
      # Without a window manager a plain X screen undoes maximising and takes
      # 2 s for every hide; the virtual desktop behaves like Windows.
      "$w64" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1 </dev/null
      "$w64" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$DEFAULT_DESKTOP" /f >/dev/null 2>&1 </dev/null
      # A crash must end the process, not wait on an invisible debugger dialog.
      "$w64" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 </dev/null
      wineserver -w
    )
    touch "$template/.ready"
  fi
  flock -u 9
  exec 9>&-
}

# The first process of a server's life hands its stderr to the services it
# starts, which keep it for the server's life: it must not be a pipe that a
# test runner waits on. The driver's "screen" step also proves the desktop size.
warm_up() {
  local state=$1 expected=$2 seen
  # shellcheck disable=SC1091
  source "$state/env"
  # Into a file, not a pipe: the desktop process it starts keeps its stdout.
  timeout -k 5 60 env DISPLAY="$DISPLAY" WINEPREFIX="$WINEPREFIX" WINEDEBUG=-all \
    "$W64" "$LUMRA_E2E_BIN/driver.exe" screen >"$state/warm-up.out" 2>/dev/null </dev/null || true
  seen=$(tr -d '\r' <"$state/warm-up.out")
  if [[ $seen != "screen=$expected" ]]; then
    log "the desktop is '${seen#screen=}', expected $expected"
    return 1
  fi
}

# Wine's desktop process goes a few seconds after the last window and a new
# one takes the foreground when it comes: the keeper's hidden window holds it
# for the server's life (tools/desktop_keeper.cpp).
keep_desktop() {
  local state=$1
  # shellcheck disable=SC1091
  source "$state/env"
  setsid env DISPLAY="$DISPLAY" WINEPREFIX="$WINEPREFIX" WINEDEBUG=-all \
    "$W64" "$LUMRA_E2E_BIN/desktop_keeper.exe" >/dev/null 2>&1 </dev/null &
}

server_up() {
  local state=$1
  # shellcheck disable=SC1091
  source "$state/env"
  WINEPREFIX=$WINEPREFIX wineserver -p >/dev/null 2>&1 </dev/null
}

server_down() {
  local prefix=$1 pid
  WINEPREFIX=$prefix timeout 20 wineserver -k >/dev/null 2>&1 </dev/null || true
  WINEPREFIX=$prefix timeout 20 wineserver -w >/dev/null 2>&1 </dev/null || true
  for pid in $(prefix_pids "$prefix"); do kill -KILL "$pid" 2>/dev/null || true; done
}

cmd_stop() {
  local state=$1
  [[ -f $state/env ]] || return 0
  # shellcheck disable=SC1091
  source "$state/env"
  server_down "$WINEPREFIX"
  if [[ -n ${XVFB_PID:-} ]] && [[ $(cat "/proc/$XVFB_PID/comm" 2>/dev/null) == Xvfb ]]; then
    kill "$XVFB_PID" 2>/dev/null || true
    for _ in $(seq 50); do [[ -e /proc/$XVFB_PID ]] || break; sleep 0.1; done
    kill -KILL "$XVFB_PID" 2>/dev/null || true
  fi
  rm -f "$state/env"
}

cmd_start() {
  local state=$1 template w64 display=""
  : "${LUMRA_E2E_BIN:?the folder with driver.exe}"
  mkdir -p "$state"
  state=$(cd "$state" && pwd)
  template=${LUMRA_WINE_TEMPLATE:-$(dirname "$state")/wine-template}
  cmd_stop "$state"
  make_template "$template"
  w64=$(wine_loader)

  rm -rf "$state/prefix"
  cp -a "$template" "$state/prefix"

  rm -f "$state/display"
  setsid Xvfb -displayfd 3 -screen 0 "$XVFB_SCREEN" -nolisten tcp \
    3>"$state/display" >"$state/xvfb.log" 2>&1 </dev/null &
  local xvfb=$!
  for _ in $(seq 100); do [[ -s $state/display ]] && break; sleep 0.1; done
  display=$(tr -d '[:space:]' <"$state/display" 2>/dev/null || true)
  if [[ -z $display ]]; then
    log "Xvfb did not start:"; cat "$state/xvfb.log"; kill "$xvfb" 2>/dev/null || true
    return 1
  fi
  cat >"$state/env" <<EOF
DISPLAY=:$display
WINEPREFIX=$state/prefix
W64=$w64
XVFB_PID=$xvfb
EOF
  echo "$DEFAULT_DESKTOP" >"$state/desktop"
  server_up "$state"
  if ! warm_up "$state" "$DEFAULT_DESKTOP"; then cmd_stop "$state"; return 1; fi
  keep_desktop "$state"
  log "ready: DISPLAY=:$display WINEPREFIX=$state/prefix"
}

# The desktop's size is read when the server and the desktop start: change the
# key, end the server with every process, and start afresh.
cmd_desktop() {
  local state=$1 size=$2
  [[ $(cat "$state/desktop" 2>/dev/null) == "$size" ]] && return 0
  # shellcheck disable=SC1091
  source "$state/env"
  WINEPREFIX=$WINEPREFIX WINEDEBUG=-all timeout -k 5 60 "$W64" reg add 'HKCU\Software\Wine\Explorer\Desktops' \
    /v Default /d "$size" /f >/dev/null 2>&1 </dev/null
  server_down "$WINEPREFIX"
  server_up "$state"
  warm_up "$state" "$size"
  keep_desktop "$state"
  echo "$size" >"$state/desktop"
}

cmd_prefix() {
  local state=$1 template
  mkdir -p "$state"
  state=$(cd "$state" && pwd)
  template=${LUMRA_WINE_TEMPLATE:-$(dirname "$state")/wine-template}
  [[ -d $state/prefix ]] && return 0
  make_template "$template"
  cp -a "$template" "$state/prefix"
}

case ${1:-} in
  start) cmd_start "${2:?state dir}" ;;
  stop) cmd_stop "${2:?state dir}" ;;
  desktop) cmd_desktop "${2:?state dir}" "${3:?WxH}" ;;
  prefix) cmd_prefix "${2:?state dir}" ;;
  *) echo "usage: wine_env.sh start|stop|prefix STATE_DIR | desktop STATE_DIR WxH" >&2; exit 2 ;;
esac
