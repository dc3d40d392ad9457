#!/usr/bin/env bash
# Installs what is missing, builds and starts the game. Extra arguments go to the game.
set -euo pipefail
build="$("$(dirname "${BASH_SOURCE[0]}")/setup.sh")"
exec "$build/src/app/nonogram" "$@"
