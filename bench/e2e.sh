#!/usr/bin/env bash
# End-to-end figures of the real program on X servers of its own, against two baselines: the
# least a Qt program does for the same pixels (ravelon-baseline store, drawing straight into a
# QBackingStore, the faster of its presentations at every size) and the least an X11 program
# does (ravelon-baseline-xcb: MIT-SHM on xcb alone):
#   bench/e2e.sh BUILD_DIR
# - frames per second with hold 0 and 10000 balls, full screen at four sizes and in application
#   mode at 1024x768, against each baseline at the same size; the runs are paired and
#   interleaved, and each ratio is the median of the pairs' ratios, with their range;
# - CPU per frame, the program and its X server together, against the same baseline runs;
# - the frame time (the period between two frames): its median, its 99th percentile and the
#   share of frames taking more than twice the median, each on its own line;
# - start-up (exec to the first frame on the screen) and peak resident memory: the saver (/s)
#   and the preview (/p in a host window) against a bare Qt window, application mode against a
#   bare window with the same menu bar (exec to its first paint);
# - the frame period with a hold of 10 ms, against 10 ms plus the frame's work (its period with
#   hold 0) plus 0.5 ms, and the CPU the program takes while the frames are held (at most a
#   tenth of a core: the hold sleeps).
# Frames are counted by the programs themselves in the file RAVELON_FRAME_LOG names.
#
# Every program and its X server are pinned: the server to the first of RAVELON_BENCH_CORES, the
# program to the same core ("same core") or to the second ("different cores"). The frame rates
# are measured on different cores at every size and on the same core at the smallest and at
# 1920x1080; the rest on different cores.
# Each size has its own Xvfb, started with -noreset: the benchmark kills every program it runs,
# and a server left with no client would otherwise reset between runs.
# Environment: RAVELON_BENCH_CORES (the last two of the machine), RAVELON_BENCH_PAIRS (3),
# RAVELON_BENCH_SECONDS measured per run (3), RAVELON_BENCH_WARMUP seconds from the first frame
# to the measurement (0.5; the animation starts 0.3 s after the first frame),
# RAVELON_BENCH_HOLD_RUNS per size (2), RAVELON_BENCH_START_PAIRS (11), RAVELON_BENCH_PARTS (the
# parts to run, of "rates hold start"; all unless set).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=bench/lib.sh
source "$here/lib.sh"
build="${1:?usage: bench/e2e.sh BUILD_DIR}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
export LC_ALL=C

cores=$(nproc)
read -r server_core other_core <<<"${RAVELON_BENCH_CORES:-$((cores > 1 ? cores - 2 : 0)) $((cores - 1))}"
pairs="${RAVELON_BENCH_PAIRS:-3}"
seconds="${RAVELON_BENCH_SECONDS:-3}"
warmup="${RAVELON_BENCH_WARMUP:-0.5}"
hold_runs="${RAVELON_BENCH_HOLD_RUNS:-2}"
start_pairs="${RAVELON_BENCH_START_PAIRS:-11}"
parts=" ${RAVELON_BENCH_PARTS:-rates hold start} "
sizes=(640x480 1024x768 1920x1080 3840x2160)
same_core_sizes=(640x480 1920x1080)
app_size=1024x768
echo "pinned: every X server on core $server_core; programs on core $server_core (same core) or $other_core (different cores)"

for program in ravelon ravelon-baseline ravelon-baseline-xcb; do
  if [[ ! -x "$build/$program" ]]; then
    echo "e2e: $build/$program is missing; run make bench" >&2
    exit 1
  fi
done
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "e2e: Xvfb is missing; run scripts/install-deps.sh" >&2
  exit 1
fi

