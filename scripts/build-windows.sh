#!/usr/bin/env bash
# Cross-builds kelvra.dll and its tests for 32-bit Windows into BUILD_DIR (default
# build-win32) and runs the tests under Wine in a fresh Wine prefix made there.
# Usage: scripts/build-windows.sh [BUILD_DIR] [cmake options...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build-win32}; shift || true
# wine32 is an i386 package.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo=sudo
  $sudo dpkg --add-architecture i386
fi
"$here/scripts/ensure-deps.sh" build windows
rm -rf "$dir/wine-prefix" "$dir/wine-prefix.lock"
"$here/scripts/build.sh" "$dir" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-i686-w64-mingw32.cmake" "$@"
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)"
