#!/usr/bin/env bash
# The browser build's tests, on their own so that a failure here is plainly the browser's:
# installs what they need, builds the page (libraries cached by version) and runs the tests in
# Debian's headless chromium. Usage: test.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
# Absolute: the tests run from tests/web, where a relative BUILD_DIR would name another folder.
dir="$(realpath -m "${1:-$root/build-web}")"
bash "$root/scripts/web/setup.sh"
bash "$root/scripts/web/build.sh" "$dir"
# The headless host draws the reference pictures of the browser's steps.
host="${CINNABAR_HOST:-$root/build/bin/cinnabar}"
[ -x "$host" ] || bash "$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cd "$root/tests/web"
CINNABAR_PAGE="$dir/page" CINNABAR_HOST="$host" CINNABAR_WEB_OUT="$dir/test-pictures" \
  node --test --test-concurrency=1 ./*.test.mjs
