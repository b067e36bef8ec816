#!/usr/bin/env bash
# Sets up the machine, builds when needed and starts the game in a window.
# Extra arguments go to the game (see: build/bin/cinnabar --help).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec build/bin/cinnabar "$@"