work="$(mktemp -d)"
server_pids=()
cleanup() {
  local pid
  for pid in "${server_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${server_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A home of its own: the saver reads $XDG_CONFIG_HOME/Ravelon.ini, application mode the
# Ravelon.ini of its working directory (app/ for the frame rate, start/ with none for start-up).
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$work/app" "$work/start" "$work/plain"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY SESSION_MANAGER
export QT_QPA_PLATFORM=xcb

settings() { # FILE HOLD: hold HOLD ms, 10000 balls
  printf '[CurrentSettings]\r\nDisplay=%s\r\nBallCount=10000\r\n' "$2" >"$1"
}
settings "$XDG_CONFIG_HOME/Ravelon.ini" 0
settings "$work/app/Ravelon.ini" 0

# --- X servers, one per screen size ---------------------------------------------------------
declare -A display xpid
for size in "${sizes[@]}"; do
  exec 3>"$work/display-$size"
  taskset -c "$server_core" Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
    >"$work/xvfb-$size.log" 2>&1 &
  xpid[$size]=$!
  server_pids+=($!)
  exec 3>&-
done
for size in "${sizes[@]}"; do
  for _ in $(seq 100); do
    [[ -s "$work/display-$size" ]] && break
    sleep 0.1
  done
  if [[ ! -s "$work/display-$size" ]]; then
    echo "e2e: Xvfb at $size did not start:" >&2
    cat "$work/xvfb-$size.log" >&2
    exit 1
  fi
  display[$size]=":$(head -n 1 "$work/display-$size")"
done

# --- one run ----------------------------------------------------------------------------------
slot() { # FILE INDEX: one 64-bit slot of a frame log
  od -An -v -t u8 -j $(($2 * 8)) -N 8 "$1" | tr -d ' '
}
cpu_ns() { # PID: the CPU time of all its threads so far, in nanoseconds
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ t += $1 } END { printf "%.0f\n", t }'
}

column() { # N: the Nth field of each line on standard input
  awk -v n="$1" '{ print $n }'
}

