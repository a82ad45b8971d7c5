#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh build test
scripts/build.sh build -DKELVRA_WERROR=ON -DKELVRA_TESTS=ON -DKELVRA_BENCH=ON "$@"
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
