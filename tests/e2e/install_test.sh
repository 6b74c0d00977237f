#!/bin/sh
# Installs the build into a scratch prefix and plays the installed program: it
# says its version, reads the data installed beside it (not the source tree's),
# and ships its fonts, desktop entry and the icon it drew.
# usage: install_test.sh BUILD_DIR SCRATCH_DIR
set -eu
build=$1 prefix=$2/prefix
rm -rf "$2" && mkdir -p "$2"
cmake --install "$build" --prefix "$prefix" >"$2/install.log"
game=$prefix/bin/stormwing
"$game" --version | grep -qx 'stormwing [0-9][0-9.]*'
test -f "$prefix/share/stormwing/fonts/DejaVuSans.ttf"
grep -q '^Exec=stormwing$' "$prefix/share/applications/stormwing.desktop"
icon=$prefix/share/icons/hicolor/256x256/apps/stormwing.png
head -c 8 "$icon" | od -An -c | grep -q 'P   N   G'
# A scene removed from the installed data is missed there, by its installed path.
mv "$prefix/share/stormwing/data/scenes/Level 1.json" "$2/Level 1.json"
if out=$("$game" --headless --scene "Level 1" --prefs "$2/prefs" 2>&1); then exit 1; fi
printf '%s\n' "$out" | grep -q "$prefix/share/stormwing/data/scenes"
mv "$2/Level 1.json" "$prefix/share/stormwing/data/scenes/Level 1.json"
"$game" --headless --scene "Level 1" --seconds 1 --prefs "$2/prefs" | grep -q '"outcome":"timeout"'
