#!/usr/bin/env bash
# The whole test suite: the normal build (host program and benchmarks compile), every
# fuzz target for a bounded time, then the tests under AddressSanitizer and
# UndefinedBehaviorSanitizer with leak detection (last, so the run ends on their summary).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
scripts/build.sh
# The heap recycles small blocks only outside sanitizer builds: test that path here.
build/tests/test_host --gtest_filter='Heap*' --gtest_brief=1
scripts/fuzz.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTF_SANITIZE=ON >/dev/null
cmake --build build-asan
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir build-asan --output-on-failure -j "$jobs"
