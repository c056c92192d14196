#!/usr/bin/env bash
# Times our encoding and decoding of the player record and the reference implementation's (under
# Mono) in one run, and prints both (medians) with their ratio.
#   usage: compare_with_mono.sh [BUILD_DIR]   (default: build)
set -euo pipefail
build=${1:-build}
bench="$build/bench/state/bench_state"
reference="$build/tests/state/interop/LavaClimb.exe"
[ -x "$bench" ] || { echo "compare_with_mono: build $bench first" >&2; exit 2; }
[ -f "$reference" ] || { echo "compare_with_mono: build $reference first (tests on, mono-devel installed)" >&2; exit 2; }

ours=$("$bench" --benchmark_filter='BM_(Encode|Decode)Player$' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null)
# Mono's figures vary from run to run more than ours: take the median of three runs.
theirs=$(for i in 1 2 3; do mono "$reference" bench 50000; done)

# Medians, in microseconds.
median() { echo "$ours" | awk -F, -v n="\"$1_median\"" '$1 == n { t = $3; u = $5; gsub(/"/, "", u);
  f = (u == "ns") ? 0.001 : (u == "us") ? 1 : (u == "ms") ? 1000 : 1000000; printf "%.4f", t * f }'; }
enc=$(median BM_EncodePlayer)
dec=$(median BM_DecodePlayer)
middle() { sort -n | sed -n 2p; }
menc=$(echo "$theirs" | sed -n 's/.*mono_encode_us=\([0-9.]*\).*/\1/p' | middle)
mdec=$(echo "$theirs" | sed -n 's/.*mono_decode_us=\([0-9.]*\).*/\1/p' | middle)

awk -v e="$enc" -v d="$dec" -v me="$menc" -v md="$mdec" 'BEGIN {
  printf "%-8s %12s %12s %10s\n", "", "ours (us)", "mono (us)", "speed-up"
  printf "%-8s %12.3f %12.3f %9.1fx\n", "encode", e, me, me / e
  printf "%-8s %12.3f %12.3f %9.1fx\n", "decode", d, md, md / d
}'
