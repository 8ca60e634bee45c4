#!/usr/bin/env bash
# Runs every fuzz target for a bounded time, starting from its kept fixtures
# (tests/fixtures/fuzz/<name>/). A crash fails the run; keep its input there.
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
seconds=$2
shopt -s nullglob
found=0
for target in "$build"/fuzz_*; do
  [ -x "$target" ] || continue
  found=1
  name=$(basename "$target")
  corpus=$(mktemp -d)
  args=("$corpus")
  seeds="$top/tests/fixtures/fuzz/${name#fuzz_}"
  [ -d "$seeds" ] && args+=("$seeds")
  echo "-- $name for ${seconds}s"
  (cd "$build" && "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
     -artifact_prefix="$build/$name-" "${args[@]}" 2>&1 | tail -n 2)
  rm -rf "$corpus"
done
[ $found -eq 1 ] || echo "no fuzz targets"
