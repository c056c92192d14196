#!/usr/bin/env bash
# Builds the save-stream fuzz target with clang++ (libFuzzer, address and undefined-behaviour
# sanitizers) into WORK_DIR and runs it for SECONDS. Seeds are made from the JSON files in seeds/
# with savetool, when its path is given. A crash leaves its input in WORK_DIR as crash-*.
#   usage: run_fuzz.sh SOURCE_DIR WORK_DIR SECONDS [SAVETOOL]
set -euo pipefail
src=$(cd "$1" && pwd)
work=$2
seconds=$3
savetool=${4:-}
cxx=${CXX_FUZZ:-clang++}

mkdir -p "$work/corpus"
here="$src/tests/state/fuzz"
target="$work/fuzz_save_stream"
sources=("$here/fuzz_save_stream.cpp" "$src"/src/state/nrbf/*.cpp "$src"/src/state/record_*.cpp "$src/src/state/save_file.cpp"
  "$src/src/core/log.cpp" "$src/src/core/regular_file.cpp")

rebuild=1
if [ -x "$target" ]; then
  rebuild=0
  for f in "${sources[@]}" "$src"/src/state/nrbf/*.h "$src"/src/state/*.h; do
    if [ "$f" -nt "$target" ]; then rebuild=1; break; fi
  done
fi
if [ "$rebuild" = 1 ]; then
  "$cxx" -std=c++20 -O1 -g -Wall -Wextra -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$src/src" "${sources[@]}" -o "$target"
fi

if [ -n "$savetool" ]; then
  for seed in "$here"/seeds/*.json; do
    "$savetool" from-json "$seed" "$work/corpus/$(basename "$seed" .json).issou"
  done
  rm -f "$work"/corpus/*.bak
fi

exec "$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -dict="$here/save_stream.dict" -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus"
