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
    """Trampolines, used a different way in each part of the climb.

    A trampoline throws the astronaut from its own centre, so whatever way it was
    met, the flight after it is always the same: they are where the climb gains
    most and costs least. The presses that matter are the double jumps that have
    to meet one in the air, or land between saws."""
    m = Map()
    m.text(148, 1, '#!_______________$')
    # Launch hall: the floor trampoline throws the astronaut onto the right wall;
    # the wall-jump from there meets the one under the hole in the hall's roof.
    m.put(148, 13, 't')
    m.ledge(142, 1, 3)
    m.put(141, 2, 'J')
    m.ledge(126, 1, 7)
    m.ledge(126, 12, 18)
    m.put(129, 10, 't')
    # Saw gate: a wall-jump and a double jump onto the ledge on the right, a saw
    # under its near end and one on the wall above it.
    m.ledge(117, 15, 18)
    m.ledge(101, 13, 18)
    m.put(97, 18, '@')
    m.put(104, 12, '@')
    # Hanging trampolines: only a late double jump meets them; missed, the
    # astronaut falls to the left wall by the saw. Three of them stepping down to
    # the right, so more timings of that jump meet one.
    m.put(91, 5, 't')
    m.put(92, 6, 't')
    m.put(93, 7, 't')
    m.put(95, 2, '@')
    m.ledge(97, 1, 2)
    # Spike-block crossing: the block shuttles on its floor under the leap.
    m.ledge(83, 8, 14, 'W')
    m.put(82, 9, 'E')
    # Springboard: a wall-jump straight into the trampoline beside the wall, and a
    # throw across the tower through the time-stop item. The crystal on the left
    # ledge is a detour.
    m.put(66, 17, 't')
    m.put(55, 13, 'T')
    m.ledge(60, 1, 4)
    m.put(59, 2, 'J')
    # Walker ledge: the leap from the left wall passes over the walker's head.
    m.ledge(40, 1, 6)
    m.walker(39, 1, 6, '>')
    # Summit: a trampoline under the last leap throws the astronaut to the top of
    # the left wall, and a wall-jump meets the portal.
    m.put(30, 10, 't')
    m.ledge(22, 15, 18)
    m.put(21, 17, 'J')
    m.ledge(9, 5, 8, 'W')
    m.put(7, 5, 'P')
    m.wall_spikes()
    return m


def stage5():
    """Skulls: ledges of many widths against the walls, each with a skull or a
    saw on the wall above it, so a leap has to meet the far wall below the guard
    or land on the ledge; two trampolines beside the walls throw the astronaut
    over a stretch, and near the top the way goes ledge to ledge."""
    m = Map()
    m.text(148, 1, ')=_____________~|_')
    # Cellar: a spike block shuttles on the floor under the first leaps.
    m.put(146, 3, 'E')

    def perch(r, left, width, guard='S', up=3):
        # A ledge against the wall, and a skull (or saw) on the wall above it.
        if left:
            m.ledge(r, 1, width)
            if guard:
                m.put(r - 1 - up, 1, guard)
        else:
            m.ledge(r, 19 - width, 18)
            if guard:
                m.put(r - 1 - up, 18, guard)

    perch(139, True, 5)
    perch(130, False, 6)
    perch(120, True, 3)
    # First springboard: the wall-jump from the left wall meets it at once.
    m.put(128, 2, 't')
    # Guarded walls: leaps wall to wall past perches under saws and skulls.
    perch(92, False, 4, '@')
    perch(82, True, 6, '@')
    perch(73, False, 7)
    perch(63, True, 4)
    # Second springboard: its throw lands on the narrow ledge on the right.
    m.put(72, 2, 't')
    # Skull ledges: land, run into the wall, wall-jump to the next ledge up. The
    # time-stop item waits on one of them, the walker paces another.
    perch(54, False, 3)
    perch(44, True, 7)
    perch(35, False, 5)
    m.put(34, 15, 'T')
    m.ledge(30, 1, 4)
    m.walker(29, 1, 4, '>')
    perch(25, True, 5)
    # Crown: from the wall over the last ledge, a wall-jump and a late double
    # jump into the portal hanging high on the left.
    perch(16, False, 6, None)
    m.put(15, 15, '#')
    m.put(5, 2, 'P')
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
