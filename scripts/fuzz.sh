#!/usr/bin/env bash
# Builds the libFuzzer harnesses (fuzz/) with clang and runs each for a
# bounded time, printing its run count.
#   scripts/fuzz.sh [SECONDS_EACH]     (default 20; CI uses the default)
# New inputs found go to a scratch corpus, never into the repository's seeds.
set -euo pipefail
seconds="${1:-20}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Installs clang when missing and builds the harnesses.
build="$("$root/scripts/setup.sh" --fuzz)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}"
# The preference store flushes every save to the disk; in memory that costs nothing.
if [[ -z "${TMPDIR:-}" && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
for seeds in "$root"/fuzz/corpus/*/; do
  name="$(basename "$seeds")"
  mkdir -p "$scratch/$name"
  log="$scratch/$name.log"
  # -timeout: one input taking longer than 5 s is a finding (the decoder spin, a quadratic path).
  if "$build/fuzz/fuzz_$name" "$scratch/$name" "$seeds" -max_total_time="$seconds" -timeout=5 \
       -rss_limit_mb=2048 -artifact_prefix="$scratch/$name-" >"$log" 2>&1; then
    echo "fuzz $name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -1)"
  else
    echo "fuzz $name: FAILED"
    tail -40 "$log"
    for crash in "$scratch/$name"-*; do [[ -e "$crash" ]] && { echo "input ($crash):"; od -c "$crash" | head -20; }; done
    status=1
  fi
done
exit "$status"
