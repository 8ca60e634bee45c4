#!/usr/bin/env python3
"""Lays out stages 1 to 7 and writes them to assets/Data/Map/new_StageN.txt.

Each stage is drawn bottom-up as a list of ledges and objects; the script only
keeps the rules of the file (150 rows of 20, outer walls, solid floor, open start)
so the hand-placed parts stay readable. Run it, then prove the stage with
mapcheck --robust, settle each press in the middle of its window with
mapcheck --windows LIST --tune --practise 3,10, and paste the presses into
tests/world/StageDesigns_test.cpp.

A person times each press from what they see and is a few frames early or late,
so a climb drifts from the frames it was found at. Whatever moves on its own
clock (lifts, moving platforms and spike blocks) is met somewhere else. Most
hazards here stay put or follow the astronaut; the few spike blocks that cross a
route are placed so that a climb on time passes them and one that has drifted
well behind or ahead is knocked back down.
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


def stage1():
    """Spike blocks, and the moves the later stages ask for, one at a time. A wall-jump
    from the floor's end to a ledge over the first spike block; a wall-jump across the
    first room to the ledge above it; a short shaft of wall-jumps by the right wall;
    two ledges the climb lands on and runs along, a spike block shuttling between
    them; a wider shaft; a double jump across the tower past a spike block onto a
    long ledge; the widest shaft, and a leap out of it into the portal. Every leap
    lands on a ledge or meets a wall, and every press but the double jump's second
    is timed from a cling, so a press a little off only moves the climb in time.
    The time-stop item waits on the fast line; the crystal sits on top of a shaft's
    stone, a stop on the way for the oxygen."""
    m = Map()
    m.text(148, 1, '____________#$__!_')

    # The floor: a spike block shuttles in the low room under the first ledge.
    m.put(148, 2, 'E')
    m.ledge(143, 1, 11)
    m.text(142, 1, ')=')
    # The first room: the ledge on the right, above the first one.
    m.ledge(137, 8, 18)
    m.text(136, 8, '#')
    # The short shaft: three free columns by the right wall.
    pillar(m, 118, 135, 15, -1, [0, 2, 1, 0, 3, 2, 0, 1, 0, 2, 3, 1, 2, 0, 1, 3, 0, 2])
    # Two ledges to land on, a spike block shuttling under the second, the
    # time-stop item on its run to the wall.
    m.ledge(110, 1, 11)
    m.text(109, 1, '$%')
    m.put(107, 13, 'E')
    m.ledge(104, 8, 18)
    m.put(103, 14, 'T')
    # The wider shaft: four free columns by the right wall, the crystal on top of
    # its stone for a climber who stops there.
    pillar(m, 68, 101, 14, -1, [
        1, 3, 0, 2, 1, 0, 1, 3, 2, 0, 3, 1, 2, 0, 0, 3, 2, 1, 0, 1, 3, 2, 0, 1, 3, 1, 0, 2,
        3, 0, 1, 2, 0, 1])
    m.put(67, 13, 'J')
    m.ledge(62, 1, 11)
    m.text(61, 2, '&')
    # The crossing: a double jump over the tower past a spike block.
    m.put(58, 12, 'E')
    m.ledge(52, 12, 18)
    # The widest shaft: five free columns by the right wall, then the leap to
    # the portal.
    pillar(m, 12, 48, 13, -1, [
        2, 0, 3, 1, 3, 0, 2, 1, 0, 2, 3, 1, 0, 1, 3, 2, 0, 0, 1, 3, 2, 1, 0, 3, 2, 0, 1, 3,
        0, 2, 1, 3, 0, 1, 2, 0, 3])
    m.ledge(4, 8, 11, 'W')
    m.put(3, 9, 'P')
    m.put(3, 8, '#')
    m.put(3, 11, '#')
    m.wall_spikes()
    return m


def stage2():
    """Saws: two shafts and a pillar, joined by leaps across the tower. In the
    shafts every hop is timed from a cling, with saws set into the stone between
    the holds; each leap ends on a ledge that runs into a wall, so a jump a little
    off still comes to the same cling. The last two leaps land past a red lip and
    a late one meets a saw; across the last of them a spike block keeps its own
    clock. A crystal waits on top of the pillar for a detour."""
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
    # A spike block shuttles across the way up to the last ledge, clear of a
    # climber on time; one who has fallen behind meets it and drops back down.
    m.put(14, 5, 'E')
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
    holds, and a late leap out of the first shaft meets the second one's wall.
    A spike block on its own clock guards the top of the leap out of the first
    shaft: it punishes a player who has drifted ahead of the climb."""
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
    # A spike block shuttles across the top of that leap on its own clock. The climb
    # passes just behind it; a player who has gained time on it since the start
    # meets it coming back and is knocked down into the shaft.
    m.put(92, 7, 'E')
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
    to meet one in the air, or land between saws; and a spike block on its own
    clock sweeps the top of one leap, for a player who has fallen behind."""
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
    # Spike-block crossing: the block shuttles over the white ledge, across the
    # leap from the left wall, on its own clock. The climb passes just ahead of it;
    # a player who has lost time on it since the start meets it and is knocked
    # back down.
    m.ledge(83, 8, 14, 'W')
    m.put(73, 5, 'E')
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
    # A spike block shuttles across the wall-jump out of the first of them: on
    # time it has only just passed, but a climb that has fallen behind meets it
    # and is knocked back down the shaft. The short ledge above is a near miss
    # for a double jump that comes early.
    m.put(51, 14, 'E')
    perch(44, True, 4)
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
    # A roof over it: a double jump that comes early bumps it and drops in.
    m.ledge(4, 1, 6, 'W')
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
    pillar(m, 112, 146, 14, -1, [
        0, 0, 1, 1, 2, 1, 0, 2, 2, 1, 0, 1, 3, 3, 1, 0, 2, 0, 1, 2, 2, 3, 1, 1, 0, 2, 1, 1,
        0, 3, 2, 1, 2, 0, 1])
    m.put(140, 6, 'B')
    m.put(126, 7, 'B')
    # The roosting hall: one leap from the shaft's top to the floor on the left.
    m.ledge(108, 1, 9)
    m.put(107, 8, '#')
    m.put(118, 5, 'B')
    # The left shaft: three free columns, the time-stop item half-way up.
    pillar(m, 82, 104, 4, 1, [
        1, 2, 2, 0, 1, 3, 3, 1, 0, 0, 2, 1, 1, 3, 2, 0, 0, 1, 2, 3, 0, 0, 0])
    m.put(95, 15, 'T')
    m.put(100, 2, 'B')
    # Over its top a floor to the trampoline.
    m.ledge(80, 5, 12)
    m.put(79, 11, 't')
    m.put(79, 6, '$')
    m.put(74, 2, 'B')
    # The wide shaft: six free columns by the right wall, a saw over its top.
    pillar(m, 34, 62, 12, -1, [
        2, 1, 1, 0, 0, 1, 2, 3, 3, 2, 0, 1, 1, 2, 3, 0, 0, 2, 1, 3, 2, 1, 0, 0, 1, 3, 2, 2,
        1])
    m.put(44, 6, 'B')
    m.put(26, 13, '@')
    # The last floor, and two free columns by the left wall to the portal.
    m.ledge(31, 1, 9)
    m.put(30, 6, 'J')
    # A spike block shuttles off the end of that floor, across the leap from the
    # wide shaft to the pillar: on time the leap goes up behind it, but a climb
    # that has fallen behind meets it and is knocked back onto the pillar below.
    m.put(31, 10, 'E')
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
    the astronaut is chance. The climb is hops from wall to wall, each timed
    from a cling so a late press does not carry on, with landings between the
    shafts so no error is carried from one to the next: the hard parts are the
    first jump, into a slot between red lips, and a spike block across the
    shaft above it. A shaft by the right wall with a hole across the hall, the
    spike block and the time-stop item; a leap onto a ledge between
    two holes; a narrow left shaft past skulls; a low room with a walker on its
    roof and the trampoline; a shaft past saws and a bat; the last leap between
    holes to the portal."""
    m = Map()
    m.text(148, 1, '~|_____________`~_')
    # The gate shaft: five free columns by the right wall, a hole across the
    # hall, the time-stop item half-way up.
    pillar(m, 122, 146, 13, -1, [1, 0, 2, 2, 1, 3, 0, 0, 1, 2, 3, 1, 1, 0, 2, 3, 2])
    m.put(134, 5, 'X')
    m.put(140, 2, 'S')
    m.put(135, 16, 'T')
    # The gate: the first jump has to meet the wall in a slot two cells high
    # between red lips; too early or too late and the astronaut is knocked back
    # to the floor.
    m.put(142, 18, 'D')
    m.put(143, 18, 'F')
    m.put(144, 18, 'F')
    m.put(145, 18, 'D')
    # A spike block shuttles across the shaft on its own clock. On time the
    # climb hops past it; a climber who has drifted meets it and falls back.
    m.put(137, 14, 'E')
    # Over the shaft's top onto a long ledge between two holes; it runs in under
    # the skull shaft, so the climb there starts from the same cling whatever
    # the landing.
    m.put(106, 12, 'X')
    m.put(120, 6, 'X')
    m.ledge(119, 1, 10)
    # The skull shaft: four free columns by the left wall.
    pillar(m, 74, 115, 5, 1, [0, 1, 1, 2, 3, 2, 0, 0, 1, 3, 3, 1, 2, 0, 1, 2, 1, 0, 3])
    m.put(96, 10, 'S')
    m.put(84, 11, 'S')
    # The walkers' room: a low roof over the shaft's top, so the hop off the
    # wall there bumps it and drops onto the floor, which runs into the
    # trampoline; the walker paces the roof.
    m.ledge(73, 6, 13)
    m.ledge(68, 1, 8)
    m.text(67, 1, '?>_____?')
    m.put(72, 12, 't')
    m.put(62, 8, 'X')
    # The saw shaft: four free columns by the right wall.
    pillar(m, 26, 57, 14, -1, [2, 2, 1, 0, 1, 3, 3, 0, 0, 2, 1, 1, 3, 2, 0])
    m.put(39, 16, '@')
    m.put(35, 17, '@')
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


STAGES = {1: stage1, 2: stage2, 3: stage3, 4: stage4, 5: stage5, 6: stage6, 7: stage7}

if __name__ == '__main__':
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'Data', 'Map')
    wanted = [int(a) for a in sys.argv[1:]] or list(STAGES)
    for n in wanted:
        STAGES[n]().save(os.path.join(root, 'new_Stage%d.txt' % n))
        print('wrote new_Stage%d.txt' % n)
