#!/usr/bin/env bash
# The main job: builds the host program, makes the sample database build/sample.db
# from examples/sample.sql, compiles every bundled definition, and retrieves, sorts,
# filters and prints the staff sample from the database.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
rm -f build/sample.db
sqlite3 build/sample.db < examples/sample.sql
for definition in examples/*.tfs; do
  [ -e "$definition" ] || continue
  echo "== $definition"
  build/tabulaform "$definition" --syntax
done
echo "== staff earning more than 6000, rated 2 or better, by salary (highest first) and name"
build/tabulaform examples/staff.tfs --db sqlite:build/sample.db --retrieve 6000 \
  --sort "salary d, name a" --filter "rating >= 2" --data
