#!/usr/bin/env bash
# A player's first clear on the real program under Xvfb: title -> Start -> stage select ->
# stage 1's panel -> Start -> the stage (a map where the astronaut walks straight into the
# portal) -> the stage-clear screen -> a click -> stage select with the new best rank.
# Usage: xvfb_first_clear.sh EXECUTABLE MAP SHOTS_DIR
#   EXECUTABLE  the built program; its Assets/ folder beside it is copied, never changed
#   MAP         the map that stands in for stage 1
#   SHOTS_DIR   where the screenshots are left for a person to look at
set -uo pipefail
exe=$1
map=$2
shots=$3
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "SKIP: xvfb-run or xdotool is not installed"
  exit 77
fi
if [ ! -d "$(dirname "$exe")/Assets" ]; then
  echo "FAIL: no Assets/ folder beside $exe"
  exit 1
fi

# The program runs from a copy of itself and its Assets/, with our map as stage 1 and no scores.
play=$(mktemp -d /tmp/zq_first_clear_XXXXXX)
trap 'rm -rf "$play"' EXIT
cp "$exe" "$play/quelvaranthe"
cp -r "$(dirname "$exe")/Assets" "$play/Assets"
cp "$map" "$play/Assets/Data/Map/new_Stage1.txt"
mkdir -p "$play/Assets/Data/Score"
rm -f "$play/Assets/Data/Score/Score1.dat"
mkdir -p "$shots"
rm -f "$shots"/*.png

export PLAY="$play" SHOTS="$shots"
unset SDL_VIDEODRIVER
exec xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
  set -u
  fail() { echo "FAIL: $*"; kill -9 $pid 2>/dev/null; exit 1; }
  shot() { import -window root "$SHOTS/$1.png" 2>/dev/null || true; }
  # Screen-centred game pixels (y up) to window pixels.
  click() {
    xdotool mousemove --window "$win" $((640 + $1)) $((360 - $2))
    sleep 0.2
    xdotool mousedown 1; sleep 0.15; xdotool mouseup 1
  }
  score_hex() { od -An -tx1 -v "$PLAY/Assets/Data/Score/Score1.dat" 2>/dev/null | tr -s " \n" " " | sed "s/^ //;s/ $//"; }

  cd "$PLAY"
  ./quelvaranthe & pid=$!
  win=""
  for _ in $(seq 1 100); do
    win=$(xdotool search --name "^Quelvaranthe$" 2>/dev/null | head -n 1)
    [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "$win" ] || fail "no window titled Quelvaranthe"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  sleep 2
  # A loaded machine can take longer to load everything: a click before the title shows is
  # lost. A screenshot of a black window is a few hundred bytes, of the title tens of kB.
  if command -v import >/dev/null; then
    for _ in $(seq 1 150); do
      import -window root "$PLAY/probe.png" 2>/dev/null && [ "$(stat -c %s "$PLAY/probe.png")" -gt 10000 ] && break
      sleep 0.2
    done
    sleep 0.5
  fi
  shot 1_title

  click 370 -220                 # Start on the title
  sleep 1.5
  click -380 250                 # stage 1
  sleep 1
  shot 2_stage_select_panel
  [ -f Assets/Data/Score/Score1.dat ] && fail "a score file before any clear"

  click 100 -200                 # the panel'"'"'s Start
  sleep 0.5
  xdotool key --window "$win" space 2>/dev/null || xdotool key space
  shot 3_stage
  # A loaded machine runs the stage slowly; the clear is a few seconds of game time.
  for _ in $(seq 1 300); do
    [ -f Assets/Data/Score/Score1.dat ] && break
    sleep 0.2
  done
  [ -f Assets/Data/Score/Score1.dat ] || fail "no stage clear within 60 s (no score file)"
  sleep 1
  shot 4_stage_clear
  kill -0 $pid 2>/dev/null || fail "the game ended by itself"

  expected="00 53 58 58 58 58 58 58 00 00 00 00 00 00 00 00"
  got=$(score_hex)
  [ "$got" = "$expected" ] || fail "score file holds [$got], expected [$expected]"

  # The result screen waits for a click anywhere.
  sleep 1
  click -500 300
  sleep 1.5
  click -380 250                 # stage 1 again: its panel now shows the S
  sleep 1
  shot 5_stage_select_best_rank

  # The letter stands on the small board at (400, 280): it changed from no letter to the S.
  if command -v compare >/dev/null && [ -f "$SHOTS/2_stage_select_panel.png" ]; then
    crop="62x75+$((640 + 400 - 31))+$((360 - 280 - 37))"
    convert "$SHOTS/2_stage_select_panel.png" -crop "$crop" +repage "$PLAY/before.png"
    convert "$SHOTS/5_stage_select_best_rank.png" -crop "$crop" +repage "$PLAY/after.png"
    changed=$(compare -metric AE -fuzz 15% "$PLAY/before.png" "$PLAY/after.png" null: 2>&1 | cut -d" " -f1)
    echo "rank letter area: $changed pixels changed"
    if [ -f "Assets/Texture/0_Our Texture/String/S.png" ]; then
      [ "${changed%.*}" -ge 200 ] 2>/dev/null || fail "no rank letter on the panel ($changed pixels changed)"
    fi
  fi
  [ "$(score_hex)" = "$expected" ] || fail "the score file changed after the clear"

  xdotool key --window "$win" Escape 2>/dev/null || xdotool key Escape
  for _ in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
  kill -0 $pid 2>/dev/null && fail "still running after Escape"
  wait $pid; rc=$?
  [ $rc -eq 0 ] || fail "exit code $rc"
  echo "ok: first clear of stage 1 stored as S and shown on its panel; screenshots in $SHOTS"
'
