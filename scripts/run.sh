#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it from the build tree, where it finds its
# program folder (build/share/rovantak). Arguments go on to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "Ingen skärm att visa programmet på (varken DISPLAY eller WAYLAND_DISPLAY är satt)." >&2
    echo "Starta från en skrivbordsmiljö, eller utan skärm: xvfb-run -a scripts/run.sh" >&2
    exit 1
fi
exec build/app/rovantak "$@"
