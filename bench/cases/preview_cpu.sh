#!/usr/bin/env bash
# Processor time of a running preview whose host stays visible, over 10 s:
# a preview that polls busily costs the machine a core while the user only
# looks at the display settings. Goal: below 1 % of one core.
source "$(dirname "$0")/../lib.sh"

readonly WINDOW_S=10
e2e_begin
host_out=$E2E_WORK/host.out
timeout -k 5 60 "$W64" "$LUMRA_E2E_BIN/preview_host.exe" "$E2E_SCR_DOS" --hold $(((WINDOW_S + 3) * 1000)) \
  >"$host_out" 2>/dev/null </dev/null &
host=$!
for _ in $(seq 200); do grep -q '^startup_ms=' "$host_out" 2>/dev/null && break; sleep 0.1; done
saver=$(bench_unix_pid "Lumra Saver.scr") || { cat "$host_out"; e2e_fail "no preview running"; wait "$host"; exit 1; }
server=$(bench_unix_pid wineserver64) || server=""

sleep 1
hz=$(getconf CLK_TCK)
a=$(bench_cpu_ticks "$saver"); sa=${server:+$(bench_cpu_ticks "$server")}
sleep "$WINDOW_S"
b=$(bench_cpu_ticks "$saver"); sb=${server:+$(bench_cpu_ticks "$server")}
wait "$host" || e2e_fail "the preview host's checks failed: $(tr -d '\r' <"$host_out")"

share=$(awk -v t=$((b - a)) -v hz="$hz" -v s="$WINDOW_S" 'BEGIN {printf "%.2f", 100 * t / hz / s}')
if [[ -n $server ]]; then
  echo "wineserver meanwhile: $(awk -v t=$((sb - sa)) -v hz="$hz" -v s="$WINDOW_S" 'BEGIN {printf "%.2f", 100 * t / hz / s}') % of one core"
fi
bench_result "preview processor time" "${share} % of one core over ${WINDOW_S} s" "< 1 %" \
  "$(awk -v p="$share" 'BEGIN {print (p < 1) ? 1 : 0}')"
