#!/usr/bin/env bash
# Start-up of the preview: from starting "<program> /p <handle>" to its box
# being a child of the host window, for the saver and for a minimal program
# of ours that only creates and reparents one window. Goal: the saver within
# 1.3 times the minimal program (medians of several runs, taken in turns).
source "$(dirname "$0")/../lib.sh"

readonly RUNS=7
minimal_dos=$(e2e_dos_path "$LUMRA_BENCH_BIN/minimal_preview.exe")
e2e_begin

# Sets ms to the host's measurement.
measure() {
  ms=""
  e2e_wine "$LUMRA_E2E_BIN/preview_host.exe" "$1" --measure || e2e_fail "preview host for $1: $E2E_OUT"
  ms=$(e2e_value startup_ms)
}

# The first run of each reads the files from disk: not counted.
measure "$E2E_SCR_DOS"
measure "$minimal_dos"
saver=() minimal=()
for _ in $(seq "$RUNS"); do
  measure "$E2E_SCR_DOS" && saver+=("$ms")
  measure "$minimal_dos" && minimal+=("$ms")
done
((E2E_FAILURES == 0)) || exit 1
echo "saver ms:   ${saver[*]}"
echo "minimal ms: ${minimal[*]}"
s=$(printf '%s\n' "${saver[@]}" | bench_median)
m=$(printf '%s\n' "${minimal[@]}" | bench_median)
ratio=$(awk -v s="$s" -v m="$m" 'BEGIN {printf "%.2f", s / m}')
bench_result "preview start-up" "${ratio}x the minimal program (${s} ms against ${m} ms, medians of $RUNS)" \
  "<= 1.3x" "$(awk -v r="$ratio" 'BEGIN {print (r <= 1.3) ? 1 : 0}')"
