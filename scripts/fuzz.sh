#!/usr/bin/env bash
# Builds the fuzzers of every reader of outside bytes with clang (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer, bounds-checked containers) in
# a build folder of their own, runs each one and prints its executions.
#
#   scripts/fuzz.sh          a few seconds a target (what ./test runs)
#   scripts/fuzz.sh --long   at least FUZZ_RUNS inputs a target (default 10^6)
#   ... fuzz_hex fuzz_macro  those targets only
#
#   FUZZ_SECONDS  seconds a target without --long (default 5)
#   FUZZ_RUNS     inputs a target with --long (default 1000000)
#   FUZZ_BUILD    build folder (default build-fuzz)
#
# Each target starts from the real files kept in its folder's fuzz/corpus
# (read only: what the fuzzer finds goes to a temporary folder). A failing
# input is kept in the build folder's artefacts/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."

long=false
if [ "${1:-}" = --long ]; then
  long=true
  shift
fi
choisies=("$@")

dir=${FUZZ_BUILD:-build-fuzz}
secondes=${FUZZ_SECONDS:-5}
runs=${FUZZ_RUNS:-1000000}

# name, folder, options of its own
cibles=(
  "fuzz_decodeur acquisition/protocol -max_len=4096"
  "fuzz_config acquisition/config -max_len=4096"
  "fuzz_catalogue acquisition/channels -max_len=4096"
  "fuzz_macro acquisition/exchange -max_len=5000"
  "fuzz_hex updater -max_len=16384"
  "fuzz_gx3 graduvex -max_len=8192"
)

# Without UBSan's "function" check: with the fuzzer's instrumentation, clang 14
# cannot build the coroutines with it ("Cannot represent a difference across
# sections").
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DTELVONEX_TESTS=OFF -DTELVONEX_BENCH=OFF -DTELVONEX_FUZZ=ON \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS" \
  >/dev/null
noms=()
retenues=()
for c in "${cibles[@]}"; do
  read -r nom _ <<<"$c"
  if [ ${#choisies[@]} -eq 0 ] || [[ " ${choisies[*]} " == *" $nom "* ]]; then
    noms+=("$nom")
    retenues+=("$c")
  fi
done
if [ ${#noms[@]} -eq 0 ]; then
  echo "usage: $0 [--long] [target...]; targets: ${cibles[*]%% *}" >&2
  exit 2
fi
cmake --build "$dir" --target "${noms[@]}" -j "$(nproc)"

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
mkdir -p "$dir/artefacts"
# No allocation stacks: collecting them takes most of the time of a run on
# the file readers (a kept input replays with them).
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:malloc_context_size=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen

if $long; then
  duree=(-runs="$runs")
else
  duree=(-max_total_time="$secondes")
fi

resultats=()
for c in "${retenues[@]}"; do
  read -r nom dossier options <<<"$c"
  mkdir -p "$travail/$nom"
  corpus=("$travail/$nom")
  [ -d "$dossier/fuzz/corpus" ] && corpus+=("$dossier/fuzz/corpus")
  journal="$travail/$nom.log"
  echo "--- $nom"
  # shellcheck disable=SC2086 # the options are words
  if ! "$dir/$dossier/$nom" "${duree[@]}" -seed=1 -print_final_stats=1 $options \
    -artifact_prefix="$dir/artefacts/$nom-" "${corpus[@]}" >"$journal" 2>&1; then
    tail -n 60 "$journal"
    echo "$nom: FAILED (input kept in $dir/artefacts/)"
    exit 1
  fi
  executions=$(awk '/stat::number_of_executed_units/ { print $2 }' "$journal")
  temps=$(awk '/Done [0-9]+ runs in/ { print $(NF-1) }' "$journal")
  resultats+=("$(printf '%-16s %10s executions in %s s' "$nom" "${executions:-?}" "${temps:-?}")")
done

echo
echo "=== Fuzzing ==="
printf '  %s\n' "${resultats[@]}"
