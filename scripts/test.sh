#!/usr/bin/env bash
# The whole test suite: the layer check of the engine's includes, the normal build
# (optimised, where the heap recycles small blocks) held to the same order at link
# level, with every test, every fuzz target
# for a bounded time, then every test again under AddressSanitizer and
# UndefinedBehaviorSanitizer with leak detection (last, so the run ends on their
# summary). A test that was skipped fails the run: the services
# the tests need (a PostgreSQL cluster, an X server) are started by the tests themselves
# and must be there.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# Runs the tests of a build directory; fails when one fails or did not run.
run_tests() {
  local dir=$1 log
  log=$(mktemp)
  local status=0
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" 2>&1 | tee "$log" || status=1
  if grep -q "The following tests did not run" "$log"; then
    echo "tests in $dir did not run (skipped): each must run in a clean run"
    status=1
  fi
  rm -f "$log"
  return $status
}

scripts/check-layers.sh
scripts/build.sh
scripts/check-layers.sh . build
run_tests build
scripts/fuzz.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTF_SANITIZE=ON >/dev/null
cmake --build build-asan
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan-suppressions.txt:print_suppressions=0
run_tests build-asan
