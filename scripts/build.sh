#!/usr/bin/env bash
# Configures and builds one tree: scripts/build.sh DIR [cmake options...]; TARGET=name builds only
# that target (and what it needs).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1; shift
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${launcher[@]}" "$@" >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}" ${TARGET:+--target "$TARGET"}
