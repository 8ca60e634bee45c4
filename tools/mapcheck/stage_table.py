#!/usr/bin/env python3
"""Prints how each stage's proven route plays for a person, one row per stage.

Usage: tools/mapcheck/stage_table.py [BUILD_DIR] [STAGE ...] [--trials N] [--jobs N] [--pictures DIR]

Reads the press lists from tests/world/StageDesigns_test.cpp and, for each stage,
runs BUILD_DIR/mapcheck --windows on it once: the route, its narrowest windows, the
rank it earns played exactly with the stopwatch at 60 and at 62 frames a second, and
how often it is cleared by a player whose every press is off by up to 3 and up to 6
frames, both off the listed frame ("frame") and off the beat from its cue ("cue"),
N trials each (200 unless told), --jobs forked copies at a time (6 unless told).
With --pictures, each stage's map is also drawn whole to DIR/stageN.png.
"""
import os
import re
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.normpath(os.path.join(here, '..', '..'))


def press_lists():
    text = open(os.path.join(root, 'tests', 'world', 'StageDesigns_test.cpp')).read()
    lists = {}
    for m in re.finditer(r'\{(\d), "[^"]*", \{([^}]*)\}', text):
        lists[int(m.group(1))] = ','.join(x.strip() for x in m.group(2).split(',') if x.strip())
    return lists


def map_path(stage):
    return os.path.join(root, 'assets', 'Data', 'Map', 'new_Stage%d.txt' % stage)


def mapcheck(build, stage, *args):
    return subprocess.run([os.path.join(build, 'mapcheck'), map_path(stage)] + list(args),
                          capture_output=True, text=True).stdout


def row(build, stage, presses, trials, jobs):
    out = mapcheck(build, stage, '--windows', presses, '--jobs', str(jobs),
                   '--practise', '3,%d' % trials, '--practise', '6,%d' % trials)
    route = re.search(r'route: ([\d.]+) s, (\d+) presses, .*closest presses (\d+) frames apart, oxygen lost ([\d.]+)'
                      r'.*near hazards: (.*)', out)
    if not route:
        return '| %d | the list does not clear | | | | | | | | | |' % stage
    narrow = re.findall(r'press (\d+): (\d+) frames', out.split('narrowest windows:')[1].splitlines()[0])
    ranks = re.findall(r'rank at (\d+) fps: (.), stopwatch (\d+:\d+), oxygen ([\d.]+)', out)
    practise = dict(((int(j), mode), int(n)) for j, mode, n in
                    re.findall(r'practised player \+-(\d+) frames from the (\w+), seed \d+: (\d+) of', out))

    def rate(jitter, mode):
        n = practise.get((jitter, mode))
        return '-' if n is None else '%.1f%%' % (100.0 * n / trials)

    return '| %d | %s | %s | %s | %s | %s | %s | %s | %s / %s | %s / %s |' % (
        stage, route.group(1), route.group(2), ', '.join('%s (p%s)' % (w, p) for p, w in narrow[:3]), route.group(3),
        route.group(5), '; '.join('%s %s %s' % (r, t, o) for f, r, t, o in ranks), route.group(4),
        rate(3, 'frame'), rate(3, 'cue'), rate(6, 'frame'), rate(6, 'cue'))


def main():
    args = sys.argv[1:]
    trials, jobs, pictures = 200, 6, None
    stages, build = [], os.path.join(root, 'build')
    while args:
        a = args.pop(0)
        if a == '--trials':
            trials = int(args.pop(0))
        elif a == '--jobs':
            jobs = int(args.pop(0))
        elif a == '--pictures':
            pictures = os.path.abspath(args.pop(0))
        elif a.isdigit():
            stages.append(int(a))
        else:
            build = os.path.abspath(a)
    lists = press_lists()
    stages = stages or sorted(lists)
    if pictures:
        os.makedirs(pictures, exist_ok=True)
        for stage in stages:
            mapcheck(build, stage, '--picture', os.path.join(pictures, 'stage%d.png' % stage), '--play', lists[stage])
    print('%d trials a cell; rank, stopwatch and oxygen played exactly at 60 fps; at 62 fps' % trials)
    print('| stage | route s | presses | narrowest windows (press) | closest presses | hazards passed near'
          ' | rank at 60; 62 fps | oxygen lost | +-3 clears frame / cue | +-6 clears frame / cue |')
    print('|---|---|---|---|---|---|---|---|---|---|')
    for stage in stages:
        print(row(build, stage, lists[stage], trials, jobs), flush=True)


if __name__ == '__main__':
    main()
