#!/usr/bin/env bash
# Installs what the browser build and its tests need on top of scripts/setup.sh: emscripten,
# chromium, fontTools, npm, and the test driver's node modules (tests/web). Safe to run again.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"

packages=(emscripten chromium python3-fonttools dpkg-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A node from elsewhere may bring its own npm; Debian's is needed only without one.
command -v npm >/dev/null 2>&1 || missing+=(npm)
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The DevTools driver, at the versions of the lock file.
cd "$root/tests/web"
if ! cmp -s package-lock.json node_modules/.installed-lock.json 2>/dev/null; then
  npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json node_modules/.installed-lock.json
fi
