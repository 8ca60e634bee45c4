#!/usr/bin/env bash
# The real program under Xvfb, started and quit as a player would.
# Usage: xvfb_smoke.sh EXECUTABLE KEYS   (KEYS as xdotool names them: Escape, alt+F4)
set -uo pipefail
exe=$1
keys=$2
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "SKIP: xvfb-run or xdotool is not installed"
  exit 77
fi
export EXE="$exe" KEYS="$keys"
unset SDL_VIDEODRIVER
exec xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
  set -u
  "$EXE" & pid=$!
  win=""
  for _ in $(seq 1 100); do
    win=$(xdotool search --name "^Quelvaranthe$" 2>/dev/null | head -n 1)
    [ -n "$win" ] && break
    sleep 0.2
  done
  if [ -z "$win" ]; then echo "FAIL: no window titled Quelvaranthe"; kill $pid; exit 1; fi
  geometry=$(xdotool getwindowgeometry "$win" | sed -n "s/.*Geometry: //p")
  if [ "$geometry" != "1280x720" ]; then echo "FAIL: window is $geometry"; kill $pid; exit 1; fi
  sleep 2
  if ! kill -0 $pid 2>/dev/null; then echo "FAIL: the game ended by itself"; exit 1; fi
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key --window "$win" $KEYS 2>/dev/null || xdotool key $KEYS
  for _ in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
  if kill -0 $pid 2>/dev/null; then echo "FAIL: still running after $KEYS"; kill -9 $pid; exit 1; fi
  wait $pid; rc=$?
  [ $rc -eq 0 ] || { echo "FAIL: exit code $rc"; exit 1; }
  echo "ok: $KEYS closed the game with exit code 0"
'
