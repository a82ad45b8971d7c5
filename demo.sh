#!/usr/bin/env bash
# Installs what the demo needs, builds the two programs it runs into build/ and runs the
# main job on an embedded sample. Configured as ./test.sh configures, so ./test.sh later
# builds only what is still missing.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVRA_WERROR=ON -DKELVRA_TESTS=OFF \
  -DKELVRA_BENCH=OFF >/dev/null
cmake --build build --parallel "$(nproc)" --target kelvra-demo kelvra-image
exec build/bin/kelvra-demo "$@"
