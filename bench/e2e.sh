#!/usr/bin/env bash
# End-to-end figures of the real program on X servers of its own, against ravelon-baseline:
#   bench/e2e.sh BUILD_DIR
# - frames per second with hold 0 and 10000 balls, full screen at four sizes and in application
#   mode at 1024x768, against the baseline's faster presentation at the same size; the runs are
#   paired and interleaved, and each ratio is the median of the pairs' ratios, with their range;
# - CPU per frame, the program and its X server together, against the same baseline run;
# - start-up (exec to the first frame on the screen) and peak resident memory, in application
#   mode, against a bare window with the same menu bar (exec to its first paint);
# - the frame period with a hold of 10 ms, against 10 ms plus the frame's work (its period with
#   hold 0) plus 0.5 ms.
# Frames are counted by the programs themselves in the file RAVELON_FRAME_LOG names.
#
# Each size has its own Xvfb, started with -noreset: the benchmark kills every program it runs,
# and a server left with no client would otherwise reset between runs.
# Environment: RAVELON_BENCH_PAIRS (5), RAVELON_BENCH_SECONDS measured per run (1.2),
# RAVELON_BENCH_WARMUP seconds from the first frame to the measurement (0.5; the animation starts
# 0.3 s after the first frame), RAVELON_BENCH_HOLD_RUNS per size (3).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=bench/lib.sh
source "$here/lib.sh"
build="${1:?usage: bench/e2e.sh BUILD_DIR}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
export LC_ALL=C

pairs="${RAVELON_BENCH_PAIRS:-5}"
seconds="${RAVELON_BENCH_SECONDS:-1.2}"
warmup="${RAVELON_BENCH_WARMUP:-0.5}"
hold_runs="${RAVELON_BENCH_HOLD_RUNS:-3}"
sizes=(640x480 1024x768 1920x1080 3840x2160)
app_size=1024x768

for program in ravelon ravelon-baseline; do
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
hz="$(getconf CLK_TCK)"

settings() { # FILE HOLD: hold HOLD ms, 10000 balls
  printf '[CurrentSettings]\r\nDisplay=%s\r\nBallCount=10000\r\n' "$2" >"$1"
}
settings "$XDG_CONFIG_HOME/Ravelon.ini" 0
settings "$work/app/Ravelon.ini" 0

