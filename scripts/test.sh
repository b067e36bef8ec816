#!/usr/bin/env bash
# Sets up the machine, checks the formatting, builds, and runs every test: the normal build
# (warnings as errors) with its tests and content check, then the AddressSanitizer + UndefinedBehaviorSanitizer build,
# which is also the build without fontconfig (its text faces come from the resources' font folder).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
# Every test case is its own ctest entry: run as many side by side as there are cores.
jobs="$(nproc 2>/dev/null || echo 2)"

bash scripts/setup.sh
bash scripts/check-format.sh

bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCINNABAR_WERROR=ON
(cd build && ctest --output-on-failure -j"$jobs")

bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DCINNABAR_WERROR=ON -DCINNABAR_SANITIZE=ON \
  -DCINNABAR_BUILD_TOOLS=OFF -DCINNABAR_BUILD_JNI=OFF -DCINNABAR_FONTCONFIG=OFF
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$jobs")

bash scripts/web/test.sh build-web
