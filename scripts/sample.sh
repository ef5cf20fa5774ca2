#!/usr/bin/env bash
# The main job: builds the host program alone, checks that every bundled definition
# compiles (one line each), makes the sample database build/sample.db from
# examples/sample.sql, and retrieves, sorts, filters and prints the staff sample from
# it. A definition that does not compile is named with its message, and the job then
# ends with status 1 after the rows.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tabulaform
failed=0
for definition in examples/*.tfs; do
  [ -e "$definition" ] || continue
  if message=$(build/tabulaform "$definition" 2>&1); then
    echo "$definition: compiles"
  else
    echo "$definition: $(printf '%s' "$message" | tr '\n' ' ')"
    failed=1
  fi
done
rm -f build/sample.db
sqlite3 build/sample.db < examples/sample.sql
echo "== staff earning more than 6000, rated 2 or better, by salary (highest first) and name"
build/tabulaform examples/staff.tfs --db sqlite:build/sample.db --retrieve 6000 \
  --sort "salary d, name a" --filter "rating >= 2" --data
exit "$failed"
