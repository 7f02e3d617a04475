#!/usr/bin/env bash
# The full-screen saver's costs against its goals, measured in one run (see
# run, which builds what this needs and provides the Wine environment):
#
#   idle processor  a saver that shows its pictures and gets no input may
#                   not keep a core busy: < 1 % of one core over 10 s
#   key to end      from a key press (password check answering "correct")
#                   to the process gone: median of 5 below 100 ms
#   memory          the peak working set above that of a minimal full-screen
#                   window program: at most the six stored pictures plus 2 MB;
#                   the private bytes of both are reported beside it, and
#                   memory_breakdown.py shows where each program's working
#                   set goes, page by page, and the difference per cause
#   objects         GDI and USER objects the same after 1000 timer ticks,
#                   each drawn: no picture change leaks
# shellcheck disable=SC1091
source "$(dirname "$0")/../lib.sh"

readonly IDLE_S=10 EXIT_RUNS=5 TICKS=1000
readonly METER=$LUMRA_BENCH_BIN/saver/saver_meter.exe
readonly MINIMAL=$LUMRA_BENCH_BIN/saver/minimal_window.exe
assets=$(cd "$(dirname "$0")/../../assets" && pwd)
assets_dos=$(e2e_dos_path "$assets")

meter() {
  local rc=0
  e2e_wine "$METER" "$@" || rc=$?
  # The regions are for memory_breakdown.py, not for reading.
  [[ -n $E2E_OUT ]] && printf '%s\n' "$E2E_OUT" | grep -vE '^(module|region)=' | sed 's/^/   meter: /'
  return "$rc"
}

# The peak working set, the working set and the private bytes from the
# meter's last "memory" output.
memory_figures() {
  printf '%s\n' "$E2E_OUT" | sed -n 's/^peak_ws=\([0-9]*\) ws=\([0-9]*\) private=\([0-9]*\).*/\1 \2 \3/p'
}

# Starts PROGRAM [ARGS] in the background; sets started to its Linux pid.
start() {
  timeout -k 5 300 "$W64" "$@" >>"$E2E_WORK/program.out" 2>>"$E2E_WORK/program.err" </dev/null &
  started=$!
}

# Megabytes of 10^6 bytes, as the goal is written.
mb() { awk -v b="$1" 'BEGIN {printf "%.2f", b / 1e6}'; }