# --- X servers, one per screen size ---------------------------------------------------------
declare -A display xpid
for size in "${sizes[@]}"; do
  exec 3>"$work/display-$size"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset >"$work/xvfb-$size.log" 2>&1 &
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
ticks() { # PID: its user and system time so far, in clock ticks
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

column() { # N: the Nth field of each line on standard input
  awk -v n="$1" '{ print $n }'
}

# run SIZE DIR WARMUP SECONDS PROGRAM ARGS...: starts the program on the server of SIZE in DIR,
# waits for its first frame and WARMUP seconds more, measures for SECONDS and kills it. Prints
#   fps median-period-ms cpu-ms-per-frame first-frame-ms peak-kB width height
# (the frame figures are 0 when SECONDS is 0).
run() {
  local size=$1 dir=$2 warm=$3 span=$4
  shift 4
  local log="$work/frames" server=${xpid[$size]}
  rm -f "$log" "$log.exec"
  (
    cd "$dir"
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
  local n1 c1 n2 c2 peak
  n1=$(slot "$log" 0)
  c1=$(($(ticks "$pid") + $(ticks "$server")))
  sleep "$span"
  n2=$(slot "$log" 0)
  c2=$(($(ticks "$pid") + $(ticks "$server")))
  peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true

  local exec_us first_ns offset_ns
  exec_us=$(tr -d . <"$log.exec")
  first_ns=$(slot "$log" 4)
  offset_ns=$(slot "$log" 1)
  local first_ms
  first_ms=$(calc '(a - b) / 1000' $(((first_ns + offset_ns) / 1000)) "$exec_us")
  local frame_figures="0 0 0"
  if ((n2 > n1)); then
    # Frames n1 - 1 to n2 - 1: n2 - n1 periods.
    local times="$work/times" median
    od -An -v -t u8 -j $(((4 + n1 - 1) * 8)) -N $(((n2 - n1 + 1) * 8)) "$log" |
      tr -s ' ' '\n' | sed '/^$/d' >"$times"
    median=$(awk 'NR > 1 { print ($1 - last) / 1e6 } { last = $1 }' "$times" | stats | column 1)
    frame_figures=$(awk -v cpu=$((c2 - c1)) -v hz="$hz" -v frames=$((n2 - n1)) -v median="$median" '
      NR == 1 { first = $1 } { last = $1 }
      END { printf "%.6g %.6g %.6g\n", frames / ((last - first) / 1e9), median, cpu * 1000 / hz / frames }' \
      "$times")
  fi
  echo "$frame_figures $first_ms $peak $(slot "$log" 2) $(slot "$log" 3)"
}

# --- frames per second and CPU per frame --------------------------------------------------------
# measure_pairs NAME SIZE DIR RAVELON-ARGS...: sets work_ms[SIZE] and prints two figures.
declare -A work_ms
measure_pairs() {
  local name=$1 size=$2 dir=$3
  shift 3
  local ravelon=("$build/ravelon" "$@") windowed=()
  local ratios=() cpu_ratios=() r_fps=() b_fps=() r_cpu=() b_cpu=() periods=() u_fps=() s_fps=()
  local i r u s
  for ((i = 0; i < pairs; i++)); do
    local order=(ravelon update store)
    ((i % 2 == 0)) || order=(store update ravelon)
    for which in "${order[@]}"; do
      case $which in
      ravelon)
        r=$(run "$size" "$dir" "$warmup" "$seconds" "${ravelon[@]}")
        # The baseline's window is the size of the program's client area (the menu bar's height
        # less than the screen in application mode).
        [[ "$dir" == "$work/app" ]] && windowed=(--size "$(echo "$r" | column 6)x$(echo "$r" | column 7)")
        ;;
      update) u=$(run "$size" "$work/plain" "$warmup" "$seconds" "$build/ravelon-baseline" update "${windowed[@]}") ;;
      store) s=$(run "$size" "$work/plain" "$warmup" "$seconds" "$build/ravelon-baseline" store "${windowed[@]}") ;;
      esac
    done
    local client
    client="$(echo "$r" | column 6)x$(echo "$r" | column 7)"
    for b in "$u" "$s"; do
      if [[ "$(echo "$b" | column 6)x$(echo "$b" | column 7)" != "$client" ]]; then
        echo "e2e: the baseline drew $(echo "$b" | column 6)x$(echo "$b" | column 7), Ravelon $client" >&2
      fi
    done
    u_fps+=("${u%% *}")
    s_fps+=("${s%% *}")
    # The faster presentation of this pair is the baseline.
    local best=$u
    if awk -v s="${s%% *}" -v u="${u%% *}" 'BEGIN { exit !(s > u) }'; then best=$s; fi
    r_fps+=("${r%% *}")
    b_fps+=("${best%% *}")
    r_cpu+=("$(echo "$r" | column 3)")
    b_cpu+=("$(echo "$best" | column 3)")
    periods+=("$(echo "$r" | column 2)")
    ratios+=("$(calc 'a / b' "${r%% *}" "${best%% *}")")
    cpu_ratios+=("$(calc 'a / b' "$(echo "$r" | column 3)" "$(echo "$best" | column 3)")")
  done
  local fr fb fu fs cr cb q
  fu=$(printf '%s\n' "${u_fps[@]}" | stats | column 1)
  fs=$(printf '%s\n' "${s_fps[@]}" | stats | column 1)
  fr=$(printf '%s\n' "${r_fps[@]}" | stats | column 1)
  fb=$(printf '%s\n' "${b_fps[@]}" | stats | column 1)
  cr=$(printf '%s\n' "${r_cpu[@]}" | stats | column 1)
  cb=$(printf '%s\n' "${b_cpu[@]}" | stats | column 1)
  work_ms[$size]=$(printf '%s\n' "${periods[@]}" | stats | column 1)
  read -r q lo hi < <(printf '%s\n' "${ratios[@]}" | stats)
  figure "frames per second, $name" \
    "Ravelon $(fixed 0 "$fr"), baseline $(fixed 0 "$fb") (update $(fixed 0 "$fu"), store $(fixed 0 "$fs")), client $client, medians of $pairs pairs" \
    "$(fixed 2 "$q") [$(fixed 2 "$lo")-$(fixed 2 "$hi")]" "the baseline's faster presentation" ">=" 1.00
  read -r q lo hi < <(printf '%s\n' "${cpu_ratios[@]}" | stats)
  figure "CPU per frame with the X server, $name" "Ravelon $(fixed 3 "$cr") ms, baseline $(fixed 3 "$cb") ms" \
    "$(fixed 2 "$q") [$(fixed 2 "$lo")-$(fixed 2 "$hi")]" "the same baseline runs" "<=" 1.10
}

