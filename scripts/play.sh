#!/usr/bin/env bash
# Installs what is missing, builds and starts the game. Arguments go to the
# game; without any, the playable board starts (the board demo), since the
# game screen behind the menus is still to come.
set -euo pipefail
build="$("$(dirname "${BASH_SOURCE[0]}")/setup.sh")"
if (($# == 0)); then set -- --board-demo; fi
exec "$build/src/app/nonogram" "$@"
