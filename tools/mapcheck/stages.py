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
    """Saws: a zig-zag of wide ledges every six rows; saws guard the wall ends
    and hang in some of the gaps."""
    m = Map()
    m.text(148, 1, '#$____________%#!_')
    r, left = 142, True
    k = 0
    while r > 10:
        if left:
            m.ledge(r, 1, 7)
            m.put(r - 1, 2, '#')
        else:
            m.ledge(r, 12, 18)
            m.put(r - 1, 17, '#')
        if k % 6 == 4 and k != 10:
            # A saw sitting on the wall end of the ledge: jump before you get there.
            # Not below the time-stop item, where the gap saw above leaves no room.
            m.put(r - 1, 1 if left else 18, '@')
        if k % 3 == 2:
            # A saw in the gap, beside the way up.
            m.put(r + 3, 9 if left else 10, '@')
        if k % 4 == 3:
            m.put(r, 8 if left else 11, 'D')
        if k in (6, 15):
            m.put(r - 1, 4 if left else 15, 'J')
        if k == 10:
            m.put(r - 2, 5 if left else 14, 'T')
        if k % 5 == 0:
            m.put(r + 1, 3 if left else 16, '!')
        r -= 6
        left = not left
        k += 1
    portal_top(m)
    m.wall_spikes()
    return m


def stage3():
    """Walkers: ledges every seven rows with a walker pacing on the row above
    some of them, between turn markers."""
    m = Map()
    m.text(148, 1, '$#____________#$=_')
    r, left = 142, True
    k = 0
    while r > 10:
        if left:
            m.ledge(r, 1, 7)
            m.put(r - 1, 3, '#')
        else:
            m.ledge(r, 12, 18)
            m.put(r - 1, 16, '#')
        if k % 2 == 1:
            # Walker on the ledge's own top row, pacing its length.
            if left:
                m.walker(r - 1, 1, 7, '<' if k % 4 == 1 else '>')
            else:
                m.walker(r - 1, 12, 18, '>' if k % 4 == 1 else '<')
        if k % 3 == 2:
            m.put(r, 8 if left else 11, 'D')
        if k in (5, 13):
            m.put(r - 1, 5 if left else 14, 'J')
        if k == 9:
            m.put(r - 2, 4 if left else 15, 'T')
        if k % 4 == 0:
            m.put(r + 1, 4 if left else 15, '!')
        r -= 7
        left = not left
        k += 1
    portal_top(m)
    m.wall_spikes()
    return m


def stage4():
    """Trampolines: long climbs between wide shelves, each shelf with a
    trampoline that throws you up the next big gap."""
    m = Map()
    m.text(148, 1, '#!______________$_')
    # Shelves and the trampoline on each (one row above the shelf).
    shelves = [
        (140, 1, 8, 6, True),
        (128, 11, 18, 13, False),
        (113, 1, 7, 5, True),
        (101, 12, 18, 14, False),
        (86, 1, 7, 4, True),
        (74, 11, 18, 14, False),
        (59, 1, 8, 5, True),
        (47, 12, 18, 15, False),
        (32, 1, 7, 4, True),
        (20, 11, 18, 14, False),
    ]
    for i, (r, c0, c1, tc, left) in enumerate(shelves):
        m.ledge(r, c0, c1)
        m.put(r - 1, tc, 't')
        m.put(r - 1, c0 + 1 if left else c1 - 1, '#')
        if i % 3 == 1:
            m.put(r, c1 + 1 if left else c0 - 1, 'D')
        if i in (3, 7):
            m.put(r - 1, c0 + 2 if left else c1 - 2, 'J')
    # Small steps between the shelves for those who miss a throw.
    for r, c0, c1 in [(134, 14, 17), (121, 3, 6), (107, 13, 16), (94, 3, 6), (80, 13, 16),
                      (67, 2, 5), (53, 13, 16), (40, 2, 5), (26, 13, 16), (13, 3, 6)]:
        m.ledge(r, c0, c1, 'W')
    m.put(66, 3, 'T')
    m.put(93, 8, 'M')
    portal_top(m)
    m.wall_spikes()
    return m


