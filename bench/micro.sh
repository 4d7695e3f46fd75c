#!/usr/bin/env bash
# The figures of ravelon-bench (step, layout, fill, pixel, frame), one a line with its target:
#   bench/micro.sh BUILD_DIR
# Each is the median of three repetitions, on a surface checked to be the size the benchmark
# names; a fill is compared with memset of the same bytes and
# the frame with memset of the room, both measured in the same run; the step, the layouts and
# the pixel write have absolute targets, and their ratio is to that target.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=bench/lib.sh
source "$here/lib.sh"
build="${1:?usage: bench/micro.sh BUILD_DIR}"
export LC_ALL=C

json="$(mktemp)"
trap 'rm -f "$json"' EXIT
"$build/ravelon-bench" --benchmark_min_time=0.1 --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true --benchmark_format=json >"$json" 2>/dev/null

# name, CPU time in ns, time per ball in ns (0 when none), and the size of the surface drawn on
# (WxH, or - when not reported), for the median of each benchmark.
medians="$(awk -F'"' '
  /"name":/ { name = $4; cpu = 0; ball = 0; w = ""; h = "" }
  /"cpu_time":/ { split($3, v, /[:,]/); cpu = v[2] + 0 }
  /"time_unit":/ { unit = $4 }
  /"per_ball":/ { split($3, v, /[:,]/); ball = v[2] * 1e9 }
  /"drawn_width":/ { split($3, v, /[:,]/); w = v[2] + 0 }
  /"drawn_height":/ { split($3, v, /[:,]/); h = v[2] + 0 }
  /^ *}/ && name ~ /_median$/ {
    scale = unit == "us" ? 1e3 : unit == "ms" ? 1e6 : unit == "s" ? 1e9 : 1
    sub(/_median$/, "", name)
    printf "%s %.6g %.6g %s\n", name, cpu * scale, ball, w == "" ? "-" : w "x" h
    name = ""
  }' "$json")"

value() { # NAME COLUMN (2: ns, 3: ns per ball, 4: the size drawn)
  awk -v n="$1" -v c="$2" '$1 == n { print $c; found = 1 } END { if (!found) print "nan" }' \
    <<<"$medians"
}

step=$(value BM_Step10000Balls 3)
figure "step of 10000 balls" "$(fixed 2 "$step") ns per ball" "$(fixed 2 "$(calc 'a / 15' "$step")")" \
  "the target itself (absolute)" "<=" 1.00
redraw=$(value BM_Step10000BallsRedrawBothFans 3)
information "step of 10000 balls, both fans redrawn after every ball" \
  "$(fixed 2 "$redraw") ns per ball" "$(fixed 2 "$(calc 'a / b' "$redraw" "$step")")" \
  "the step without redraws"

for pattern in $(seq 0 29); do
  ns=$(value "BM_Layout10000/$pattern" 3)
  figure "layout of 10000 balls, selector $pattern" "$(fixed 1 "$ns") ns per ball" \
    "$(fixed 2 "$(calc 'a / 150' "$ns")")" "the target itself, 150 ns (absolute)" "<=" 1.00
done

# A ratio, or "nan" (a missed figure) when the benchmark drew on a surface of another size than
# the one it names: ratio_on NAME EXPRESSION A B.
ratio_on() {
  if [[ "$(value "$1" 4)" != 1920x1080 ]]; then
    echo nan
    return
  fi
  fixed 2 "$(calc "$2" "${@:3}")"
}

memset=$(value BM_Memset1920x1080 2)
for colour in black:0 orange:1; do
  name="BM_FillRect1920x1080/orange:${colour#*:}"
  ns=$(value "$name" 2)
  figure "FillRect 1920x1080, ${colour%:*}" \
    "$(fixed 1 "$(calc 'a / 1000' "$ns")") us, on a surface of $(value "$name" 4)" \
    "$(ratio_on "$name" 'a / b' "$ns" "$memset")" \
    "memset of the same bytes, $(fixed 1 "$(calc 'a / 1000' "$memset")") us" "<=" 1.20
done

for state in cleared:1 fresh:0; do
  name="BM_SetPixelV/cleared:${state#*:}"
  ns=$(value "$name" 2)
  figure "SetPixelV, ${state%:*} surface" "$(fixed 2 "$ns") ns a call, on a surface of $(value "$name" 4)" \
    "$(ratio_on "$name" 'a / 5' "$ns")" "the target itself, 5 ns (absolute)" "<=" 1.00
done

frame=$(value BM_FrameRoomClearAnd10000Balls 2)
room=$(value BM_MemsetOfTheRoom 2)
figure "frame at 1920x1080 (room clear and 10000 balls)" \
  "$(fixed 1 "$(calc 'a / 1000' "$frame")") us, on a surface of $(value BM_FrameRoomClearAnd10000Balls 4)" \
  "$(ratio_on BM_FrameRoomClearAnd10000Balls 'a / b' "$frame" "$room")" \
  "memset of the room, $(fixed 1 "$(calc 'a / 1000' "$room")") us" "<=" 1.30
