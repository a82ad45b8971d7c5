#!/usr/bin/env bash
# wine-run.sh PREFIX PROGRAM [ARGS...]: runs a Windows test program under Wine in the Wine
# prefix PREFIX, making the prefix first when it does not exist (ctest's emulator for the
# Windows build; tests running at once wait for the one that makes it).
set -euo pipefail
prefix=$1; shift
export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [[ ! -f $prefix/system.reg ]]; then
    wineboot --init >/dev/null 2>&1
    wineserver --wait
  fi
) 9>"$prefix.lock"
exec wine "$@"