# Each picture's pixel bytes as stored, 8 bits a pixel, rows padded to 4
# bytes: what its bitmap holds.
picture_sizes=$(python3 - "$assets" <<'EOF'
import struct, sys
for name in ["background"] + ["picture%d" % n for n in range(5)]:
    with open("%s/%s.bmp" % (sys.argv[1], name), "rb") as f:
        head = f.read(30)
    width, height = struct.unpack("<ii", head[18:26])
    bits = struct.unpack("<H", head[28:30])[0]
    print((width * bits + 31) // 32 * 4 * abs(height))
EOF
)
pictures_bytes=$(awk '{s += $1} END {print s}' <<<"$picture_sizes")

# breakdown NAME UNIX_PID PROGRAM_FILE: where the process's working set goes,
# from the meter's last "regions" output, into $E2E_WORK/NAME.breakdown.
breakdown() {
  printf '%s\n' "$E2E_OUT" | grep -E '^(module|region)=' >"$E2E_WORK/$1.regions"
  # shellcheck disable=SC2086
  python3 "$(dirname "$0")/memory_breakdown.py" "$2" "$E2E_WORK/$1.regions" "$3" $picture_sizes \
    >"$E2E_WORK/$1.breakdown" || e2e_fail "no breakdown of the $1's memory"
}

e2e_begin
hz=$(getconf CLK_TCK)

echo "-- one saver, left alone, then stepped $((TICKS + 5)) times"
start "$LUMRA_SCR" /s
saver=$started
meter find Form1 15000 hidden 15000 || { e2e_fail "the saver did not set itself up"; exit 1; }
unix=$(bench_unix_pid "Lumra Saver.scr") || { e2e_fail "no Linux process of the saver"; exit 1; }
server=$(bench_unix_pid wineserver64) || server=""

sleep 1
a=$(bench_cpu_ticks "$unix"); sa=${server:+$(bench_cpu_ticks "$server")}
sleep "$IDLE_S"
b=$(bench_cpu_ticks "$unix"); sb=${server:+$(bench_cpu_ticks "$server")}
idle=$(awk -v t=$((b - a)) -v hz="$hz" -v s="$IDLE_S" 'BEGIN {printf "%.2f", 100 * t / hz / s}')
[[ -n $server ]] && echo "   wineserver meanwhile: $(awk -v t=$((sb - sa)) -v hz="$hz" -v s="$IDLE_S" \
  'BEGIN {printf "%.2f", 100 * t / hz / s}') % of one core"

# A first round draws each picture once: what that leaves (DCs, caches) is
# no leak. Then the count before and after the ticks.
meter find Form1 5000 ticks 5 1 "$assets_dos" objects || e2e_fail "meter"
objects_before=$(printf '%s\n' "$E2E_OUT" | grep '^gdi=')
meter find Form1 5000 ticks "$TICKS" 1 "$assets_dos" objects || e2e_fail "meter"
objects_after=$(printf '%s\n' "$E2E_OUT" | grep '^gdi=')
ticks_ms=$(printf '%s\n' "$E2E_OUT" | sed -n 's/^ticks_ms=//p')
meter find Form1 5000 key-to-exit 10000 || e2e_fail "the saver did not end at a key"
wait "$saver" || e2e_fail "the saver's exit code: $?"

# Memory in a saver of its own: counting the GDI objects above reads the
# saver's whole GDI handle table from outside (1.5 MB), which brings it into
# the saver's working set. Done within seconds, before the saver's own
# 40-second timer could step a picture between the meter's ticks.
echo "-- one saver, stepped $TICKS times, for its memory"
start "$LUMRA_SCR" /s
saver=$started
meter find Form1 15000 hidden 15000 || { e2e_fail "the saver did not set itself up"; exit 1; }
unix=$(bench_unix_pid "Lumra Saver.scr") || { e2e_fail "no Linux process of the saver"; exit 1; }
meter find Form1 5000 ticks "$TICKS" 1 "$assets_dos" memory regions || e2e_fail "meter"
read -r saver_peak saver_ws saver_private < <(memory_figures)
saver_hwm=$(awk '/^VmHWM:/ {print $2 * 1024}' "/proc/$unix/status")
breakdown saver "$unix" "$LUMRA_SCR"
meter find Form1 5000 key-to-exit 10000 || e2e_fail "the saver did not end at a key"
wait "$saver" || e2e_fail "the saver's exit code: $?"

echo "-- the minimal full-screen program"
start "$MINIMAL"
minimal=$started
meter find Minimal 15000 || { e2e_fail "the minimal program did not show"; exit 1; }
minimal_unix=$(bench_unix_pid minimal_window.exe) || { e2e_fail "no Linux process of it"; exit 1; }
# As long as the saver had: its peak came after seconds of running.
sleep 2
meter find Minimal 5000 memory regions || e2e_fail "meter"
read -r minimal_peak minimal_ws minimal_private < <(memory_figures)
minimal_hwm=$(awk '/^VmHWM:/ {print $2 * 1024}' "/proc/$minimal_unix/status")
breakdown minimal "$minimal_unix" "$MINIMAL"
meter find Minimal 5000 close || e2e_fail "meter"
wait "$minimal" || e2e_fail "the minimal program's exit code: $?"

echo "-- key to end, password check answering 1 (the first run not counted)"
e2e_install_password_cpl
times=()
for run in $(seq 0 "$EXIT_RUNS"); do
  start "$LUMRA_SCR" /s
  meter find Form1 15000 hidden 15000 key-to-exit 10000 || e2e_fail "run $run"
  ms=$(printf '%s\n' "$E2E_OUT" | sed -n 's/^exit_ms=\([0-9.]*\).*/\1/p')
  wait "$started" || e2e_fail "run $run: exit code $?"
  ((run > 0)) && [[ -n $ms ]] && times+=("$ms")
done
e2e_remove_password_cpl
((E2E_FAILURES == 0)) || exit 1

echo
bench_result "saver idle processor time" "${idle} % of one core over ${IDLE_S} s" "< 1 %" \
  "$(awk -v p="$idle" 'BEGIN {print (p < 1) ? 1 : 0}')"

median=$(printf '%s\n' "${times[@]}" | bench_median)
bench_result "saver key to end" "${median} ms (median of ${#times[@]}: ${times[*]})" "< 100 ms" \
  "$(awk -v m="$median" 'BEGIN {print (m < 100) ? 1 : 0}')"

bound=$((pictures_bytes + 2000000))
above=$((saver_peak - minimal_peak))
memory="$(mb "$above") MB above the minimal program: $(mb "$saver_peak") MB against $(mb "$minimal_peak") MB"
memory+=" (/proc VmHWM: $(mb "$saver_hwm") against $(mb "$minimal_hwm"));"
memory+=" private bytes $(mb "$((saver_private - minimal_private))") MB above:"
memory+=" $(mb "$saver_private") MB against $(mb "$minimal_private") MB"
bench_result "saver peak working set" "$memory" \
  "<= pictures $(mb "$pictures_bytes") MB + 2 MB = $(mb "$bound") MB" "$((above <= bound ? 1 : 0))"

# Each page counted once, under its first cause (memory_breakdown.py). The
# pictures' bitmaps are the private allocations of a picture's exact size:
# Wine makes one such allocation of its own in every process, which the
# difference takes out again.
echo "working set by cause after the ticks, in MB: the saver, the minimal program, the difference"
paste -d'|' "$E2E_WORK/saver.breakdown" "$E2E_WORK/minimal.breakdown" |
  awk -F'|' '{printf "  %-46s %7.2f %7.2f %+7.2f\n", $1, $2 / 1e6, $4 / 1e6, ($2 - $4) / 1e6}'
echo "  peak above the working set after the ticks (memory taken and given back):" \
  "$(mb "$((saver_peak - saver_ws))") and $(mb "$((minimal_peak - minimal_ws))")"
modules() { sed -n 's/^module=.*\\\(.*\) base=.*/\1/p' "$E2E_WORK/$1.regions" | sort; }
beyond=$(comm -23 <(modules saver) <(modules minimal) | grep -vxF "$(basename "$LUMRA_SCR")" | tr '\n' ' ')
echo "  modules the saver loads beyond the minimal program's: ${beyond:-none}"

# gdi= and user= are GetGuiResources' own answer (0 with error 120 in Wine,
# where it is not implemented); gdi_table= and windows= are counted.
echo "objects after 5 ticks:        $objects_before"
echo "objects after $TICKS more ($ticks_ms ms): $objects_after"
field() { printf '%s\n' "$1" | sed -n "s/.*\b$2=\([0-9-]*\).*/\1/p"; }
same=1 objects=""
for name in gdi_table windows gdi user; do
  before=$(field "$objects_before" $name) after=$(field "$objects_after" $name)
  [[ $before == "$after" ]] || same=0
  objects+="${objects:+, }$name $before -> $after"
done
bench_result "saver objects over $TICKS ticks" "$objects" "equal" "$same"
