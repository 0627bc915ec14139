#!/usr/bin/env bash
# Runs a test program on a private X server with a window manager, for the cases where what the
# window manager does (activation, stacking, focus after a dialog) is what is tested:
#     xvfb-tests.sh PROGRAM [ARGUMENTS...]
# The server (1366x768) and the window manager are started here and stopped when the program
# ends, whatever its result; the program's exit code is this script's.
set -uo pipefail

for herramienta in Xvfb openbox xprop; do
  command -v "$herramienta" >/dev/null || { echo "xvfb-tests: $herramienta is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

trabajo=$(mktemp -d)
xvfb_pid=""
wm_pid=""
terminar() {
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  wm_pid=""
  xvfb_pid=""
  rm -rf "$trabajo"
}
trap terminar EXIT

# The server picks a free display and writes its number to the pipe.
mkfifo "$trabajo/pantalla"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$trabajo/pantalla" 2>"$trabajo/xvfb.log" &
xvfb_pid=$!
numero=""
read -r -t 30 numero <"$trabajo/pantalla" || true
if [ -z "$numero" ]; then
  echo "xvfb-tests: the X server did not start" >&2
  cat "$trabajo/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$numero"
# The server takes connections a moment after it names its display.
for _ in $(seq 1 100); do
  xprop -root >/dev/null 2>&1 && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "xvfb-tests: the X server ended" >&2; cat "$trabajo/xvfb.log" >&2; exit 1; }
  sleep 0.1
done

# Ready once the window manager has claimed the screen as its own; a start that fails (the
# machine under load) is tried again.
listo=""
for _intento in 1 2 3; do
  HOME="$trabajo" openbox --sm-disable >"$trabajo/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 1 300); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then listo=1; break; fi
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$listo" ] && break
  kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null; wm_pid=""
  sleep 0.5
done
if [ -z "$listo" ]; then
  echo "xvfb-tests: the window manager did not start" >&2
  cat "$trabajo/wm.log" >&2
  exit 1
fi

export QT_QPA_PLATFORM=xcb
"$@"
resultado=$?
terminar
trap - EXIT
exit "$resultado"
