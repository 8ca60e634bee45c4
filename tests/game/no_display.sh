#!/usr/bin/env bash
# Without what it needs the program says so on stderr, in words a person can read, and ends
# with exit code 0, instead of running invisibly or crashing on the way out.
set -uo pipefail
exe=$1
fail() { echo "FAIL: $*"; exit 1; }
# Under the sanitizers stderr is compared whole: no list of the leak suppressions that matched.
export LSAN_OPTIONS="${LSAN_OPTIONS:-}:print_suppressions=0"

# No display: the window cannot be made.
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$exe" 2>&1 >/dev/null)
rc=$?
[ $rc -eq 0 ] || fail "no display: exit code $rc"
case "$err" in
  *"エラー: ウィンドウ作成に失敗"*) echo "ok: $err" ;;
  *) fail "no display: stderr was: $err" ;;
esac

# A window, but a driver that refuses the GL version: Direct3D set-up fails at one of its steps.
err=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen MESA_GL_VERSION_OVERRIDE=3.0 \
      timeout 20 "$exe" 2>&1 >/dev/null)
rc=$?
[ $rc -eq 0 ] || fail "old GL: exit code $rc"
shown=""
for step in ファクトリー作成失敗 Direct3D11デバイス作成失敗 スワップチェイン作成失敗 バックバッファ取得失敗 \
            バックバッファ作成失敗 Zバッファ作成失敗; do
  [ "$err" = "Direct3D初期化失敗: $step" ] && shown=$step
done
[ -n "$shown" ] || fail "old GL: stderr was: $err"
echo "ok: $err"

# A game without a sound card (ALSA asked for a card that does not exist): one line of ours,
# none of the sound libraries'. The game runs on until it is stopped.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=alsa ALSA_CARD=zq_no_such_card \
  "$exe" >/dev/null 2>"$log" &
pid=$!
for _ in $(seq 1 100); do
  grep -q "runs silent" "$log" && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.2
done
sleep 1
kill -0 $pid 2>/dev/null || fail "no sound card: the game ended by itself; stderr was: $(cat "$log")"
kill $pid
wait $pid 2>/dev/null
[ "$(cat "$log")" = "No sound device: the game runs silent." ] || fail "no sound card: stderr was: $(cat "$log")"
echo "ok: $(cat "$log")"
