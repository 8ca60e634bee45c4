#!/usr/bin/env bash
# Frame pace of the real program, entered into every stage from the title as a player
# would (xdotool clicks under Xvfb), pinned to two cores like a small laptop.
#
# Usage: bench/stage_pace.sh [BUILD_DIR] [SECONDS]
#   BUILD_DIR  the build tree with quelvaranthe, Assets/, zq_frame_log.so and
#              bench_clear_present (default: build)
#   SECONDS    how long each stage is watched from the click on Start (default: 8)
# Environment: CORES (default 0,1) the cores given to taskset; STAGES (default
#   "1 2 3 4 5 6 7 portal") what to run, "portal" being stage 1 replaced by
#   tests/fixtures/maps/portal_at_start.txt (the goal portal on screen, then its warp).
#
# For each run it prints the presented frames in every whole one-second window from the
# first frame after the click, the longest interval between two frames, the start-up
# time (launch to first frame), and the CPU seconds of all threads per wall second over
# the last part of the watch; at the end the same CPU figure for bench_clear_present,
# a window that only clears and presents at the game's pace.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
seconds=${2:-8}
cores=${CORES:-0,1}
stages=${STAGES:-"1 2 3 4 5 6 7 portal"}
for tool in xvfb-run xdotool taskset; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
for f in quelvaranthe Assets zq_frame_log.so bench_clear_present; do
  [ -e "$build/$f" ] || { echo "FAIL: no $build/$f (build the bench targets)"; exit 1; }
done

work=$(mktemp -d /tmp/zq_stage_pace_XXXXXX)
trap 'rm -rf "$work"' EXIT
export BUILD="$build" WORK="$work" SECONDS_WATCHED="$seconds" CORES_USED="$cores" STAGES="$stages"
export PORTAL_MAP="$here/../tests/fixtures/maps/portal_at_start.txt"
unset SDL_VIDEODRIVER
exec xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
  set -u
  now_ns() { date +%s%N; }
  cpu_ticks() { awk "{print \$14 + \$15}" /proc/$1/stat 2>/dev/null || echo 0; }
  hz=$(getconf CLK_TCK)
  click() {   # game pixels from the screen centre, y up
    xdotool mousemove $((640 + $1)) $((360 - $2)); sleep 0.2
    xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
  }
  tap() { xdotool mousemove $((640 + $1)) $((360 - $2)); xdotool mousedown 1 mouseup 1; sleep 0.12; }
  hold() { xdotool mousemove $((640 + $1)) $((360 - $2)); sleep 0.2; xdotool mousedown 1; sleep $3; xdotool mouseup 1; }

  # Frames of each one-second window from the first frame at or after $2 (ns), the
  # longest interval, in the log $1.
  report() {
    awk -v t0="$2" -v label="$3" "
      \$1 >= t0 { t[n++] = \$1 }
      END {
        if (n < 2) { printf \"%-8s no frames after the click\n\", label; exit }
        longest = 0; at = 0
        for (i = 1; i < n; ++i) { d = t[i] - t[i-1]; if (d > longest) { longest = d; at = (t[i-1] - t[0]) / 1e9 } }
        line = \"\"; w = 0; c = 0; worst = 1e9
        for (i = 0; i < n; ++i) {
          while (t[i] - t[0] >= (w + 1) * 1e9) { line = line \" \" c; if (c < worst) worst = c; c = 0; ++w }
          ++c
        }
        printf \"%-8s frames per second:%s  (fewest %d)  longest interval %.1f ms at %.2f s\n\", label, line, worst, longest / 1e6, at
      }" "$1"
  }

  run_stage() {
    local stage=$1 index play log pid win t_launch t_click first c0 c1 w0 w1
    play="$WORK/play_$stage"; log="$WORK/frames_$stage.log"
    mkdir -p "$play"; cp "$BUILD/quelvaranthe" "$play/"; cp -r "$BUILD/Assets" "$play/Assets"
    if [ "$stage" = portal ]; then cp "$PORTAL_MAP" "$play/Assets/Data/Map/new_Stage1.txt"; index=0; else index=$((stage - 1)); fi
    : > "$log"
    t_launch=$(now_ns)
    (cd "$play" && ZQ_FRAME_LOG="$log" LD_PRELOAD="$BUILD/zq_frame_log.so" ALSOFT_DRIVERS=null \
       exec taskset -c "$CORES_USED" ./quelvaranthe >/dev/null 2>&1) & pid=$!
    for _ in $(seq 1 150); do [ -s "$log" ] && break; sleep 0.05; done
    first=$(head -n 1 "$log")
    win=$(xdotool search --name "^Quelvaranthe$" 2>/dev/null | head -n 1)
    [ -n "$win" ] && xdotool windowfocus --sync "$win" 2>/dev/null
    sleep 1.5
    click 370 -220; sleep 1.5                       # Start on the title
    if [ $index -ge 3 ]; then hold -70 -50 4.0; fi  # down arrow held (10 px a frame): the column at its end
    if [ $index -eq 3 ]; then for _ in $(seq 1 30); do tap -70 50; done; fi  # 30 steps back up
    if [ $index -le 2 ]; then y=$((250 - 150 * index)); elif [ $index -eq 3 ]; then y=100; else y=$((250 - 150 * (index - 4))); fi
    click -380 $y; sleep 1                          # the stage: its panel opens
    xdotool mousemove 740 560; sleep 0.3
    t_click=$(now_ns)
    xdotool mousedown 1; sleep 0.1; xdotool mouseup 1   # the panel Start
    sleep $((SECONDS_WATCHED / 2))
    c0=$(cpu_ticks $pid); w0=$(now_ns)
    sleep $((SECONDS_WATCHED - SECONDS_WATCHED / 2))
    c1=$(cpu_ticks $pid); w1=$(now_ns)
    kill $pid 2>/dev/null; wait $pid 2>/dev/null
    report "$log" "$t_click" "stage $stage"
    awk -v a="$t_launch" -v b="$first" -v c0="$c0" -v c1="$c1" -v w0="$w0" -v w1="$w1" -v hz="$hz" \
      "BEGIN { printf \"         start-up %.2f s; CPU %.2f s per wall second (all threads)\n\", (b - a) / 1e9, (c1 - c0) / hz / ((w1 - w0) / 1e9) }"
    rm -rf "$play"
  }

  for s in $STAGES; do run_stage $s; done

  # The reference: clear and present only, the same window, cores and pace.
  (cd "$BUILD" && exec taskset -c "$CORES_USED" ./bench_clear_present >/dev/null 2>&1) & ref=$!
  sleep 2; c0=$(cpu_ticks $ref); w0=$(now_ns); sleep 4; c1=$(cpu_ticks $ref); w1=$(now_ns)
  kill $ref 2>/dev/null; wait $ref 2>/dev/null
  awk -v c0="$c0" -v c1="$c1" -v w0="$w0" -v w1="$w1" -v hz="$hz" \
    "BEGIN { printf \"clear-and-present reference: CPU %.2f s per wall second\n\", (c1 - c0) / hz / ((w1 - w0) / 1e9) }"
'
