#!/usr/bin/env python3
"""Prints how each stage's proven route plays for a person, one row per stage.

Usage: tools/mapcheck/stage_table.py [BUILD_DIR] [STAGE ...]

Reads the press lists from tests/world/StageDesigns_test.cpp and, for each stage,
runs BUILD_DIR/mapcheck --windows on it (the windows and the route line) with a
practised player (+-3 frames) and a looser one (+-6 frames), ten trials each on
three seeds. Environment: JOBS (default 4) forked copies at a time.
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


def mapcheck(build, stage, presses, *extra):
    path = os.path.join(root, 'assets', 'Data', 'Map', 'new_Stage%d.txt' % stage)
    jobs = os.environ.get('JOBS', '4')
    out = subprocess.run([os.path.join(build, 'mapcheck'), path, '--windows', presses, '--jobs', jobs] + list(extra),
                         capture_output=True, text=True).stdout
    return out


def main():
    args = sys.argv[1:]
    build = os.path.abspath(args.pop(0)) if args and not args[0].isdigit() else os.path.join(root, 'build')
    lists = press_lists()
    stages = [int(a) for a in args] or sorted(lists)
    print('| stage | route s | presses | narrowest windows | closest presses | oxygen lost | hazards passed near'
          ' | +-3 clears (seeds 1,2,3) | +-6 clears (seeds 1,2,3) |')
    print('|---|---|---|---|---|---|---|---|---|')
    for stage in stages:
        out = mapcheck(build, stage, lists[stage], '--practise', '3,10', '--practise', '6,10', '--seed', '1,2,3')
        route = re.search(r'route: ([\d.]+) s, (\d+) presses, .*closest presses (\d+) frames apart, oxygen lost ([\d.]+)'
                          r'.*near hazards: (.*)', out)
        narrow = re.findall(r'press \d+: (\d+) frames', out.split('narrowest windows:')[1].splitlines()[0])
        practise = re.search(r'practise, seeds 1,2,3: \+-3: (.*); \+-6: (.*)', out)
        clears = {3: practise.group(1).replace(' ', ', '), 6: practise.group(2).replace(' ', ', ')}
        print('| %d | %s | %s | %s | %s | %s | %s | %s | %s |' % (
            stage, route.group(1), route.group(2), ', '.join(narrow[:3]), route.group(3), route.group(4),
            route.group(5), clears[3], clears[6]), flush=True)


if __name__ == '__main__':
    main()