# run SIZE CORE DIR WARMUP SECONDS PROGRAM ARGS...: starts the program pinned to CORE on the
# server of SIZE in DIR, waits for its first frame and WARMUP seconds more, measures for SECONDS
# and kills it. Prints
#   fps median-ms cpu-ms-per-frame first-frame-ms peak-kB width height p99-ms long-% cpu-share
# (the frame figures are 0 when SECONDS is 0; cpu-share is the program's own CPU over the span,
# in cores).
run() {
  local size=$1 core=$2 dir=$3 warm=$4 span=$5
  shift 5
  local log="$work/frames" server=${xpid[$size]}
  rm -f "$log" "$log.exec"
  (
    cd "$dir"
    taskset -p -c "$core" "$BASHPID" >/dev/null
    export DISPLAY="${display[$size]}" RAVELON_FRAME_LOG="$log"
    echo "$EPOCHREALTIME" >"$log.exec"
    exec "$@"
  ) >>"$work/programs.log" 2>&1 &
  local pid=$! tries=0
  until [[ -s "$log" ]] && (($(slot "$log" 0) > 0)); do
    if ! kill -0 "$pid" 2>/dev/null || ((tries++ > 500)); then
      kill -KILL "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      echo "e2e: no frame from $* at $size; its output:" >&2
      tail -n 20 "$work/programs.log" >&2
      return 1
    fi
    sleep 0.02
  done
  sleep "$warm"
  local n1 p1 s1 n2 p2 s2 peak
  n1=$(slot "$log" 0)
  p1=$(cpu_ns "$pid")
  s1=$(cpu_ns "$server")
  sleep "$span"
  n2=$(slot "$log" 0)
  p2=$(cpu_ns "$pid")
  s2=$(cpu_ns "$server")
  peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true

  local exec_us first_ns offset_ns
  exec_us=$(tr -d . <"$log.exec")
  first_ns=$(slot "$log" 4)
  offset_ns=$(slot "$log" 1)
  local first_ms
  first_ms=$(calc '(a - b) / 1000' $(((first_ns + offset_ns) / 1000)) "$exec_us")
  local frame_figures="0 0 0" time_figures="0 0 0"
  if ((n2 > n1)); then
    # Frames n1 - 1 to n2 - 1: n2 - n1 periods.
    local times="$work/times" periods="$work/periods" median
    od -An -v -t u8 -j $(((4 + n1 - 1) * 8)) -N $(((n2 - n1 + 1) * 8)) "$log" |
      tr -s ' ' '\n' | sed '/^$/d' >"$times"
    awk 'NR > 1 { print ($1 - last) / 1e6 } { last = $1 }' "$times" | sort -g >"$periods"
    median=$(stats <"$periods" | column 1)
    frame_figures=$(awk -v cpu=$((p2 - p1 + s2 - s1)) -v frames=$((n2 - n1)) -v median="$median" '
      NR == 1 { first = $1 } { last = $1 }
      END { printf "%.6g %.6g %.6g\n", frames / ((last - first) / 1e9), median, cpu / 1e6 / frames }' \
      "$times")
    time_figures=$(awk -v median="$median" -v cpu=$((p2 - p1)) -v span="$span" '
      { v[NR] = $1; if ($1 > 2 * median) long++ }
      END { i = int(NR * 0.99); if (i < 1) i = 1
            printf "%.6g %.6g %.6g\n", v[i], 100 * long / NR, cpu / 1e9 / span }' "$periods")
  fi
  local figures
  read -r -a figures <<<"$frame_figures"
  echo "${figures[*]} $first_ms $peak $(slot "$log" 2) $(slot "$log" 3) $time_figures"
}

# --- frames per second, CPU per frame and the frame time -----------------------------------------
median_of() { printf '%s\n' "$@" | stats | column 1; }
spread_of() { # VALUES...: "median [smallest-largest]" to two places
  local q lo hi
  read -r q lo hi < <(printf '%s\n' "$@" | stats)
  echo "$(fixed 2 "$q") [$(fixed 2 "$lo")-$(fixed 2 "$hi")]"
}

# measure_pairs NAME SIZE CORE DIR RAVELON-ARGS...: sets work_ms[SIZE] (on different cores) and
# prints the row's figures. Targets: the Qt baseline's rate and CPU everywhere; the raw
# baseline's at the smallest size and the frame time at 1920x1080, both on different cores.
declare -A work_ms
measure_pairs() {
  local name=$1 size=$2 core=$3 dir=$4
  shift 4
  local ravelon=("$build/ravelon" "$@") windowed=()
  local q_ratios=() q_cpu=() x_ratios=() x_cpu=() r_fps=() q_fps=() x_fps=() r_ms=() x_ms=()
  local r_med=() r_p99=() r_long=() x_med=() x_p99=() x_long=() client=""
  local i r s x which
  for ((i = 0; i < pairs; i++)); do
    local order=(ravelon store xcb)
    ((i % 2 == 0)) || order=(xcb store ravelon)
    for which in "${order[@]}"; do
      case $which in
      ravelon)
        r=$(run "$size" "$core" "$dir" "$warmup" "$seconds" "${ravelon[@]}")
        # The baselines' window is the size of the program's client area (the menu bar's height
        # less than the screen in application mode).
        [[ "$dir" == "$work/app" ]] && windowed=(--size "$(echo "$r" | column 6)x$(echo "$r" | column 7)")
        ;;
      store) s=$(run "$size" "$core" "$work/plain" "$warmup" "$seconds" "$build/ravelon-baseline" store "${windowed[@]}") ;;
      xcb) x=$(run "$size" "$core" "$work/plain" "$warmup" "$seconds" "$build/ravelon-baseline-xcb" frames "${windowed[@]}") ;;
      esac
    done
    client="$(echo "$r" | column 6)x$(echo "$r" | column 7)"
    [[ "$dir" == "$work/app" ]] || [[ "$client" == "$size" ]] ||
      echo "e2e: Ravelon drew $client on the $size screen" >&2
    for b in "$s" "$x"; do
      if [[ "$(echo "$b" | column 6)x$(echo "$b" | column 7)" != "$client" ]]; then
        echo "e2e: a baseline drew $(echo "$b" | column 6)x$(echo "$b" | column 7), Ravelon $client" >&2
      fi
    done
    local best=$s
    r_fps+=("${r%% *}")
    q_fps+=("${best%% *}")
    x_fps+=("${x%% *}")
    r_ms+=("$(echo "$r" | column 3)")
    x_ms+=("$(echo "$x" | column 3)")
    r_med+=("$(echo "$r" | column 2)")
    r_p99+=("$(echo "$r" | column 8)")
    r_long+=("$(echo "$r" | column 9)")
    x_med+=("$(echo "$x" | column 2)")
    x_p99+=("$(echo "$x" | column 8)")
    x_long+=("$(echo "$x" | column 9)")
    q_ratios+=("$(calc 'a / b' "${r%% *}" "${best%% *}")")
    q_cpu+=("$(calc 'a / b' "$(echo "$r" | column 3)" "$(echo "$best" | column 3)")")
    x_ratios+=("$(calc 'a / b' "${r%% *}" "${x%% *}")")
    x_cpu+=("$(calc 'a / b' "$(echo "$r" | column 3)" "$(echo "$x" | column 3)")")
  done
  [[ "$core" == "$other_core" ]] && work_ms[$size]=$(median_of "${r_med[@]}")
  local fr fq fx
  fr=$(fixed 0 "$(median_of "${r_fps[@]}")")
  fq=$(fixed 0 "$(median_of "${q_fps[@]}")")
  fx=$(fixed 0 "$(median_of "${x_fps[@]}")")
  local pinned="client $client, $pairs pairs of ${seconds} s"
  figure "frames per second, $name" "Ravelon $fr, Qt baseline $fq, $pinned" \
    "$(spread_of "${q_ratios[@]}")" "the Qt baseline" ">=" 1.00
  figure "CPU per frame with the X server, $name" \
    "Ravelon $(fixed 3 "$(median_of "${r_ms[@]}")") ms against the Qt baseline" \
    "$(spread_of "${q_cpu[@]}")" "the same Qt baseline runs" "<=" 1.10
  # On one core the server's work waits for the step's, which the raw program has none of: the
  # raw baseline's targets are those with the two on cores of their own.
  local small=false
  [[ "$size" == "${sizes[0]}" && "$dir" != "$work/app" && "$core" == "$other_core" ]] && small=true
  if $small; then
    figure "frames per second against raw X11, $name" "Ravelon $fr, raw xcb $fx, $pinned" \
      "$(spread_of "${x_ratios[@]}")" "the raw xcb + MIT-SHM baseline" ">=" 0.90
    figure "CPU per frame with the X server against raw X11, $name" \
      "Ravelon $(fixed 3 "$(median_of "${r_ms[@]}")") ms, raw xcb $(fixed 3 "$(median_of "${x_ms[@]}")") ms" \
      "$(spread_of "${x_cpu[@]}")" "the same raw xcb runs" "<=" 1.25
  else
    information "frames per second against raw X11, $name" "Ravelon $fr, raw xcb $fx, $pinned" \
      "$(spread_of "${x_ratios[@]}")" "the raw xcb + MIT-SHM baseline"
    information "CPU per frame with the X server against raw X11, $name" \
      "Ravelon $(fixed 3 "$(median_of "${r_ms[@]}")") ms, raw xcb $(fixed 3 "$(median_of "${x_ms[@]}")") ms" \
      "$(spread_of "${x_cpu[@]}")" "the same raw xcb runs"
  fi
  local med p99 long rel
  med=$(median_of "${r_med[@]}")
  information "frame time median, $name" \
    "Ravelon $(fixed 3 "$med") ms $(spread_of "${r_med[@]}" | cut -d' ' -f2), raw xcb $(fixed 3 "$(median_of "${x_med[@]}")") ms" \
    "$(fixed 2 "$(calc 'a / b' "$med" "$(median_of "${x_med[@]}")")")" "the raw xcb baseline's"
  local p99_ratios=() k
  for ((k = 0; k < ${#r_med[@]}; k++)); do p99_ratios+=("$(calc 'a / b' "${r_p99[k]}" "${r_med[k]}")"); done
  p99=$(median_of "${r_p99[@]}")
  rel=$(spread_of "${p99_ratios[@]}")
  long=$(median_of "${r_long[@]}")
  local p99_text="Ravelon $(fixed 3 "$p99") ms, raw xcb $(fixed 3 "$(median_of "${x_p99[@]}")") ms"
  local long_text="Ravelon $(fixed 2 "$long") % $(spread_of "${r_long[@]}" | cut -d' ' -f2), raw xcb $(fixed 2 "$(median_of "${x_long[@]}")") %"
  if [[ "$size" == 1920x1080 && "$core" == "$other_core" && "$dir" != "$work/app" ]]; then
    figure "frame time p99, $name" "$p99_text" "$rel" "the run's own median" "<=" 1.50
    figure "frames above twice the median, $name" "$long_text" "$(spread_of "${r_long[@]}")" "per cent of the run's frames" "<=" 1.00
  else
    information "frame time p99, $name" "$p99_text" "$rel" "the run's own median"
    information "frames above twice the median, $name" "$long_text" "$(fixed 2 "$long")" "per cent of the run's frames"
  fi
}

if [[ $parts == *" rates "* || $parts == *" hold "* ]]; then
  for size in "${sizes[@]}"; do
    measure_pairs "full screen $size, different cores" "$size" "$other_core" "$work/plain" /s
  done
fi
if [[ $parts == *" rates "* ]]; then
  for size in "${same_core_sizes[@]}"; do
    measure_pairs "full screen $size, same core" "$size" "$server_core" "$work/plain" /s
  done
  measure_pairs "application mode on a $app_size screen, different cores" "$app_size" "$other_core" "$work/app"
fi

# --- the hold -----------------------------------------------------------------------------------
settings "$XDG_CONFIG_HOME/Ravelon.ini" 10
[[ $parts == *" hold "* ]] && for size in "${sizes[@]}"; do
  held=() busy=()
  for ((i = 0; i < hold_runs; i++)); do
    r=$(run "$size" "$other_core" "$work/plain" "$warmup" "$seconds" "$build/ravelon" /s)
    held+=("$(echo "$r" | column 2)")
    busy+=("$(echo "$r" | column 10)")
  done
  read -r period lo hi < <(printf '%s\n' "${held[@]}" | stats)
  bound=$(calc '10 + a + 0.5' "${work_ms[$size]}")
  figure "frame period with a 10 ms hold, full screen $size" \
    "$(fixed 2 "$period") ms [$(fixed 2 "$lo")-$(fixed 2 "$hi")] (median frame period of $hold_runs runs)" \
    "$(fixed 3 "$(calc 'a / b' "$period" "$bound")")" \
    "10 ms + the frame's work $(fixed 2 "${work_ms[$size]}") ms (its period with hold 0) + 0.5 ms = $(fixed 2 "$bound") ms" \
    "<=" 1.00
  figure "CPU of the program during the 10 ms hold, full screen $size" \
    "$(spread_of "${busy[@]}") cores busy (the hold sleeps)" "$(fixed 2 "$(median_of "${busy[@]}")")" "one core" \
    "<=" 0.10
done

# --- start-up and peak memory -------------------------------------------------------------------
# start_pairs NAME BASELINE-NAME DIR BASELINE-ARGS -- RAVELON-ARGS: exec to the first frame and
# the peak a second after it, when the animation has been running, against the baseline's.
start_pairs() {
  local name=$1 against=$2 dir=$3
  shift 3
  local base=()
  while [[ $1 != -- ]]; do
    base+=("$1")
    shift
  done
  shift
  local start_ratios=() memory_ratios=() r_start=() b_start=() r_peak=() b_peak=() r b
  for ((i = 0; i < start_pairs; i++)); do
    # Every other pair starts with the baseline, so that neither start always follows the other.
    if ((i % 2)); then
      b=$(run "$app_size" "$other_core" "$work/plain" 1.0 0 "$build/ravelon-baseline" "${base[@]}")
      r=$(run "$app_size" "$other_core" "$dir" 1.0 0 "$build/ravelon" "$@")
    else
      r=$(run "$app_size" "$other_core" "$dir" 1.0 0 "$build/ravelon" "$@")
      b=$(run "$app_size" "$other_core" "$work/plain" 1.0 0 "$build/ravelon-baseline" "${base[@]}")
    fi
    r_start+=("$(echo "$r" | column 4)")
    b_start+=("$(echo "$b" | column 4)")
    r_peak+=("$(echo "$r" | column 5)")
    b_peak+=("$(echo "$b" | column 5)")
    start_ratios+=("$(calc 'a / b' "$(echo "$r" | column 4)" "$(echo "$b" | column 4)")")
    memory_ratios+=("$(calc 'a / b' "$(echo "$r" | column 5)" "$(echo "$b" | column 5)")")
  done
  figure "start-up, exec to the first frame, $name on a $app_size screen" \
    "Ravelon $(fixed 1 "$(median_of "${r_start[@]}")") ms, $against $(fixed 1 "$(median_of "${b_start[@]}")") ms to its first paint, $start_pairs pairs" \
    "$(spread_of "${start_ratios[@]}")" "the $against" "<=" 1.15
  figure "peak resident memory (VmHWM), $name on a $app_size screen" \
    "Ravelon $(fixed 1 "$(calc 'a / 1024' "$(median_of "${r_peak[@]}")")") MB, $against $(fixed 1 "$(calc 'a / 1024' "$(median_of "${b_peak[@]}")")") MB" \
    "$(spread_of "${memory_ratios[@]}")" "the $against" "<=" 1.15
}

[[ $parts == *" start "* ]] || exit 0
settings "$XDG_CONFIG_HOME/Ravelon.ini" 0
start_pairs "application mode" "bare window with the same menu bar" "$work/start" menu --
start_pairs "the saver (/s)" "bare Qt window" "$work/plain" bare -- /s

# The preview's host: a window of the screen's size, from the raw baseline.
(
  export DISPLAY="${display[$app_size]}"
  exec taskset -c "$other_core" "$build/ravelon-baseline-xcb" host >"$work/host"
) &
server_pids+=($!)
for _ in $(seq 100); do
  [[ -s "$work/host" ]] && break
  sleep 0.05
done
start_pairs "the preview (/p in a host of the screen's size)" "bare Qt window" "$work/plain" bare -- /p "$(head -n 1 "$work/host")"
