#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs the main job on an embedded sample.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh
scripts/build.sh build
exec build/bin/kelvra-demo "$@"
