/*
 * Puts the astronaut a chosen distance from a black hole on the fixture's stage, runs Update by
 * hand and reads the result from the shared player. Within reach an update pulls the astronaut and
 * sets m_insideBlackHole; at the centre the same update drops it on a square drawn with rand() and
 * sets m_blackHoleExit. The player outlives each case, so loops put back its place and flags
 * before the next update.
 */
#include "game/world/BlackHole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/world/PlayerDirection.h"
#include "platform/CRT.h"
#include "tests/world/ObjectFixture.h"

namespace {

using objecttest::CellX;
using objecttest::CellY;

class BlackHoleTest : public objecttest::ObjectTest {
protected:
    // Wired as a map cell wires it.
    void Wire(BlackHole& hole, int row, int column) {
        // Position and row are set separately and must name the same square, since the drop counts
        // its rows from the hole's own row.
        hole.SetStage(stage);
        hole.SetCamera(&stage->m_camera);
        hole.Init(CellX(column), CellY(row));
        hole.SetRow(row);
    }
    // The row of the square the astronaut was dropped on.
    int DroppedRow() const { return static_cast<int>(std::lround((9428.0f - player->GetPosition().y) / 64.0f)); }
};

TEST_F(BlackHoleTest, CatchesWithin112PixelsAndPullsTwoPixelsTowardItsCentre) {
    struct Case {
        const char* name;
        float distance;
        bool caught;
    };
    // The limit itself is outside: from 111 pixels the astronaut ends at 109 and stops jumping,
    // from 112 it stays put and keeps jumping.
    const Case cases[] = {{"111 pixels away", 111.0f, true}, {"112 pixels away", 112.0f, false}};
    for (const Case& c : cases) {
        BlackHole hole;
        Wire(hole, 50, 5);
        player->m_insideBlackHole = false;
        player->m_jumping = true;
        PlaceAstronaut(CellX(5) + c.distance, CellY(50));
        hole.Update();
        EXPECT_EQ(player->m_insideBlackHole, c.caught) << c.name;
        EXPECT_FLOAT_EQ(player->GetPosition().x, CellX(5) + c.distance - (c.caught ? 2.0f : 0.0f)) << c.name;
        EXPECT_EQ(player->IsJumping(), !c.caught) << c.name;
    }
}

TEST_F(BlackHoleTest, OnlyTheFirstOfTwoOverlappingBlackHolesHoldsTheAstronautInAFrame) {
    BlackHole first;
    BlackHole second;
    Wire(first, 50, 5);
    Wire(second, 50, 7);
    // Column 6 is midway between the holes. If both pulled, the second would undo the first's two
    // pixels and the astronaut would end where it began.
    PlaceAstronaut(CellX(6), CellY(50));
    first.Update();
    second.Update();
    EXPECT_FLOAT_EQ(player->GetPosition().x, CellX(6) - 2.0f);
}

TEST_F(BlackHoleTest, DropSearchesThirtyRowsAboveAndBelowItsOwnRow) {
    struct Case {
        int row;
        int lo, hi;
    };
    // Row 130 would reach 160 but stops at 149, the last map row. Row 5 would start at -25 and
    // starts at 1, while row 30 starts at exactly 0 and keeps it.
    const Case cases[] = {{5, 1, 35}, {30, 0, 60}, {130, 100, 149}};
    for (const Case& c : cases) {
        BlackHole hole;
        Wire(hole, c.row, 3);
        srand(99);
        int lowest = 1000;
        int highest = -1;
        // With at most 61 rows to draw from, 2000 drops visit each about 33 times or more, so both
        // end rows turn up. The astronaut goes back to the centre each time because the drop
        // carried it away.
        for (int drop = 0; drop < 2000; ++drop) {
            PlaceAstronaut(CellX(3), CellY(c.row));
            player->m_insideBlackHole = false;
            hole.Update();
            lowest = std::min(lowest, DroppedRow());
            highest = std::max(highest, DroppedRow());
        }
        EXPECT_EQ(lowest, c.lo) << "row " << c.row;
        EXPECT_EQ(highest, c.hi) << "row " << c.row;
    }
}

TEST_F(BlackHoleTest, DropDrawsRowColumnUntilOpenThenSideAndSendsTheAstronautRunning) {
    // Only column 4 of rows 40 to 60 is open near the hole: the search draws until it finds one.
    for (int row = 20; row <= 80; ++row) {
        for (int column = 0; column < 20; ++column) Lay(row, column, column == 4 ? '_' : 'W');
    }
    BlackHole hole;
    Wire(hole, 50, 3);

    // From seed 4242 the 67th row and column drawn, rows 20 + rand() % 61, are the first
    // open square, (74, 4); the next draw is even: to the left.
    const int row = 74;
    const int column = 4;
    const bool right = false;
    // The result hangs on the order of the rand() calls: one more or one fewer before the side is
    // drawn would change the square or the direction.
    srand(4242);
    PlaceAstronaut(CellX(3) + 1.5f, CellY(50));
    // Rotation, scale and both jump flags start away from their resting values, so the checks
    // below fail if the drop leaves one untouched.
    player->m_rotation = 120.0f;
    player->m_scale = DirectX::SimpleMath::Vector3(0.6f, 0.6f, 0.6f);
    player->m_jumping = true;
    player->m_doubleJumped = true;
    hole.Update();

    EXPECT_EQ(player->GetPosition().x, CellX(column));
    EXPECT_EQ(player->GetPosition().y, CellY(row));
    EXPECT_EQ(player->GetVelocity().x, right ? 7.0f : -7.0f);
    EXPECT_EQ(player->GetVelocity().y, 0.0f);
    EXPECT_EQ(player->m_scale.x, right ? 1.0f : -1.0f);
    EXPECT_EQ(player->m_scale.y, 1.0f);
    EXPECT_EQ(player->m_rotation, 0.0f);
    EXPECT_EQ(player->GetDirection(), right ? PlayerDirection::Right : PlayerDirection::Left);
    EXPECT_FALSE(player->IsJumping());
    EXPECT_FALSE(player->HasDoubleJumped());
    EXPECT_FALSE(player->m_insideBlackHole);
    EXPECT_TRUE(player->m_blackHoleExit);
}

TEST_F(BlackHoleTest, ARowZeroHoleWithNoOpenSquareInReachDropsOnItsOwnSquare) {
    // The range -30 to 30 starts at row 1, as for row 5 above, so these walls fill it. A search
    // that only stopped at an open square would never end.
    for (int row = 1; row <= 30; ++row) {
        for (int column = 0; column < 20; ++column) Lay(row, column, 'W');
    }
    BlackHole hole;
    Wire(hole, 0, 9);
    PlaceAstronaut(CellX(9), CellY(0));
    hole.Update();  // must come back
    EXPECT_EQ(player->GetPosition().x, CellX(9));
    EXPECT_EQ(player->GetPosition().y, CellY(0));
    EXPECT_TRUE(player->m_blackHoleExit);
}

TEST_F(BlackHoleTest, AnimatesThroughItsFourFramesEveryTwentyFrames) {
    BlackHole hole;
    Wire(hole, 50, 5);
    // 1000 pixels is far outside the pull, so these updates only animate.
    PlaceAstronaut(CellX(5), CellY(50) + 1000.0f);
    for (int i = 0; i < 9; ++i) hole.Update();
    EXPECT_EQ(hole.m_frameCounter, 9);
    EXPECT_EQ(hole.m_sheetRow, 0);
    hole.Update();
    EXPECT_EQ(hole.m_frameCounter, 0);
    EXPECT_EQ(hole.m_sheetRow, 1);
    // Ten updates turn the sheet row and ten more turn it back; the frames within a row follow the
    // counter.
    for (int i = 0; i < 10; ++i) hole.Update();
    EXPECT_EQ(hole.m_sheetRow, 0);
}

}  // namespace
