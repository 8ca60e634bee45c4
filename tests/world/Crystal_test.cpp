/*
 * Covers crystals that fall and are picked up, the item count they share with time-stop items, and
 * the sparkles around them. A crystal looks for solid squares in its own column, gains one pixel
 * of speed each frame and comes to rest on top of the first it meets. Picking it up calls the
 * stage's companion and adds to the game's rank record, which is later turned into the bytes of
 * the score file. A sparkle is tested alone, since it needs neither stage nor player.
 */
#include "game/world/Crystal.h"

#include <gtest/gtest.h>

#include "game/world/TimeStopItem.h"
#include "tests/world/ObjectFixture.h"

namespace {

using objecttest::CellX;
using objecttest::CellY;

constexpr int kRow = 100;
constexpr int kColumn = 5;

class CrystalTest : public objecttest::ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // Far enough off that the falling tests cannot pick the crystal up by accident.
        PlaceAstronaut(CellX(15), CellY(kRow) + 2000.0f);
        crystal.SetStage(stage);
        crystal.Init(CellX(kColumn), CellY(kRow));
    }
    Crystal crystal;
};

TEST_F(CrystalTest, WithASolidSquareStraightBelowItNeverMoves) {
    Lay(kRow + 1, kColumn, 'W');
    for (int i = 0; i < 20; ++i) crystal.Update();
    EXPECT_EQ(crystal.m_y, CellY(kRow));
    EXPECT_EQ(crystal.m_vy, 0.0f);
}

TEST_F(CrystalTest, FallsFasterEachFrameAndRestsOnTheFirstSolidSquareOfItsColumn) {
    Lay(kRow + 4, kColumn, 'D');
    Lay(kRow + 6, kColumn, 'W');
    Lay(kRow + 2, kColumn + 1, 'W');  // the next column does not hold it
    crystal.Update();
    EXPECT_EQ(crystal.m_y, CellY(kRow) - 1.0f);
    crystal.Update();
    EXPECT_EQ(crystal.m_y, CellY(kRow) - 3.0f);
    crystal.Update();
    EXPECT_EQ(crystal.m_y, CellY(kRow) - 6.0f);
    // The rest height is three squares, or 192 pixels, below the start. Nineteen frames cover 190
    // and the twentieth would overshoot to 210, so the exact result shows that landing corrects
    // the position.
    for (int i = 0; i < 60; ++i) crystal.Update();
    EXPECT_EQ(crystal.m_y, CellY(kRow + 4) + 64.0f);
    EXPECT_EQ(crystal.m_vy, 0.0f);
}

TEST_F(CrystalTest, ACrystalFallingMoreThanASquareAFrameCanPassThroughOne) {
    Lay(kRow + 1, kColumn, 'W');
    // The solid square is centred 64 pixels below the crystal's row. One frame takes the crystal
    // from 10 above that row to 191 below it, so at neither end does it touch the square.
    crystal.m_y = CellY(kRow) + 10.0f;
    crystal.m_vy = -200.0f;
    crystal.Update();
    EXPECT_EQ(crystal.m_y, CellY(kRow) + 10.0f - 201.0f) << "both edges of the square passed between two frames";
    EXPECT_EQ(crystal.m_vy, -201.0f);
}

TEST_F(CrystalTest, PickUpCallsTheCompanionAndCountsAnItem) {
    PlaceAstronaut(CellX(kColumn) + 63.0f, CellY(kRow));
    // A floor keeps the crystal where it is, so only the pick-up is at work.
    Lay(kRow + 1, kColumn, 'W');
    crystal.Update();
    EXPECT_FALSE(crystal.m_live);
    EXPECT_TRUE(stage->m_companion.IsActive());
    EXPECT_EQ(game->m_rankRecord.itemCount, 1);
    crystal.Update();
    EXPECT_EQ(game->m_rankRecord.itemCount, 1) << "a taken crystal is inert";
}

