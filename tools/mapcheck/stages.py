#!/usr/bin/env python3
"""Lays out stages 2 to 7 and writes them to assets/Data/Map/new_StageN.txt.

Each stage is drawn bottom-up as a list of ledges and objects; the script only
keeps the rules of the file (150 rows of 20, outer walls, solid floor, open start)
so the hand-placed parts stay readable. Run it, then prove the stage with
mapcheck --robust, settle each press in the middle of its window with
mapcheck --windows LIST --tune --practise 3,10, and paste the presses into
tests/world/StageDesigns_test.cpp.

A person times each press from what they see and is a few frames early or late,
so a climb drifts from the frames it was found at. Whatever moves on its own
clock (lifts, moving platforms and spike blocks) is met somewhere else, so these
stages keep to hazards that stay put or follow the astronaut; only stage four
keeps one platform, beside its route.
"""
import os
import sys

ROWS, COLS = 150, 20


class Map:
    def __init__(self):
        self.g = [['_'] * COLS for _ in range(ROWS)]
        for r in range(ROWS):
            self.g[r][0] = self.g[r][COLS - 1] = 'W'
        self.g[0] = ['W'] * COLS
        self.g[149] = ['W'] * COLS

    def put(self, r, c, ch):
        if 0 <= r < ROWS and 1 <= c < COLS - 1:
            self.g[r][c] = ch

    def ledge(self, r, c0, c1, ch='F'):
        for c in range(c0, c1 + 1):
            self.put(r, c, ch)

    def text(self, r, c, s):
        for i, ch in enumerate(s):
            if ch != ' ':
                self.put(r, c + i, ch)

    def walker(self, r, c0, c1, ch):
        """A walker on row r pacing between markers at c0 and c1."""
        self.put(r, c0, '?')
        self.put(r, c1, '?')
        self.put(r, c0 + 1, ch)

    def wall_spikes(self):
        # Harmless spike pictures along the outer walls, as on stage one.
        for r in range(8, 146, 9):
            if self.g[r][1] == '_':
                self.g[r][1] = '*' if (r // 9) % 2 else '+'
            if self.g[r + 4][18] == '_':
                self.g[r + 4][18] = '-'

    def save(self, path):
        for r in (147, 148):
            for c in (9, 10):
                assert self.g[r][c] in '_!#', (path, r, c)
        with open(path, 'w', newline='\n') as f:
            for row in self.g:
                line = ''.join(row)
                assert len(line) == COLS
                f.write(line + '\n')


def portal_top(m, c=9):
    m.ledge(5, c - 1, c + 2, 'W')
    m.put(4, c, 'P')
    m.put(4, c - 1, '#')
    m.put(4, c + 2, '#')


def stage2():
    """Saws: wide ledges eight or nine rows apart, zig-zagging across the tower,
    each with a post at its wall end. Every climb starts from a cling on a post,
    so every jump is timed from a standstill. Saws sit on the wall above each
    post: come in too high and they bite, so the way up lands on every ledge."""
    m = Map()
    m.text(148, 1, '#$____________%#!_')
    rows = [134, 125, 116, 107, 98, 89, 80, 72, 63, 54, 45, 36, 27, 18, 10]
    for k, r in enumerate(rows):
        left = k % 2 == 0
        wall = 1 if left else 18
        if left:
            m.ledge(r, 1, 7)
            m.put(r - 1, 5, '#')
        else:
            m.ledge(r, 12, 18)
            m.put(r - 1, 14, '#')
        for post in range(r - 3, r):
            m.put(post, wall, 'F')
        m.put(r - 4, wall, '@')
        m.put(r - 6, wall, '@')
        if k in (3, 10):
            m.put(r - 1, 2 if left else 17, 'J')
        if k == 7:
            m.put(r - 1, 3 if left else 16, 'T')
        if k % 4 == 1:
            m.put(r + 1, 4 if left else 15, '!')
    # Off the middle, where the wall-jump from the last post comes down.
    portal_top(m, 11)
    m.wall_spikes()
    return m


def stage3():
    """Walkers: ledges every nine rows with a walker pacing on the row above
    some of them, between turn markers. Below the top the right wall is a
    column thicker, so each crossing is a little shorter."""
    m = Map()
    m.text(148, 1, '$#____________#$=_')
    for r in range(18, 149):
        m.put(r, 18, 'W')
    r, left = 142, True
    k = 0
    while r > 10:
        if left:
            m.ledge(r, 1, 7)
            m.put(r - 1, 3, '#')
        else:
            m.ledge(r, 12, 18)
            m.put(r - 1, 15, '#')
        if k % 2 == 1:
            # Walker on the ledge's own top row, pacing its length.
            if left:
                m.walker(r - 1, 1, 7, '<' if k % 4 == 1 else '>')
            else:
                m.walker(r - 1, 12, 17 if r > 18 else 18, '>' if k % 4 == 1 else '<')
        if k % 3 == 2:
            m.put(r, 8 if left else 11, 'D')
        if k in (5, 11):
            m.put(r - 1, 5 if left else 14, 'J')
        if k == 8:
            m.put(r - 2, 4 if left else 15, 'T')
        if k % 4 == 0:
            m.put(r + 1, 4 if left else 15, '!')
        r -= 9
        left = not left
        k += 1
    portal_top(m)
    m.wall_spikes()
    # The right-hand spikes go on the face of the thicker wall.
    for r in range(21, 146, 9):
        if m.g[r][17] == '_':
            m.g[r][17] = '-'
    return m


def stage4():
    """Trampolines: wall-to-wall climbs past short ledges; three times the way
    leads into a low room and under a pillar, where a trampoline throws you up
    the shaft behind it, to wall-jump out over the roof. The room's far wall
    and the pillar's face are spiked, so the way in is one leap from below."""
    m = Map()
    m.text(148, 1, '#!______________$_')

    def left(r):
        m.ledge(r, 1, 7)
        m.put(r - 1, 2, '#')

    def right(r):
        m.ledge(r, 12, 18)
        m.put(r - 1, 17, '#')

    def unit(a, h):
        m.ledge(a, 1, 10)
        for r in range(a - h, a - 1):
            m.ledge(r, 5, 6)
        m.put(a - 2, 6, 'D')
        m.put(a - 3, 6, 'D')
        m.ledge(a - 4, 7, 18)
        m.ledge(a - h, 5, 18)
        for r in range(a - 3, a + 2):
            m.put(r, 18, 'D')
        m.put(a - 1, 3, 't')
        m.put(a - 1, 9, '#')
        m.put(a - h - 1, 16, '#')

    left(142)
    right(135)
    unit(130, 9)
    unit(106, 11)
    left(90)
    right(83)
    unit(78, 9)
    left(44)
    right(30)
    left(16)
    m.put(43, 4, 'J')
    m.put(89, 4, 'J')
    m.put(29, 15, 'T')
    # The one moving platform, shut in behind a pillar: something to watch.
    m.put(101, 8, 'M')
    portal_top(m)
    m.wall_spikes()
    return m


def stage5():
    """Skulls: narrow ledges every eight rows, skulls high in the corners and
    under the ledge ends. Every climb ends on a ledge and runs into a step at the
    wall: the cling there is where the next climb is timed from, so an early or
    late press never carries on into the next climb."""
    m = Map()
    m.text(148, 1, ')=_____________~|W')
    r, left = 141, True
    k = 0
    while r > 12:
        # A step at the wall end: the astronaut runs into it and clings there, at
        # the ledge's own height, whatever the landing was like.
        if left:
            m.ledge(r, 1, 6)
            m.put(r - 1, 1, 'W')
            m.put(r - 1, 3, '=')
        else:
            m.ledge(r, 13, 18)
            m.put(r - 1, 18, 'W')
            m.put(r - 1, 16, ')')
        if k % 4 == 0:
            # High in the corner over the step: the leap from the wall passes just under it.
            m.put(r - 3, 1 if left else 18, 'S')
        elif k % 4 == 2:
            # Under the inner end: a landing passes over it.
            m.put(r + 1, 7 if left else 12, 'S')
        elif k % 4 == 1:
            m.put(r + 1, 6 if left else 13, 'D')
        if k in (4, 10):
            m.put(r - 1, 4 if left else 15, 'J')
        if k == 7:
            m.put(r - 2, 3 if left else 16, 'T')
        r -= 8
        left = not left
        k += 1
    # The portal waits on the last right-hand ledge: the last climb lands as every other does.
    m.ledge(5, 13, 18, 'W')
    m.put(4, 17, 'P')
    m.put(4, 14, '#')
    m.put(4, 15, '#')
    m.wall_spikes()
    return m


def pillar(m, top, bottom, c, away, profile):
    """A pillar in column c from row top down to row bottom; its back (the side
    away from the shaft, away = -1 or +1) is rough rock, as thick as the profile
    says row by row, so no two stretches of a shaft look alike."""
    for k, r in enumerate(range(top, bottom + 1)):
        m.put(r, c, 'F')
        for d in range(1, profile[k % len(profile)] + 1):
            m.put(r, c + away * d, 'F')


def stage6():
    """Bats: a climb through the roosts, each stretch ending on a floor or at a
    wall so the next one starts the same whatever the timing before it. A narrow
    shaft by the right wall out of the cave; a leap over the roosting hall to a
    floor on the left; a tight left shaft with the time-stop item in it; over its
    top to the trampoline, which throws the astronaut past the bats to the right;
    a wide shaft with a saw over its exit; a leap to the last floor and the last
    narrow climb to the portal. The bats wake as the astronaut passes and chase
    it: a climb kept going leaves them behind, a late press lets them catch up."""
    m = Map()
    m.text(148, 1, '%#_____________(__')
    # The cave shaft: four free columns by the right wall.
    pillar(m, 112, 146, 14, -1, [0, 0, 1, 1, 2, 1, 0, 2, 2, 1, 0, 1, 3, 3, 1, 0, 2, 0, 1, 2, 2, 3, 1, 1, 0, 2, 1, 1, 0, 3, 2, 1, 2, 0, 1])
    m.put(140, 6, 'B')
    m.put(126, 7, 'B')
    # The roosting hall: one leap from the shaft's top to the floor on the left.
    m.ledge(108, 1, 9)
    m.put(107, 8, '#')
    m.put(118, 5, 'B')
    # The left shaft: three free columns, the time-stop item half-way up.
    pillar(m, 82, 104, 4, 1, [1, 2, 2, 0, 1, 3, 3, 1, 0, 0, 2, 1, 1, 3, 2, 0, 0, 1, 2, 3, 0, 0, 0])
    m.put(95, 15, 'T')
    m.put(100, 2, 'B')
    # Over its top a floor to the trampoline.
    m.ledge(80, 5, 12)
    m.put(79, 11, 't')
    m.put(79, 6, '$')
    m.put(74, 2, 'B')
    # The wide shaft: six free columns by the right wall, a saw over its top.
    pillar(m, 34, 62, 12, -1, [2, 1, 1, 0, 0, 1, 2, 3, 3, 2, 0, 1, 1, 2, 3, 0, 0, 2, 1, 3, 2, 1, 0, 0, 1, 3, 2, 2, 1])
    m.put(44, 6, 'B')
    m.put(26, 13, '@')
    # The last floor, and two free columns by the left wall to the portal.
    m.ledge(31, 1, 9)
    m.put(30, 6, 'J')
    pillar(m, 10, 28, 3, 1, [0, 1, 2, 2, 1, 0, 0, 3, 1, 2, 3, 1, 0, 2, 2, 0, 1, 3, 0])
    # The portal stands at the far end of a long ledge: the leap from the wall
    # lands on it and runs in.
    portal_top(m, 9)
    m.ledge(5, 4, 7, 'W')
    m.wall_spikes()
    return m


def stage7():
    """Black holes: the last test. Each hole hangs in open air beside the way,
    where a leap timed late or early drifts into its pull, and where it drops
    the astronaut is chance. A shaft by the right wall with a hole across the
    hall; a leap to the left wall between two holes; a narrow left shaft past
    skulls; a room with a walker and the trampoline; a shaft past saws and a
    bat; the last leap between holes to the portal."""
    m = Map()
    m.text(148, 1, '~|_____________`~_')
    # The gate shaft: five free columns by the right wall, a hole across the hall.
    pillar(m, 122, 146, 13, -1, [1, 0, 2, 2, 1, 3, 0, 0, 1, 2, 3, 1, 1, 0, 2, 3, 2])
    m.put(134, 5, 'X')
    m.put(140, 2, 'S')
    # The leap to the left wall, between holes.
    m.put(106, 12, 'X')
    m.put(120, 6, 'X')
    m.put(113, 1, 'F')
    m.put(112, 1, 'F')
    # The skull shaft: four free columns by the left wall.
    pillar(m, 74, 104, 5, 1, [0, 1, 1, 2, 3, 2, 0, 0, 1, 3, 3, 1, 2, 0, 1, 2, 1, 0, 3])
    m.put(96, 10, 'S')
    m.put(84, 11, 'S')
    m.put(90, 2, 'T')
    # The walkers' room: a floor over the shaft, the trampoline at its end.
    m.ledge(73, 6, 13)
    m.text(72, 5, '?>____?')
    m.put(72, 12, 't')
    m.put(62, 8, 'X')
    # The saw shaft: four free columns by the right wall.
    pillar(m, 26, 52, 14, -1, [2, 2, 1, 0, 1, 3, 3, 0, 0, 2, 1, 1, 3, 2, 0])
    m.put(44, 16, '@')
    m.put(32, 17, '@')
    m.put(38, 8, 'B')
    m.put(50, 6, 'E')
    # The last leap, between holes, to the portal on the left.
    m.put(12, 12, 'X')
    m.put(22, 6, 'X')
    m.put(15, 3, 'J')
    m.ledge(16, 1, 4)
    portal_top(m, 9)
    m.ledge(5, 4, 7, 'W')
    m.wall_spikes()
    return m


STAGES = {2: stage2, 3: stage3, 4: stage4, 5: stage5, 6: stage6, 7: stage7}

if __name__ == '__main__':
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'Data', 'Map')
    wanted = [int(a) for a in sys.argv[1:]] or list(STAGES)
    for n in wanted:
        STAGES[n]().save(os.path.join(root, 'new_Stage%d.txt' % n))
        print('wrote new_Stage%d.txt' % n)