for size in "${sizes[@]}"; do
  measure_pairs "full screen $size" "$size" "$work/plain" /s
done
measure_pairs "application mode on a $app_size screen" "$app_size" "$work/app"

# --- the hold -----------------------------------------------------------------------------------
settings "$XDG_CONFIG_HOME/Ravelon.ini" 10
for size in "${sizes[@]}"; do
  held=()
  for ((i = 0; i < hold_runs; i++)); do
    held+=("$(run "$size" "$work/plain" "$warmup" "$seconds" "$build/ravelon" /s | column 2)")
  done
  read -r period lo hi < <(printf '%s\n' "${held[@]}" | stats)
  bound=$(calc '10 + a + 0.5' "${work_ms[$size]}")
  figure "frame period with a 10 ms hold, full screen $size" \
    "$(fixed 2 "$period") ms [$(fixed 2 "$lo")-$(fixed 2 "$hi")] (median frame period of $hold_runs runs)" \
    "$(fixed 3 "$(calc 'a / b' "$period" "$bound")")" \
    "10 ms + the frame's work $(fixed 2 "${work_ms[$size]}") ms (its period with hold 0) + 0.5 ms = $(fixed 2 "$bound") ms" \
    "<=" 1.00
done

# --- start-up and peak memory -------------------------------------------------------------------
# Application mode with its default settings, against the bare window with the same menu bar;
# the peak is read a second after the first frame, when the animation has been running.
start_ratios=() memory_ratios=() r_start=() b_start=() r_peak=() b_peak=()
for ((i = 0; i < pairs; i++)); do
  r=$(run "$app_size" "$work/start" 1.0 0 "$build/ravelon")
  b=$(run "$app_size" "$work/plain" 1.0 0 "$build/ravelon-baseline" menu)
  r_start+=("$(echo "$r" | column 4)")
  b_start+=("$(echo "$b" | column 4)")
  r_peak+=("$(echo "$r" | column 5)")
  b_peak+=("$(echo "$b" | column 5)")
  start_ratios+=("$(calc 'a / b' "$(echo "$r" | column 4)" "$(echo "$b" | column 4)")")
  memory_ratios+=("$(calc 'a / b' "$(echo "$r" | column 5)" "$(echo "$b" | column 5)")")
done
read -r q lo hi < <(printf '%s\n' "${start_ratios[@]}" | stats)
figure "start-up, exec to the first frame, application mode on a $app_size screen" \
  "Ravelon $(fixed 1 "$(printf '%s\n' "${r_start[@]}" | stats | column 1)") ms, menu-bar window $(fixed 1 "$(printf '%s\n' "${b_start[@]}" | stats | column 1)") ms to its first paint" \
  "$(fixed 2 "$q") [$(fixed 2 "$lo")-$(fixed 2 "$hi")]" "the minimal window with the same menu bar" "<=" 1.15
read -r q lo hi < <(printf '%s\n' "${memory_ratios[@]}" | stats)
figure "peak resident memory (VmHWM), application mode on a $app_size screen" \
  "Ravelon $(fixed 1 "$(calc 'a / 1024' "$(printf '%s\n' "${r_peak[@]}" | stats | column 1)")") MB, menu-bar window $(fixed 1 "$(calc 'a / 1024' "$(printf '%s\n' "${b_peak[@]}" | stats | column 1)")") MB" \
  "$(fixed 2 "$q") [$(fixed 2 "$lo")-$(fixed 2 "$hi")]" "the minimal window with the same menu bar" "<=" 1.15