TEST_F(CrystalTest, ASecondCrystalWhileTheCompanionIsActiveStillCountsButDoesNotRefill) {
    stage->m_companion.Activate();
    // Written after Activate, which may set the gauge itself. At 40 a refill would be noticed.
    stage->m_companion.m_gauge = 40.0f;
    PlaceAstronaut(CellX(kColumn), CellY(kRow));
    crystal.Update();
    EXPECT_FALSE(crystal.m_live);
    EXPECT_EQ(game->m_rankRecord.itemCount, 1);
    EXPECT_EQ(stage->m_companion.GetGauge(), 40.0f);
}

TEST_F(CrystalTest, ACrystalAndATimeStopItemTouchedTogetherCountTwoItems) {
    TimeStopItem item;
    item.Place(CellX(kColumn), CellY(kRow));
    PlaceAstronaut(CellX(kColumn), CellY(kRow));
    crystal.Update();
    item.Update(CellX(kColumn), CellY(kRow), game);
    EXPECT_EQ(game->m_rankRecord.itemCount, 2);
}

TEST_F(CrystalTest, TheItemCountStopsAtTheLargestTheScoreFileHolds) {
    // A score file whose count reads FF FF FF 7F: both items leave it there, and the next
    // clear writes the same four bytes (a wrapped count would save 01 00 00 80).
    game->m_rankRecord.itemCount = 2147483647;
    TimeStopItem item;
    item.Place(CellX(kColumn), CellY(kRow));
    PlaceAstronaut(CellX(kColumn), CellY(kRow));
    crystal.Update();
    item.Update(CellX(kColumn), CellY(kRow), game);
    EXPECT_FALSE(crystal.m_live);
    EXPECT_FALSE(item.m_live);
    EXPECT_EQ(game->m_rankRecord.itemCount, 2147483647);
    const ScoreRecord::Bytes bytes = game->m_rankRecord.ToScore().ToBytes();
    // Bytes 12 to 15 hold the count with the lowest byte first, so 0x7FFFFFFF ends in 7F.
    EXPECT_EQ(bytes[12], 0xFF);
    EXPECT_EQ(bytes[13], 0xFF);
    EXPECT_EQ(bytes[14], 0xFF);
    EXPECT_EQ(bytes[15], 0x7F);
}

TEST(CrystalSparkle, FadesOverItsLifeAndIsRebornInTheFrameItRunsOut) {
    CrystalSparkle sparkle;
    sparkle.Reset();
    sparkle.Spawn(5.0f, -10.0f, 0.0f, 0.0f, 0.5f, 0.5f, true, 10, 0.0f);
    EXPECT_FLOAT_EQ(sparkle.m_life / sparkle.m_maxLife, 1.0f);
    // Its life of 30 and size of 2 differ from the first call, so an accepted second Spawn would
    // show in m_life.
    sparkle.Spawn(0.0f, 0.0f, 0.0f, 0.0f, 2.0f, 2.0f, true, 30, 0.0f);
    EXPECT_EQ(sparkle.m_life, 10) << "a sparkle still alight ignores Spawn";
    for (int frame = 1; frame <= 9; ++frame) {
        sparkle.Update(0.0f, 0.0f);
        EXPECT_FLOAT_EQ(sparkle.m_life / sparkle.m_maxLife, (10 - frame) / 10.0f) << "frame " << frame;
    }
    sparkle.Update(0.0f, 0.0f);
    // The new life is drawn at random, so only its range of 10 to 40 can be checked. The maximum
    // has to match it, or the fade would not start from 1.
    EXPECT_GE(sparkle.m_life, 10) << "reborn at once";
    EXPECT_LE(sparkle.m_life, 40);
    EXPECT_EQ(sparkle.m_maxLife, static_cast<float>(sparkle.m_life));
    EXPECT_FLOAT_EQ(sparkle.m_growthX, 0.1f);
    EXPECT_TRUE(sparkle.m_respawn);
}

TEST(CrystalSparkle, WithoutRespawnItStaysOut) {
    CrystalSparkle sparkle;
    sparkle.Reset();
    sparkle.Spawn(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, false, 2, 0.0f);
    sparkle.Update(0.0f, 0.0f);
    sparkle.Update(0.0f, 0.0f);
    EXPECT_EQ(sparkle.m_life, 0);
    // One update beyond the end: the life must stay at 0 and not go negative.
    sparkle.Update(0.0f, 0.0f);
    EXPECT_EQ(sparkle.m_life, 0);
}

}  // namespace
