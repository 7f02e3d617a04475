# Sourced by every benchmark case: the Wine environment and helpers of the
# end-to-end tests, and the one way to report a result.
# shellcheck disable=SC1091
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/e2e.sh"

: "${LUMRA_BENCH_BIN:?}" "${LUMRA_BENCH_RESULTS:?}"

# bench_result NAME MEASURED GOAL MET   (MET: 1 or 0)
bench_result() {
  local verdict=missed
  (($4)) && verdict=met
  echo "$1: $2 (goal $3: $verdict)"
  printf '%s|%s|goal %s|%s\n' "$1" "$2" "$3" "$verdict" >>"$LUMRA_BENCH_RESULTS"
}

# The Linux process of a running Windows program of this prefix, by its
# executable's name as the kernel keeps it (15 characters at most).
bench_unix_pid() {
  local name=${1:0:15} p
  for p in /proc/[0-9]*; do
    [[ $(cat "$p/comm" 2>/dev/null) == "$name" ]] || continue
    [[ $(readlink "$p/exe" 2>/dev/null) == */wine/wine* ]] || continue
    tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    echo "${p#/proc/}"
    return 0
  done
  return 1
}

# User plus system time of a process so far, in clock ticks. The name in
# field 2 may hold spaces: count fields after its closing parenthesis.
bench_cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }

bench_median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
