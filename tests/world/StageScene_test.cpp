/*
 * Drives whole frames of StageScene on maps written as text and checks the camera, cell drawing,
 * oxygen gauge, bubbles, hits, menu request and restart. A test first calls Enter, which copies
 * the map and starts the stage, then writes members directly to stand just before a limit and
 * calls Update once or twice to cross it. The stage belongs to the one Game, so its state outlasts
 * a test, and each test sets what it depends on. The last test needs no stage, as it asks only
 * which map characters let the astronaut through.
 */
#include "game/world/StageScene.h"

#include <gtest/gtest.h>

#include "tests/world/StageFixture.h"

namespace {

using stagetest::Floor;
using stagetest::MapText;
using stagetest::StageTest;

using StageSceneTest = StageTest;

TEST_F(StageSceneTest, ClampsTheCameraToTheMapAndNeverScrollsSideways) {
    Enter(Floor());
    stage->Update();
    EXPECT_EQ(stage->m_camera.y, 220.0f) << "the astronaut near the bottom row";
    EXPECT_EQ(stage->m_camera.x, 0.0f);
    // Row centres run from -108 at the bottom to 9428 at the top, and the camera stops 328 short
    // of either: -108 + 328 = 220 and 9428 - 328 = 9100.
    EXPECT_EQ(stage->m_cameraMinY, 220.0f);
    EXPECT_EQ(stage->m_cameraMaxY, 9100.0f);
    EXPECT_EQ(stage->m_cameraMinX, 0.0f);
    EXPECT_EQ(stage->m_cameraMaxX, 0.0f);

    player->SetPosition(400.0f, 9428.0f);
    stage->Update();
    EXPECT_EQ(stage->m_camera.y, 9100.0f) << "the astronaut at the top row";
    EXPECT_EQ(stage->m_camera.x, 0.0f);

    player->SetPosition(0.0f, 4000.0f);
    stage->Update();
    // The update may move the astronaut before the camera follows, so the expected value uses its
    // new position and not 4000 + 150.
    EXPECT_FLOAT_EQ(stage->m_camera.y, player->GetPosition().y + 150.0f) << "in between it follows";
}

TEST_F(StageSceneTest, DrawsOnlyTheRowsNearTheCameraButWalkersAndBatsAnywhere) {
    MapText map = Floor();
    map.Cell(10, 3, '<').Cell(11, 3, '>').Cell(12, 3, 'B').Cell(13, 3, 'W');
    Enter(map);
    struct Case {
        float offset;
        bool drawn;
    };
    const Case cases[] = {{0.0f, true}, {392.0f, true}, {-392.0f, true}, {393.0f, false}, {-393.0f, false}};
    const MapCell& block = stage->m_cells[13 * 20 + 3];
    for (const Case& c : cases) {
        // A positive offset puts the block above the camera. The limit is inclusive on both sides:
        // 392 away is drawn, 393 is not.
        stage->m_camera.y = block.GetPosition().y - c.offset;
        EXPECT_EQ(stage->IsCellDrawn(block), c.drawn) << "offset " << c.offset;
    }
    // The block in row 13 lies at 136 * 64 - 108 = 8596, now 8376 from the camera. Rows 10 to 12
    // are about as far off, so only their kind can get them drawn.
    stage->m_camera.y = 220.0f;
    EXPECT_FALSE(stage->IsCellDrawn(block));
    for (int row : {10, 11, 12}) EXPECT_TRUE(stage->IsCellDrawn(stage->m_cells[row * 20 + 3])) << "row " << row;
}

TEST_F(StageSceneTest, SizesTheOxygenGaugeFromItsLeftEnd) {
    struct Case {
        float oxygen;
        int x;
        int width;
    };
    // The bar is 2 wide per unit of oxygen and x is its middle, so the left end stays at -620:
    // -420 - 200 and -520 - 100 agree. Fractions are cut, not rounded: 199.995 * 2 = 399.99 gives
    // 399.
    const Case cases[] = {{200.0f, -420, 400}, {100.0f, -520, 200}, {0.0f, -620, 0}, {199.995f, -420, 399}};
    for (const Case& c : cases) {
        int x = 0;
        int width = 0;
        StageScene::GaugeFill(200, c.oxygen, x, width);
        EXPECT_EQ(x, c.x) << c.oxygen;
        EXPECT_EQ(width, c.width) << c.oxygen;
    }
}

TEST_F(StageSceneTest, ReleasesTheFirstBubbleInTheFrameTheCounterWraps) {
    struct Case {
        const char* name;
        int hitTimer;
        int counterBefore;
    };
    // Every 10 frames normally (571-frame cycle); every 3 while the hit timer runs.
    const Case cases[] = {{"calm", 0, 570}, {"hurt", 30, 171}};
    for (const Case& c : cases) {
        Enter(Floor());
        stage->m_hitTimer = c.hitTimer;
        // One below the last count, so the first update must still reach 570 or 171 and only the
        // second wraps to 0. Both cycles have 57 steps: 570 / 10 and 171 / 3.
        stage->m_bubbleCounter = c.counterBefore - 1;
        stage->Update();
        EXPECT_EQ(stage->m_bubbleCounter, c.counterBefore) << c.name;
        stage->Update();
        EXPECT_EQ(stage->m_bubbleCounter, 0) << c.name;
        EXPECT_TRUE(stage->m_bubbles[0].IsLive()) << c.name;
        EXPECT_FALSE(stage->m_bubbles[1].IsLive()) << c.name;
    }
}

TEST_F(StageSceneTest, SoundsAHitOnceAtTheStartOfTheNextUpdate) {
    Enter(Floor());
    stage->Update();
    // Two hits raised in one frame, by whatever hurt the astronaut.
    stage->SetHit(true, '@');
    // The second call overwrites the kind but adds no second hit. SetHit only notes the hit; the
    // burst starts in Update.
    stage->SetHit(true, 'S');
    EXPECT_FALSE(stage->m_damageEffect.IsActive());
    stage->Update();
    EXPECT_FALSE(stage->m_hit) << "consumed by the update";
    EXPECT_EQ(stage->m_hitKind, 'S') << "the kind stays for the record";
    EXPECT_TRUE(stage->m_damageEffect.IsActive());
    EXPECT_EQ(stage->m_damageEffect.GetCounter(), 1);
    stage->Update();
    EXPECT_EQ(stage->m_damageEffect.GetCounter(), 2) << "a running burst is not restarted";
}

TEST_F(StageSceneTest, RequestsTheMenuWhileMIsHeldAndStillPlaysTheFrame) {
    Enter(Floor());
    testseam::SetKeyDown('M', true);
    const float x = player->GetPosition().x;
    stage->Update();
    EXPECT_EQ(game->m_state, 7);
    // The run covers 7 per frame, so this shows that the request did not cut the update short.
    EXPECT_EQ(player->GetPosition().x, x + 7.0f);
    testseam::SetKeyDown('M', false);
}

TEST_F(StageSceneTest, RestartsWithTheStopwatchRunningAgainFromZero) {
    Enter(Floor());
    Run(10);
    // Everything is first moved off its starting value, so a member that Restart resets can be
    // told from one it leaves alone.
    stage->m_stopwatch.SetRunning(0);
    stage->SetTimeStopFlag(true);
    stage->m_stopwatch.SetTime(0, 42, 0);
    stage->m_hitTimer = 17;
    stage->m_bubbleCounter = 33;
    stage->Restart();
    EXPECT_TRUE(stage->m_stopwatch.IsRunning());
    EXPECT_EQ(stage->m_stopwatch.GetSeconds(), 0);
    EXPECT_FALSE(stage->m_timeStopFlag);
    // Zero is below the camera's minimum of 220; the clamp is applied only by the next Update.
    EXPECT_EQ(stage->m_camera.y, 0.0f);
    EXPECT_EQ(stage->m_hitTimer, 17) << "a restart leaves the hit bookkeeping";
    EXPECT_EQ(stage->m_bubbleCounter, 33);
    EXPECT_EQ(player->GetPosition().y, 0.0f);
}

TEST_F(StageSceneTest, PlacesTheCornerCellsAndTreatsABlankAsSolid) {
    MapText map = Floor();
    map.Cell(0, 0, 'F').Cell(149, 19, 'W').Cell(100, 5, ' ').Cell(100, 6, '_').Cell(100, 7, 'J');
    Enter(map);
    // Columns are 64 apart from -608, so column 19 is at -608 + 19 * 64 = 608. Index 0 is the top
    // left square and 2999 the bottom right.
    EXPECT_EQ(stage->m_cells[0].GetPosition().x, -608.0f);
    EXPECT_EQ(stage->m_cells[0].GetPosition().y, 9428.0f);
    EXPECT_EQ(stage->m_cells[2999].GetPosition().x, 608.0f);
    EXPECT_EQ(stage->m_cells[2999].GetPosition().y, -108.0f);
    EXPECT_FALSE(IsPassThroughCell(&stage->m_cells[100 * 20 + 5])) << "a blank is an invisible block";
    EXPECT_TRUE(IsPassThroughCell(&stage->m_cells[100 * 20 + 6]));
    EXPECT_TRUE(IsPassThroughCell(&stage->m_cells[100 * 20 + 7]));
    EXPECT_EQ(stage->m_cells[0].GetHalfSize(), 32);
}

TEST(IsPassThroughCell, OpensExactlyTheTwentySevenCharacters) {
    const std::string open = "_?<>B@SX/*-+!\"#$%&()=~|`JtT";
    ASSERT_EQ(open.size(), 27u);
    // One cell outside any stage is enough: only its character is read.
    static MapCell cell;
    int count = 0;
    for (int code = 0; code < 256; ++code) {
        cell.m_type = static_cast<char>(code);
        // Both sides use the same cast, so codes above 127 compare alike whether char is signed or
        // not.
        const bool expected = open.find(static_cast<char>(code)) != std::string::npos && code != 0;
        EXPECT_EQ(IsPassThroughCell(&cell), expected) << "code " << code;
        count += IsPassThroughCell(&cell) ? 1 : 0;
    }
    // Together with the length check this also proves that the list repeats no character, since a
    // repeat would leave fewer than 27 distinct ones.
    EXPECT_EQ(count, 27);
}

}  // namespace
