#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it on its embedded default database.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
if [ -x build/app/rovantak ]; then
    exec build/app/rovantak "$@"
fi
echo "Byggt. Programmet rovantak finns ännu inte: bara biblioteken och deras tester är byggda (se README.md)."
