#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   scripts/test.sh [--sanitize]   (AddressSanitizer + UndefinedBehaviorSanitizer)
set -euo pipefail
build="$("$(dirname "${BASH_SOURCE[0]}")/setup.sh" "$@")"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
