#!/usr/bin/env bash
# Builds the browser page: the cross-built libraries (cached by version), then the game for the
# browser into BUILD_DIR/page. Prints the page's download size. Usage: build.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir="${1:-$root/build-web}"
export NODE_PATH=/usr/share/nodejs # emcc's optimizer needs Debian's acorn module
jobs="${CINNABAR_JOBS:-$(nproc 2>/dev/null || echo 2)}"
prefix="$(bash "$root/scripts/web/libs.sh" | tail -1)"
mkdir -p "$dir"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  emcmake cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCINNABAR_WERROR=ON \
    -DCINNABAR_WEB_PREFIX="$prefix" >"$dir/configure.log" 2>&1 || { cat "$dir/configure.log" >&2; exit 1; }
else
  cmake -S "$root" -B "$dir" -DCINNABAR_WEB_PREFIX="$prefix" >/dev/null
fi
cmake --build "$dir" --parallel "$jobs" --target cinnabar_web
python3 - "$dir/page" <<'PY'
import os, sys
page = sys.argv[1]
files = sorted(f for f in os.listdir(page) if os.path.isfile(os.path.join(page, f)))
total = 0
for f in files:
    size = os.path.getsize(os.path.join(page, f))
    total += size
    print(f"  {f:12} {size / 1e6:7.2f} MB")
lazy = [os.path.join(d, f) for d, _, names in os.walk(os.path.join(page, "res-lazy")) for f in names]
print(f"first load: {total / 1e6:.2f} MB (at most 12 MB); then {len(lazy)} pictures on demand, "
      f"{sum(map(os.path.getsize, lazy)) / 1e6:.2f} MB")
if total > 12e6:
    sys.exit("scripts/web/build.sh: the first load is over 12 MB")
PY
