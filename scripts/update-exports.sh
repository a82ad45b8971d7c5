#!/usr/bin/env bash
# Rewrites the checked-in lists of exported symbols (tests/exports/*.txt) from built trees,
# after a change to the library's surface that is meant. Build both trees first.
# Usage: scripts/update-exports.sh [LINUX_BUILD_DIR] [WINDOWS_BUILD_DIR]   (build, build-win32)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
linux=${1:-$here/build}
windows=${2:-$here/build-win32}
check=$here/tests/exports/check_exports.cmake
cmake -DUPDATE=ON -DLIBRARY="$linux/lib/libkelvra.so" -DFORMAT=elf -DTOOL=nm -DCXXFILT=c++filt \
  -DLIST="$here/tests/exports/linux-x86_64.txt" -P "$check"
cmake -DUPDATE=ON -DLIBRARY="$windows/bin/kelvra.dll" -DFORMAT=pe -DTOOL=i686-w64-mingw32-objdump \
  -DCXXFILT=c++filt -DLIST="$here/tests/exports/windows-i686.txt" -P "$check"
