# shellcheck shell=bash
# Helpers shared by the benchmark scripts (sourced, not run).

# The median, smallest and largest of the numbers on standard input, on one line.
stats() {
  sort -g | awk '{ v[NR] = $1 }
    END {
      if (NR == 0) { print "nan nan nan"; exit }
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%.6g %.6g %.6g\n", m, v[1], v[NR]
    }'
}

# One figure with its target, on one line ending in "met" or "MISSED":
#   figure NAME DETAILS RATIO REFERENCE OP TARGET
# RATIO may carry its spread after it ("0.93 [0.90-0.97]"); only its first word is compared.
# OP is <= or >=.
figure() {
  local name=$1 details=$2 ratio=$3 reference=$4 op=$5 target=$6
  local verdict
  verdict=$(awk -v r="${ratio%% *}" -v op="$op" -v t="$target" 'BEGIN {
    ok = (r == r + 0) && (op == "<=" ? r <= t : r >= t)
    print ok ? "met" : "MISSED"
  }')
  printf '%s: %s; ratio %s to %s; target %s %s: %s\n' "$name" "$details" "$ratio" "$reference" \
    "$op" "$target" "$verdict"
}

# A figure that has no target of its own, printed for comparison only.
information() {
  printf '%s: %s; ratio %s to %s; no target\n' "$1" "$2" "$3" "$4"
}

# Arithmetic on decimal numbers: calc 'a / b' 1.5 2 prints 0.75.
calc() {
  local expression=$1
  shift
  awk -v a="${1:-0}" -v b="${2:-0}" -v c="${3:-0}" -v d="${4:-0}" \
    "BEGIN { x = $expression; printf \"%.6g\n\", x }"
}

# A number to a few places: fixed 2 3.14159 prints 3.14.
fixed() {
  awk -v p="$1" -v x="$2" 'BEGIN { printf "%.*f\n", p, x }'
}
