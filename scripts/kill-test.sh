#!/usr/bin/env bash
# The kill test's long mode: thousands of SIGKILLs at random moments of a saving run, and one at
# every file operation of it. Usage: kill-test.sh [BUILD_DIR] [KILLS] (defaults: build, 5000).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
CINNABAR_KILLS="${2:-5000}" exec "$build/tests/game_tests" --gtest_filter='KillTest.*'
