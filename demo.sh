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
