#!/usr/bin/env bash
# With no display the window cannot be made: the program says so on stderr and
# ends with exit code 0, instead of running invisibly.
set -uo pipefail
exe=$1
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$exe" 2>&1 >/dev/null)
rc=$?
[ $rc -eq 0 ] || { echo "FAIL: exit code $rc"; exit 1; }
case "$err" in
  *"エラー: ウィンドウ作成に失敗"*) echo "ok: $err" ;;
  *) echo "FAIL: stderr was: $err"; exit 1 ;;
esac
