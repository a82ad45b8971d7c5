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
    # The library's default face, as Windows has it: Debian's Wine does not find the free
    # Tahoma in its own font folder, and would draw it as DejaVu Sans.
    cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$prefix/drive_c/windows/Fonts/"
  fi
) 9>"$prefix.lock"
exec wine "$@"
