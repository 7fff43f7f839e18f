#!/usr/bin/env bash
# Builds the decoder fuzzer with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer, bounds-checked containers) in its own build
# folder and runs it for a fixed number of inputs.
#   FUZZ_RUNS   number of inputs (default 200000)
#   FUZZ_BUILD  build folder (default build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."

dir=${FUZZ_BUILD:-build-fuzz}
runs=${FUZZ_RUNS:-200000}

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DTELVONEX_TESTS=OFF -DTELVONEX_BENCH=OFF -DTELVONEX_FUZZ=ON \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS" \
  >/dev/null
cmake --build "$dir" --target fuzz_decodeur -j "$(nproc)"

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
"$dir/acquisition/protocol/fuzz_decodeur" -runs="$runs" -seed=1 -max_len=4096 \
  -print_final_stats=1 "$corpus"
