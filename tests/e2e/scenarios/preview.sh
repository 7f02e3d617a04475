#!/usr/bin/env bash
# The preview, hosted the way the display settings host it: the box becomes a
# child of the host window, the saver ends by itself once the host is gone,
# and a second copy leaves the running one alone. preview_host.exe makes the
# checks from inside Wine; this names the case and reports.
#
#   preview.sh CASE     CASE: hidden | destroyed | hidden-from-start | second-copy
#                             | password-change
source "$(dirname "$0")/../e2e.sh"

declare -A HOST_OPTIONS=(
  [hidden]=""
  [destroyed]="--destroy"
  [hidden-from-start]="--hidden-host"
  [second-copy]="--second-copy"
  [password-change]="--password-change"
)
case_name=${1:?case}
[[ -v HOST_OPTIONS[$case_name] ]] || { echo "unknown case $case_name"; exit 2; }

e2e_begin
# shellcheck disable=SC2086
e2e_wine "$LUMRA_E2E_BIN/preview_host.exe" "$E2E_SCR_DOS" ${HOST_OPTIONS[$case_name]}
rc=$?
printf '%s\n' "$E2E_OUT" | sed 's/^/   host: /'
((rc == 0)) || e2e_fail "preview host, case $case_name: exit $rc"
