// The map objects as the stage drives them: set up by their cells from a map,
// updated in the stage's frame order, acting on the astronaut that runs by itself.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/world/StageFixture.h"

namespace {

using stagetest::Floor;
using stagetest::MapText;

// Each test puts a single object on a plain floor map and lets whole stage frames run, so the
// object, its cell and the astronaut meet as they do in play.
class MapObjectsTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // The count outlives a stage restart, so it is set to zero here for the tests to count
        // from.
        game->m_rankRecord.itemCount = 0;
    }
    // The astronaut starts between columns 9 and 10 and runs right along row 148.
    static MapText FloorWith(int row, int column, char type) {
        MapText map = Floor();
        map.Cell(row, column, type);
        return map;
    }
    // Cells lie row by row, 20 to a row: row 148, column 14 is index 2974.
    const MapCell& CellAt(int row, int column) const { return stage->m_cells[row * 20 + column]; }
};

TEST_F(MapObjectsTest, ACrystalInThePathCallsTheCompanionAndARestartPutsItBack) {
    Enter(FloorWith(148, 14, 'J'));
    // A negative result means the condition did not come true within the frame limit.
    ASSERT_GE(RunUntil([&] { return game->m_rankRecord.itemCount == 1; }, 300), 0);
    EXPECT_TRUE(stage->m_companion.IsActive());
    EXPECT_FALSE(CellAt(148, 14).m_crystal.m_live);
    // Thirty more frames show that a taken crystal is not counted again.
    Run(30);
    EXPECT_EQ(game->m_rankRecord.itemCount, 1);

    stage->Restart();
    EXPECT_TRUE(CellAt(148, 14).m_crystal.m_live);
    EXPECT_FALSE(stage->m_companion.IsActive());
    EXPECT_EQ(game->m_rankRecord.itemCount, 1) << "items of a failed attempt stay counted";
}

TEST_F(MapObjectsTest, ATrampolineInThePathThrowsTheAstronautHigh) {
    Enter(FloorWith(148, 13, 't'));
    // The floor height is read only after the landing, so the drop at the start does not distort
    // the measured throw.
    ASSERT_GE(RunUntil([&] { return Landed(); }, 300), 0);
    const float floorY = player->GetPosition().y;
    ASSERT_GE(RunUntil([&] { return player->GetPosition().y > floorY + 400.0f; }, 200), 0)
        << "no jump was pressed: only the trampoline lifts it";
}

TEST_F(MapObjectsTest, ATimeStopItemInThePathHoldsTheStopwatch) {
    Enter(FloorWith(148, 14, 'T'));
    // Started by hand, since a stopwatch that never ran would pass the check below without the
    // item.
    stage->m_stopwatch.SetRunning(1);
    ASSERT_GE(RunUntil([&] { return stage->m_timeStopFlag; }, 300), 0);
    EXPECT_FALSE(stage->m_stopwatch.IsRunning());
    EXPECT_EQ(game->m_rankRecord.itemCount, 1);
    const int seconds = stage->m_stopwatch.GetSeconds();
    const int frames = stage->m_stopwatch.GetFrames();
    Run(120);
    EXPECT_EQ(stage->m_stopwatch.GetSeconds(), seconds);
    EXPECT_EQ(stage->m_stopwatch.GetFrames(), frames);
}

TEST_F(MapObjectsTest, ABlackHoleInThePathSwallowsTheAstronautAndDropsItElsewhere) {
    Enter(FloorWith(147, 14, 'X'));
    ASSERT_GE(RunUntil([&] { return player->m_blackHoleExit; }, 400), 0);
    EXPECT_EQ(player->m_rotation, 0.0f);
    EXPECT_EQ(player->m_scale.y, 1.0f);
    // The absolute value accepts either running direction after the exit.
    EXPECT_EQ(std::abs(player->GetVelocity().x), 7.0f);
}

TEST_F(MapObjectsTest, ASawInThePathCostsOxygenAndSoundsAHit) {
    Enter(FloorWith(148, 13, '@'));
    ASSERT_GE(RunUntil([&] { return stage->m_hitKind == '@'; }, 300), 0);
    // The bound is 197.5: a full 200 less 3 for the hit, with half a unit of tolerance.
    EXPECT_LT(player->GetOxygen(), 200.0f - 3.0f + 0.5f);
}

TEST_F(MapObjectsTest, AMovingPlatformCarriesItsCellAlong) {
    // Row 100 is far from the astronaut's row 148, so nothing disturbs the platform.
    Enter(FloorWith(100, 5, 'M'));
    const float startX = CellAt(100, 5).GetPosition().x;
    Run(10);
    // Ten frames at 2 pixels each.
    EXPECT_EQ(CellAt(100, 5).GetPosition().x, startX + 20.0f);
    EXPECT_EQ(CellAt(100, 5).GetMoverVelocityX(), 2.0f);
}

}  // namespace
