#!/usr/bin/env bash
# Settings and preview asked for together: the dialog shows while the
# preview box sits in the host window, and closing the dialog ends the whole
# program, preview and all, while the host is still there. A line that names
# no usable host has nothing to preview: the dialog stays up until closed.
source "$(dirname "$0")/dialog.sh"

# The handle is read from the fourth character of the line on.
LINES=(
  '/cp {host}'
  '/pc{host}'
)

e2e_begin 1024x768
for template in "${LINES[@]}"; do
  what="line '$template'"
  e2e_note "$what"
  E2E_RUNS=$((E2E_RUNS + 1))
  host_out=$E2E_WORK/host$E2E_RUNS.out
  E2E_LIMIT=90 s_background "host$E2E_RUNS" "$SETTINGS_PROBE" host
  host_job=$S_JOB
  if ! s_await_line "$host_out" host "$host_job" 20000; then
    e2e_fail "$what: no host window: $(tr -d '\r' <"$host_out")"
    kill "$host_job" 2>/dev/null
    wait "$host_job" 2>/dev/null
    continue
  fi
  host=$(s_line_value "$host_out" host)

  if settings_start "${template/\{host\}/$host}"; then
    e2e_wine "$SETTINGS_PROBE" box "$host" "$S_PID" 10000
    printf '%s\n' "$E2E_OUT" | sed 's/^/   probe: /'
    e2e_expect_eq "$what: the saver's windows in the host" 1 "$(printf '%s\n' "$E2E_OUT" | grep -c '^box=')"
    e2e_expect_eq "$what: the preview box" "at=0,0 size=150x122 visible=1 parent=$host" \
      "$(printf '%s\n' "$E2E_OUT" | sed -n 's/^box=[0-9]* //p' | head -n1)"
    if settings_look; then
      settings_check_frame "$what"
    else
      e2e_fail "$what: no \"$SETTINGS_TITLE\" dialog beside the preview: $E2E_OUT"
    fi
    e2e_expect_eq "$what: running flag while open" 1 "$(settings_flag)"
    settings_act click:OK
    settings_expect_end "$what, OK clicked"
  fi

  # The host outlived the saver: the program ended by its dialog, not by
  # losing its host.
  kill -0 "$host_job" 2>/dev/null || e2e_fail "$what: the host window went away"
  e2e_driver select "$host" post WM_CLOSE 0 0 >/dev/null || e2e_fail "$what: cannot close the host"
  wait "$host_job"
  [[ $(s_line_value "$host_out" host_closed) == 1 ]] || e2e_fail "$what: host: $(tr -d '\r' <"$host_out" | tr '\n' ' ')"
done

# No usable host: not a number from the fourth character on, or the desktop
# (its handle put in by the driver that starts the program).
for tail in '/c /p junk' '/p 540 /c' '/p 0x21c' '/cp {desktop}'; do
  what="line '$tail'"
  e2e_note "$what"
  settings_start "$tail" || continue
  if ! settings_wait_focus OK; then
    e2e_fail "$what: no \"$SETTINGS_TITLE\" dialog: $E2E_OUT"
    settings_abandon
    continue
  fi
  # Long past the moment the preview would have started.
  sleep 1
  settings_expect_open "$what"
  e2e_expect_eq "$what: running flag while open" 1 "$(settings_flag)"
  settings_act click:OK
  settings_expect_end "$what, OK clicked"
done
