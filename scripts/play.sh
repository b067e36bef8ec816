#!/usr/bin/env bash
# Sets up the machine, builds when needed and starts the game in a window.
# Extra arguments go to the game (see: build/bin/cinnabar --help).
# With --web [PORT]: builds the browser page and serves it on 127.0.0.1 (docs/web.md).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
if [ "${1:-}" = "--web" ]; then
  bash scripts/setup.sh
  bash scripts/web/setup.sh
  bash scripts/web/build.sh build-web
  exec node tests/web/serve.mjs build-web/page "${2:-8080}"
fi
bash scripts/setup.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec build/bin/cinnabar "$@"
