#!/usr/bin/env bash
# Makes the Debian package from a build tree (scripts/package-check.sh [DIR], build/ by default),
# unpacks it into a scratch root and starts the installed program there once, under a virtual
# display, in a home of its own prepared as a user's who has started the program before. It passes
# when the main window shows the start page with no message box beside it: a file the install rules
# leave out (a page, a table, a resource) fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/rovantak_*_amd64.deb)
work=$(mktemp -d /tmp/kelmo-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
for needed in libpq5 mdbtools qt6-qpa-plugins libqt6widgets6; do
    dpkg-deb -f "$deb" Depends | grep -q "$needed" || { echo "$deb: $needed saknas bland beroendena"; exit 1; }
done

# The settings, the file database and the default staff member of an earlier start, made by the
# start-up benchmark of the build tree in the home it is given.
home=$work/home
mkdir -p "$home"
KELMO_BENCH_HOME=$home QT_QPA_PLATFORM=offscreen "$build/app/rovantak_startup_bench" 1 >"$work/prepare.log" 2>&1 ||
    { cat "$work/prepare.log"; exit 1; }

export HOME=$home
for name in XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR; do
    export "$name=$home/$name"
done
unset KELMO_PROGRAM_FOLDER
export program=$work/root/usr/bin/rovantak titles=$work/titles.txt
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    "$program" >"$titles.log" 2>&1 &
    pid=$!
    for _ in $(seq 1 60); do
        sleep 0.5
        xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | sort -u >"$titles" || true
        grep -q "Dizoro start" "$titles" && break
        kill -0 "$pid" 2>/dev/null || break
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true'
if [ "$(cat "$work/titles.txt")" != "Kelmo Dizoro - zere 2013 - [Dizoro start]" ]; then
    echo "Det installerade programmet nådde inte startsidan. Fönstren som visades:"
    cat "$work/titles.txt" "$work/titles.txt.log"
    exit 1
fi
echo "Paketet $(basename "$deb") installerat i en tom rot: programmet startade till sin startsida."
