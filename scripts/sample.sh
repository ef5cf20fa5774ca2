#!/usr/bin/env bash
# The main job: builds the host program and runs it on the bundled samples.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
for definition in examples/*.tfs; do
  [ -e "$definition" ] || continue
  echo "== $definition"
  build/tabulaform "$definition" --syntax
done
