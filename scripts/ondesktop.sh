#!/usr/bin/env bash
# Runs a command on a desktop of its own: a new X display (Xvfb, 1280x800)
# with a window manager (openbox), the program on Qt's xcb platform; both
# are ended when the command ends. The window tests that depend on stacking
# and activation run through it (scripts/deps.sh installs what it needs).
set -euo pipefail
for p in Xvfb openbox; do
  command -v "$p" >/dev/null || { echo "ondesktop: $p is not installed (scripts/deps.sh installs it)" >&2; exit 1; }
done
work="$(mktemp -d)"
cleanup() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# The server picks a free display and writes its number when it is ready.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 1 600); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
export DISPLAY=":$(head -n1 "$work/display")"
# openbox with a configuration of its own: no session, no per-user files.
HOME="$work" XDG_CONFIG_HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
# Ready once it has set its check window on the root window.
for _ in $(seq 1 600); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm" 2>/dev/null || { cat "$work/openbox.log" >&2; exit 1; }
  sleep 0.05
done
export QT_QPA_PLATFORM=xcb
set +e
"$@"
rc=$?
exit $rc
