#!/usr/bin/env bash
# Installs what is missing, builds and starts the game. Arguments go to the
# game (see --help; --board-demo opens a single playable board).
set -euo pipefail
# Only the game is built here; scripts/test.sh builds the tests.
build="$("$(dirname "${BASH_SOURCE[0]}")/setup.sh" --game)"
exec "$build/src/app/nonogram" "$@"
