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
    """Saws: two shafts and a pillar, joined by leaps across the tower. In the
    shafts every hop is timed from a cling, with saws set into the stone between
    the holds; each leap ends on a ledge that runs into a wall, so a jump a little
    off still comes to the same cling. The last two leaps land past a red lip and
    a late one meets a saw; a crystal waits on top of the pillar for a detour."""
    m = Map()
    m.text(148, 1, '#$__________!__%#_')

    def rough(r0, c, step, widths):
        # A climbing face at column c with rough stone behind it, `widths` cells
        # thick from row r0 down, growing away from the face by `step`.
        for i, w in enumerate(widths):
            for k in range(int(w)):
                m.put(r0 + i, c + step * k, 'F')

    # The first shaft, on the right: hops from the floor to row 121.
    rough(121, 14, -1, '314213423124132143212431')
    m.put(139, 14, '@')
    m.put(130, 14, '@')
    # Out over its top onto a ledge on the left, a leap back to the right (a saw
    # over the far end for a late one), and a hop up onto a step on the left.
    m.ledge(117, 1, 8)
    m.ledge(109, 12, 18)
    m.put(105, 18, '@')
    m.ledge(105, 1, 7)
    # The second shaft, three columns wide on the left, saws in its stone.
    rough(78, 4, 1, '2413142312431421324134213')
    for r in (97, 90, 83):
        m.put(r, 4, '@')
    # A leap over a saw onto a ledge with a red lip.
    m.put(70, 7, '@')
    m.ledge(67, 14, 18)
    m.put(67, 14, 'D')
    m.put(63, 18, '@')
    # The pillar: hops between it and the right wall, saws on both between the
    # holds, a time-stop item on the way and a crystal on its top.
    rough(30, 10, -1, '241314231243142132413421431234124')
    m.put(56, 14, 'T')
    for r in (53, 41):
        m.put(r, 10, '@')
    for r in (60, 47, 34):
        m.put(r, 18, '@')
    m.put(29, 9, 'J')
    # The crown: two leaps onto red-lipped ledges, then a wall-jump to the portal.
    m.ledge(20, 1, 7)
    m.put(20, 7, 'D')
    m.ledge(11, 14, 18)
    m.put(11, 14, 'D')
    for r, c in ((116, 4), (108, 16), (104, 3), (66, 16), (19, 3), (10, 15)):
        m.put(r, c, '#')
    portal_top(m, 9)
    m.wall_spikes()
    return m


def stage3():
    """Walkers: a shaft up each side of the tower, then a zig-zag of ledges to a
    portal on the right. Walkers pace the floor, a ledge in the middle the first
    leap passes over (a crystal waits there for a detour under fire) and two of
    the zig-zag's ledges, where a landing has to run past their fire to the wall.
    The zig-zag's ledges have red lips, saws sit in the shafts' stone between the
    holds, and a late leap out of the first shaft meets the second one's wall."""
    m = Map()
    m.text(148, 1, '$#____________#$=_')

    def rough(r0, c, step, widths):
        # A climbing face at column c with rough stone behind it, `widths` cells
        # thick from row r0 down, growing away from the face by `step`.
        for i, w in enumerate(widths):
            for k in range(int(w)):
                m.put(r0 + i, c + step * k, 'F')

    m.walker(148, 2, 7, '>')
    # From the floor a leap to a ledge on the left, then the left-hand shaft.
    m.ledge(140, 1, 8)
    rough(108, 5, 1, '3142132412314231243142134123')
    m.put(130, 5, '@')
    m.put(121, 5, '@')
    # Out over a walker's ledge onto a red-lipped ledge on the right.
    m.ledge(104, 8, 11)
    m.walker(103, 7, 12, '<')
    m.put(103, 10, 'J')
    m.ledge(94, 12, 18)
    m.put(94, 12, 'D')
    # The right-hand shaft, three columns wide, a time-stop item between holds.
    rough(66, 15, -1, '2314213412431421324134212')
    m.put(86, 15, '@')
    m.put(71, 15, '@')
    m.put(77, 17, 'T')
    # The zig-zag: leaps across the tower, walkers on two of the landings.
    m.ledge(55, 1, 6)
    m.put(55, 6, 'D')
    m.ledge(47, 11, 18)
    m.put(47, 11, 'D')
    m.walker(46, 11, 17, '>')
    m.ledge(38, 1, 8)
    m.put(38, 8, 'D')
    m.ledge(30, 13, 18)
    m.put(30, 13, 'D')
    m.walker(29, 13, 18, '<')
    m.put(27, 10, 'T')
    m.ledge(21, 1, 7)
    m.put(21, 7, 'D')
    # The portal on a shelf at the right wall, reached by the last leap.
    m.ledge(9, 15, 18, 'W')
    m.put(8, 16, 'P')
    m.put(8, 15, '#')
    m.put(8, 18, '#')
    m.wall_spikes()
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
