#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test. Idempotent, no prompts;
# works as root or through sudo.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config git ccache clang-format
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    libsqlite3-dev sqlite3
    libpq-dev unixodbc unixodbc-dev odbc-postgresql postgresql postgresql-client
    libsodium-dev libxml2-dev libxml2-utils
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins qt6-translations-l10n
    libfontconfig-dev
    fonts-liberation2 xdg-utils mdbtools locales tzdata poppler-utils
    dpkg-dev xvfb xauth xdotool
)

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    "${SUDO[@]}" apt-get update -q
    "${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The tests run once in a Swedish locale as well as in C.
if ! locale -a 2>/dev/null | grep -qi '^sv_SE\.utf8$'; then
    "${SUDO[@]}" sed -i 's/^# *\(sv_SE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^sv_SE.UTF-8 UTF-8' /etc/locale.gen || echo 'sv_SE.UTF-8 UTF-8' | "${SUDO[@]}" tee -a /etc/locale.gen >/dev/null
    "${SUDO[@]}" locale-gen >/dev/null
fi
