#!/bin/sh
# Runs a test program with its arguments on a virtual screen of its own under a window manager, as
# the crew's screen has one: window frames, stacking and places as the window manager makes them.
# Skipped (exit 77) where Xvfb or openbox is missing.
command -v Xvfb >/dev/null 2>&1 && command -v openbox >/dev/null 2>&1 || exit 77
map=$(mktemp -d)
trap 'kill $wm $x 2>/dev/null; wait 2>/dev/null; rm -rf "$map"' EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$map/scherm" >/dev/null 2>&1 &
x=$!
# the server writes its display number once it takes connections
i=0
while [ ! -s "$map/scherm" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$map/scherm" ] || { echo "Xvfb did not start"; exit 1; }
DISPLAY=:$(cat "$map/scherm")
export DISPLAY
# the window manager runs its start command once it manages the screen: a window shown while it
# is still taking the screen over may never be shown at all
openbox --startup "touch $map/beheerder" >/dev/null 2>&1 &
wm=$!
i=0
while [ ! -e "$map/beheerder" ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
[ -e "$map/beheerder" ] || { echo "openbox did not start"; exit 1; }
QT_QPA_PLATFORM=xcb "$@"
