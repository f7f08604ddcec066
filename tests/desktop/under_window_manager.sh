#!/usr/bin/env bash
# Runs a test program on a virtual X server (Xvfb) under a light window
# manager (openbox), the way a desktop stacks, raises and focuses windows:
#   under_window_manager.sh PROGRAM [ARGUMENT]...
# The screen is 1366x768 unless VORN_TEST_SCREEN names another size (1280x1024x24).
# Exit status: the program's, or 77 (skipped) when no X server can start.
set -uo pipefail
readonly screen=${VORN_TEST_SCREEN:-1366x768x24}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is missing: no X server to test on (scripts/deps installs it)" >&2
  exit 77
fi
for tool in openbox xprop xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/deps" >&2; exit 1; }
done

# Xvfb picks a free display and writes its number once it listens; the server
# counts as started once a client can read its root window. Another server
# starting at the same moment can take the display first: then try again.
# Without -noreset the server starts afresh each time its last client leaves,
# and refuses the next one meanwhile.
start_x_server() {
  local log=$work/xvfb.log
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/display" >"$log" 2>&1 &
  xvfb=$!
  pids+=("$xvfb")
  for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    kill -0 "$xvfb" 2>/dev/null || return 1
    sleep 0.1
  done
  [[ -s $work/display ]] || return 1
  export DISPLAY=:$(head -n1 "$work/display")
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 && return 0
    kill -0 "$xvfb" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
started=false
for attempt in 1 2 3; do
  if start_x_server; then
    started=true
    break
  fi
  kill "$xvfb" 2>/dev/null
  echo "Xvfb, attempt $attempt:" >&2
  cat "$work/xvfb.log" >&2
done
if ! $started; then
  echo "no X server could start" >&2
  exit 77
fi

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
# The window manager is in charge once it names itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  echo "openbox did not start on $DISPLAY:" >&2
  cat "$work/openbox.log" "$work/xvfb.log" >&2
  exit 1
fi

QT_QPA_PLATFORM=xcb timeout 50 "$@"
