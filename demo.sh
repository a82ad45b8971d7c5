#!/usr/bin/env bash
# Installs what the demo needs, builds the programs it runs into build/, runs the main job
# on an embedded sample, then paints the designer's showcase. Configured as ./test.sh
# configures, so ./test.sh later builds only what is still missing.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVRA_WERROR=ON -DKELVRA_TESTS=OFF \
  -DKELVRA_BENCH=OFF >/dev/null
cmake --build build --parallel "$(nproc)" --target kelvra-demo kelvra-image kelvra-designer
build/bin/kelvra-demo "$@"

echo
echo '$ build/bin/kelvra-designer --showcase build/demo'
build/bin/kelvra-designer --showcase build/demo
echo "The designer's form (document view in the ruler, HLS, CMY and colour-grid pickers) with its"
echo "sample sheet: design mode in build/demo/designer-design.png, run mode in build/demo/designer-run.png."

echo
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "A display is present: opening the designer's window (Ctrl+S saves to build/demo/sample.kvsheet,"
  echo "Ctrl+O reopens it, F2 switches design and run mode, Ctrl+Q or closing the window ends the demo)."
  build/bin/kelvra-designer --window --save build/demo/sample.kvsheet
else
  echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): the designer's window is not opened."
fi
