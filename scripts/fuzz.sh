#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan) and runs them side by side.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
# SECONDS per target (default 600); TARGETs are names like fuzz_settings
# (default: every tests/fuzz/fuzz_*.cpp). Each target keeps its corpus in
# fuzz-out/<target>/corpus, seeded from tests/fuzz/seeds/<target>/ (and uses
# the dictionary tests/fuzz/<target>.dict when there is one), and its crash
# inputs in fuzz-out/<target>/. BUILD_DIR and FUZZ_OUT override the
# directories; FUZZ_FLAGS adds libFuzzer options.
set -euo pipefail
# The whole script is one function, read before it runs, so editing the file
# during a long run cannot change what the running copy does.
main() {
  cd "$(dirname "$0")/.."
  repo=$PWD
  seconds=${1:-600}
  shift || true
  build=${BUILD_DIR:-$repo/build-fuzz}
  out=${FUZZ_OUT:-$repo/fuzz-out}

  if ! command -v clang++ >/dev/null || ! command -v clang >/dev/null; then
    bash scripts/install-deps.sh clang
  fi

  targets=("$@")
  if ((${#targets[@]} == 0)); then
    for src in tests/fuzz/fuzz_*.cpp; do
      targets+=("$(basename "$src" .cpp)")
    done
  fi

  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCARTSHELF_FUZZ=ON -DCARTSHELF_TESTS=OFF -DCARTSHELF_BENCH=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

  # The targets write their inputs to scratch files; on a RAM disk the syncs cost nothing.
  if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
  fi

  pids=()
  for t in "${targets[@]}"; do
    mkdir -p "$out/$t/corpus"
    seeds=()
    [ -d "tests/fuzz/seeds/$t" ] && seeds=("tests/fuzz/seeds/$t")
    dict=()
    [ -f "tests/fuzz/$t.dict" ] && dict=("-dict=tests/fuzz/$t.dict")
    # shellcheck disable=SC2086
    ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
      QT_QPA_PLATFORM=offscreen \
      "$build/tests/fuzz/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 -print_final_stats=1 \
      -artifact_prefix="$out/$t/" "${dict[@]}" ${FUZZ_FLAGS:-} "$out/$t/corpus" "${seeds[@]}" >"$out/$t/log.txt" 2>&1 &
    pids+=($!)
    echo "started $t (log $out/$t/log.txt)"
  done

  status=0
  printf '\n%-20s %14s %10s  %s\n' target executions seconds result
  for i in "${!targets[@]}"; do
    t=${targets[$i]}
    rc=0
    wait "${pids[$i]}" || rc=$?
    done_line=$(grep -E '^Done [0-9]+ runs in [0-9]+ second' "$out/$t/log.txt" | tail -n 1 || true)
    if [ -n "$done_line" ] && [ "$rc" -eq 0 ]; then
      runs=$(sed -E 's/^Done ([0-9]+) runs in ([0-9]+) second.*/\1/' <<<"$done_line")
      secs=$(sed -E 's/^Done ([0-9]+) runs in ([0-9]+) second.*/\2/' <<<"$done_line")
      printf '%-20s %14s %10s  %s\n' "$t" "$runs" "$secs" ok
    else
      status=1
      runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$out/$t/log.txt" | grep -oE '[0-9]+$' || echo "?")
      crash=$(grep -oE 'Test unit written to .*' "$out/$t/log.txt" | sed 's/Test unit written to //' | tail -n 1 || true)
      printf '%-20s %14s %10s  %s\n' "$t" "${runs:-?}" "-" "FAILED (exit $rc) ${crash:-see log}"
    fi
  done
  return "$status"
}
main "$@"
