#!/usr/bin/env bash
# Fills a font folder with the faces the desktop draws with: the files fontconfig picks for the
# sans and the Kai family, under the names a font folder uses (docs/formats.md, "Font folder").
# Usage: font-folder.sh DIR. A build without fontconfig (phone, browser) ships DIR's files.
set -euo pipefail
dir="$1"
mkdir -p "$dir"
copy_face() { # family, its file name in the folder
  local match
  match="$(fc-match -f '%{index}|%{file}|%{family}' "$1:lang=zh-cn")"
  if [[ "$match" != 0\|*\|*"$1"* ]]; then
    echo "font-folder.sh: no installed face 0 of $1 (scripts/setup.sh installs it); fontconfig offers $match" >&2
    exit 1
  fi
  match="${match#0|}"
  cp -f "${match%%|*}" "$dir/$2"
}
copy_face "WenQuanYi Micro Hei" wqy-microhei.ttc
copy_face "AR PL UKai CN" ukai.ttc