def stage5():
    """Skulls: narrower ledges every eight rows; skulls wait in the gaps."""
    m = Map()
    m.text(148, 1, ')=_____________~|_')
    r, left = 141, True
    k = 0
    while r > 12:
        if left:
            m.ledge(r, 1, 6)
            m.put(r - 1, 2, '=')
        else:
            m.ledge(r, 13, 18)
            m.put(r - 1, 17, ')')
        if k % 2 == 0:
            m.put(r - 4, 10 if left else 9, 'S')
        if k % 3 == 1:
            m.put(r, 7 if left else 12, 'D')
        if k in (4, 10):
            m.put(r - 1, 4 if left else 15, 'J')
        if k == 7:
            m.put(r - 2, 3 if left else 16, 'T')
        r -= 8
        left = not left
        k += 1
    # Halfway up, a wall-jump shaft beside a pillar takes the place of two ledges.
    for row in (60, 61, 68, 69):
        for c in range(1, 19):
            m.put(row, c, '_')
    for row in range(52, 74):
        m.ledge(row, 5, 6)
    m.put(76, 3, 'J')
    m.put(51, 5, '#')
    m.put(64, 7, '*')
    m.put(58, 7, '*')
    portal_top(m)
    m.wall_spikes()
    return m


def stage6():
    """Bats: ledges every eight rows with bats roosting in the open middle, and
    crystals to make good what the bats take. No lifts: a climb timed by a person
    drifts a few frames from ledge to ledge, and a lift met at another moment is
    somewhere else."""
    m = Map()
    m.text(148, 1, '%#_____________(__')
    r, left = 141, True
    k = 0
    while r > 12:
        if left:
            m.ledge(r, 1, 6)
            m.put(r - 1, 3, '#')
        else:
            m.ledge(r, 13, 18)
            m.put(r - 1, 16, '#')
        if k % 3 == 1:
            m.put(r + 3, 9 if left else 10, 'B')
        if k % 4 == 2:
            m.put(r, 7 if left else 12, 'D')
        if k in (3, 8, 13):
            m.put(r - 1, 5 if left else 14, 'J')
        if k == 6:
            m.put(r - 2, 4 if left else 15, 'T')
        r -= 8
        left = not left
        k += 1
    portal_top(m)
    m.wall_spikes()
    return m


def stage7():
    """Black holes: short ledges every six rows, right and left in turn, damage
    blocks at their ends and black holes between them; then a wall-jump shaft
    beside a pillar, and a long leap to a portal on the far wall. The last and
    hardest climb.

    Nobody stands on these ledges. A wall-jump bumps its head on the one above
    the cling and turns into a leap across the tower, and a double jump near the
    top of the leap carries it to the other wall six rows up. Both presses are
    timed from the cling, and the double jump comes where its timing matters
    least, so a few frames either way meet the same wall at the same height; the
    black holes sit between the crossings, out of reach of all of them."""
    m = Map()
    # At the start the astronaut runs into the right wall and clings there; its
    # wall-jump meets the low ledge above and drops back to the floor, and a jump
    # from there sets off the first leap.
    m.text(148, 1, '~|_____________`~_')
    r, right = 145, True
    while r >= 31:
        if right and r > 50:
            m.ledge(r, 14, 18)
            m.put(r, 13, 'D')
            m.put(r - 1, 17, '`')
        elif not right:
            m.ledge(r, 1, 5)
            m.put(r, 6, 'D')
            m.put(r - 1, 2, '~')
        r -= 6
        right = not right
    for row in range(65, 138, 12):
        m.put(row, 8, 'X')
    for row in (59, 83, 107, 131):
        m.put(row, 15, 'X')
    # The shaft: the leap from below the last left ledge on the way passes under
    # the pillar and clings to the right wall; then four free columns of
    # wall-jumps, every one timed from a cling, black holes behind the pillar.
    for row in range(18, 51):
        m.ledge(row, 13, 14)
    m.put(17, 13, '`')
    m.put(22, 12, 'X')
    m.put(40, 12, 'X')
    m.put(36, 16, 'T')
    m.put(42, 4, 'J')
    m.put(96, 16, 'J')
    # From the top of the shaft a leap over the pillar, between black holes
    # above and below it; its double jump tops out at the portal on the left
    # wall.
    m.put(9, 13, 'X')
    m.put(14, 9, 'X')
    m.put(9, 3, 'X')
    m.put(6, 2, 'P')
    m.ledge(7, 1, 2, 'W')
    m.put(6, 1, '#')
    m.wall_spikes()
    return m


STAGES = {2: stage2, 3: stage3, 4: stage4, 5: stage5, 6: stage6, 7: stage7}

if __name__ == '__main__':
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'Data', 'Map')
    wanted = [int(a) for a in sys.argv[1:]] or list(STAGES)
    for n in wanted:
        STAGES[n]().save(os.path.join(root, 'new_Stage%d.txt' % n))
        print('wrote new_Stage%d.txt' % n)
