/*
 * Plays the astronaut on small text maps and checks how it moves, collides, loses oxygen and makes
 * jet puffs. A test lays a map, calls Enter, steps whole stage frames until a state is reached,
 * and then reads the player, the stage and the game state. Some tests place the player or set its
 * timers directly to reach a contact in one update. Many expected values depend on the order
 * inside a frame: cells are tested in grid order, row by row, and timers, oxygen and jets advance
 * once per update. Durations given in seconds are turned into frames with the measured rate, 60
 * here.
 */
#include "game/world/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/world/JetParticle.h"
#include "tests/world/StageFixture.h"

namespace {

using stagetest::Floor;
using stagetest::MapText;
using stagetest::StageTest;

// The centre of row 149 is 9428 - 64 * 149 = -108; half a square up is -76 and half the
// astronaut's height more is -44.
constexpr float kStandingY = -44.0f;  // on row 149: its top -76, plus the half height

using PlayerTest = StageTest;

TEST_F(PlayerTest, StartsInTheAirAndLandsOnTheFloorWithItsSecondJumpStillUsed) {
    Enter(Floor());
    EXPECT_EQ(player->GetPosition().x, 0.0f);
    EXPECT_EQ(player->GetPosition().y, 0.0f);
    EXPECT_TRUE(player->IsJumping());
    EXPECT_TRUE(player->HasDoubleJumped());
    const int frame = RunUntil([&] { return Landed(); });
    // It has 44 pixels to fall, so a landing within the first frames would mean it did not start
    // in the air.
    ASSERT_GT(frame, 10);
    EXPECT_EQ(player->GetPosition().y, kStandingY);
    EXPECT_EQ(player->GetVelocity().x, 7.0f);
    EXPECT_TRUE(player->HasDoubleJumped()) << "landing restores only the first jump";
    Run(5);
    EXPECT_EQ(player->GetPosition().y, kStandingY) << "it runs along the floor";
}

TEST_F(PlayerTest, StopsUnderACeilingAndFallsBack) {
    // A ceiling two rows above the floor's top: the head meets it on the way up.
    MapText map = Floor();
    map.Row(145, "WWWWWWWWWWWWWWWWWWWW");
    Enter(map);
    ASSERT_GE(RunUntil([&] { return Landed(); }), 0);
    Space(true);
    stage->Update();
    Space(false);
    // Row 145 is centred on 148, so its underside is at 116 and the astronaut stops at 84. A free
    // jump of 11.5 losing 0.167 a frame would rise nearly 400 pixels, so it surely reaches the
    // ceiling.
    const float ceilingBottom = 9428.0f - 64.0f * 145 - 32.0f;
    // Exactly zero can't be the top of a free jump: 11.5 / 0.167 is not a whole number, so the
    // speed would step past zero. It must have been set by the ceiling.
    const int frame = RunUntil([&] { return player->GetVelocity().y == 0.0f && player->IsJumping(); }, 100);
    ASSERT_GE(frame, 0);
    EXPECT_FLOAT_EQ(player->GetPosition().y, ceilingBottom - 32.0f);
    ASSERT_GE(RunUntil([&] { return Landed(); }, 200), 0);
    EXPECT_EQ(player->GetPosition().y, kStandingY);
}

TEST_F(PlayerTest, ClingsToAPlainWallForHalfItsTimeWithTwoSolidCellsInItsBand) {
    Enter(Floor());
    const int contact = RunUntil([&] { return player->IsClinging(); });
    ASSERT_GE(contact, 0);
    // It turns about at once and stops, 4 pixels off the wall's face.
    EXPECT_EQ(player->GetDirection(), PlayerDirection::Left);
    EXPECT_EQ(player->m_scale.x, -1.0f);
    EXPECT_EQ(player->GetVelocity().x, 0.0f);
    // Column 19 is centred on 64 * 19 - 608 = 608, which puts the astronaut at 560.
    EXPECT_EQ(player->GetPosition().x, 608.0f - 16.0f - 32.0f);
    // The wall cells at columns 0 and 19 of row 148 both count the timer down.
    int clinging = 1;
    // The count starts at 1 for the frame of contact. The bound of 400 just ends the loop if the
    // cling never does, and the check below then fails.
    while (clinging < 400) {
        stage->Update();
        if (!player->IsClinging()) break;
        ++clinging;
    }
    // Two cells each taking one count a frame use up about 300 counts in 150 frames. A map with
    // another number of solid cells in the astronaut's band would change this figure.
    EXPECT_EQ(clinging, 150);
    EXPECT_EQ(player->GetVelocity().x, -7.0f) << "it runs off away from the wall";
    EXPECT_TRUE(player->IsJumping()) << "a spent cling uses up the first jump";
}

TEST_F(PlayerTest, JumpsOffAWallAtOnceWithItsSecondJumpLeft) {
    Enter(Floor());
    ASSERT_GE(RunUntil([&] { return player->IsClinging(); }), 0);
    // Three frames are far short of the 150 a cling lasts here, so the jump and not the timer ends
    // it.
    Run(3);
    Space(true);
    stage->Update();
    Space(false);
    EXPECT_FALSE(player->IsClinging());
    // Contact has already turned the astronaut to the left, so the jump carries it away from the
    // wall.
    EXPECT_EQ(player->GetVelocity().x, -7.0f);
    EXPECT_EQ(player->GetVelocity().y, 11.5f);
    EXPECT_TRUE(player->IsJumping());
    // Leaving by a jump uses the first jump and keeps the second, even though the second was
    // marked used when it landed.
    EXPECT_FALSE(player->HasDoubleJumped());
}

TEST_F(PlayerTest, JumpsTwiceOnTwoPressesAndIgnoresTheThirdAndAHeldKey) {
    Enter(Floor());
    ASSERT_GE(RunUntil([&] { return Landed(); }), 0);
    struct Press {
        const char* name;
        bool expectJump;
    };
    const Press presses[] = {{"first press", true}, {"second press", true}, {"third press", false}};
    for (const Press& press : presses) {
        Space(true);
        // Taken before the update, because an ignored press must change the speed by gravity
        // alone.
        const float before = player->GetVelocity().y;
        stage->Update();
        if (press.expectJump) {
            // A jump sets the speed and does not add to it. After the first press, five held
            // frames and the release frame take 6 * 0.167 off, leaving 10.498, and the second
            // press brings it back to 11.5. Gravity takes nothing off in the frame of the jump
            // itself.
            EXPECT_EQ(player->GetVelocity().y, 11.5f) << press.name;
        } else {
            EXPECT_FLOAT_EQ(player->GetVelocity().y, before - 0.167f) << press.name;
        }
        // Held: nothing more happens until the key comes up.
        for (int i = 0; i < 5; ++i) {
            const float held = player->GetVelocity().y;
            stage->Update();
            EXPECT_FLOAT_EQ(player->GetVelocity().y, held - 0.167f) << press.name << " held";
        }
        Space(false);
        // The release gets an update of its own, so that the next press is seen as a new one and
        // not as the same hold.
        stage->Update();
    }
    EXPECT_TRUE(player->IsJumping());
    EXPECT_TRUE(player->HasDoubleJumped());
}

TEST_F(PlayerTest, TakesContactDamageOnlyWhileTheStageHitTimerIsZero) {
    struct Case {
        char floor;
        float damage;
        float bounce;
    };
    // From above both kinds cost 2 and differ in the bounce. The spike block costs 5 from the side
    // or from below, as later tests show.
    const Case cases[] = {{'D', 2.0f, 5.0f}, {'E', 2.0f, 5.75f}};
    for (const Case& c : cases) {
        Enter(Floor(c.floor));
        // The astronaut starts by falling, so the first upward speed is the bounce.
        const int frame = RunUntil([&] { return player->GetVelocity().y > 0.0f; }, 100);
        ASSERT_GE(frame, 0) << c.floor;
        EXPECT_EQ(player->GetVelocity().y, c.bounce) << c.floor;
        // RunUntil counts from 0, so frame + 1 updates have each drained 0.005, the frame of the
        // hit included.
        EXPECT_NEAR(player->GetOxygen(), 200.0f - c.damage - 0.005f * (frame + 1), 1e-3) << c.floor;
        EXPECT_TRUE(stage->m_hit) << c.floor;
        EXPECT_EQ(stage->m_hitKind, c.floor);
        // The stage's timer has not been counted down yet in the frame that sets it, unlike the
        // player's own below.
        EXPECT_EQ(stage->m_hitTimer, 60) << c.floor << ": one measured second";
        EXPECT_EQ(player->GetHurtTimer(), 59) << c.floor << ": 60, then this frame's count";

        // A second touch within the second costs nothing.
        Run(5);
        // Two pixels above standing height and falling at 3, it meets the floor again on the next
        // update. The bounce is repeated, but the running hit timer holds back the damage and the
        // hit flag.
        player->SetPosition(player->GetPosition().x, kStandingY + 2.0f);
        player->m_velocity.y = -3.0f;
        const float after = player->GetOxygen();
        stage->Update();
        EXPECT_EQ(player->GetVelocity().y, c.bounce) << c.floor;
        EXPECT_FLOAT_EQ(player->GetOxygen(), after - 0.005f) << c.floor;
        EXPECT_FALSE(stage->m_hit) << c.floor;
    }
}

TEST_F(PlayerTest, IsKnockedAwayFromTheSideOfAHarmfulBlock) {
    struct Case {
        char wall;
        float damage;
        float vx;
    };
    // A 'D' side hit leaves its cling timer at -1, so the run speed replaces the knock-back.
    const Case cases[] = {{'D', 2.0f, -7.0f}, {'E', 5.0f, -5.0f}};
    for (const Case& c : cases) {
        MapText map = Floor();
        // Row 148 is the one the astronaut runs through, so it meets the block's side before it
        // gets to the wall at column 19.
        map.Cell(148, 15, c.wall);
        Enter(map);
        player->m_clingTimer = 0;  // Reset keeps it, and the 'D' case leaves it at -1
        const int frame = RunUntil([&] { return stage->m_hit; }, 200);
        ASSERT_GE(frame, 0) << c.wall;
        EXPECT_EQ(player->GetDirection(), PlayerDirection::Left) << c.wall;
        EXPECT_EQ(player->GetVelocity().x, c.vx) << c.wall;
        // The floor in row 149 comes after this block in grid order. As a damaging contact ends
        // the tests for the frame, no landing clears the -10 before it is read.
        EXPECT_EQ(player->GetVelocity().y, -10.0f) << c.wall;
        EXPECT_FALSE(player->IsClinging()) << c.wall;
        EXPECT_NEAR(player->GetOxygen(), 200.0f - c.damage - 0.005f * (frame + 1), 1e-3) << c.wall;
    }
}

TEST_F(PlayerTest, TestsNoFurtherCellAfterADamagingContact) {
    // Column 9 ('D') comes before column 10 ('W') in grid order: the plain landing
    // on the white block would stop the bounce, but it is not tested in that frame.
    MapText map = Floor();
    map.Cell(149, 9, 'D');
    Enter(map);
    // Column 9 spans -64 to 0 and column 10 spans 0 to 64, so at x = -4 the astronaut is over
    // both. Ten pixels up and falling at 12, it reaches them in one update.
    player->SetPosition(-4.0f, kStandingY + 10.0f);
    player->m_velocity = DirectX::SimpleMath::Vector2(0.0f, -12.0f);
    stage->Update();
    EXPECT_TRUE(stage->m_hit);
    EXPECT_EQ(player->GetVelocity().y, 5.0f);
}

TEST_F(PlayerTest, RestartsOneFrameAfterItsOxygenReachesExactlyZero) {
    Enter(Floor());
    ASSERT_GE(RunUntil([&] { return Landed(); }), 0);
    // Exactly one frame's drain is left. The first update ends at 0, the second still counts 0 as
    // alive and drains below it, and the third finds it negative and restarts.
    player->SetOxygen(0.005f);
    stage->Update();
    EXPECT_EQ(player->GetOxygen(), 0.0f);
    EXPECT_NE(player->GetPosition().x, 0.0f);
    stage->Update();
    EXPECT_TRUE(player->IsAlive()) << "exactly 0 is still alive";
    EXPECT_LT(player->GetOxygen(), 0.0f);
    // A running time that is not zero, so that the zeros below show the restart cleared it.
    stage->m_stopwatch.SetTime(1, 2, 3);
    stage->Update();
    EXPECT_TRUE(player->IsAlive());
    // The restart frame already drains once from the full 200, though it does not move the
    // astronaut from its start.
    EXPECT_FLOAT_EQ(player->GetOxygen(), 199.995f);
    EXPECT_EQ(player->GetPosition().x, 0.0f);
    EXPECT_EQ(player->GetPosition().y, 0.0f);
    // The jets of the earlier run are gone; these are the three flames made in this one frame.
    EXPECT_EQ(player->GetJetCount(), 3) << "Reset leaves both jump flags set, so the flame shows";
    EXPECT_EQ(stage->m_stopwatch.GetMinutes(), 0);
    EXPECT_EQ(stage->m_stopwatch.GetSeconds(), 0);
}

TEST_F(PlayerTest, WarpsAtThePortalForOneHundredTwentyFramesThenAsksForTheClearScreen) {
    // The portal is the last solid cell under the falling astronaut, so nothing
    // after it in grid order moves it again: it lands 20 pixels below the centre.
    MapText map = Floor();
    // Columns 10 to 14 are portals, a strip wide enough to catch the astronaut while it falls and
    // runs on at 7 a frame. The test does not fix which of them it touches.
    map.Row(149, "WWWWWWWWWWPPPPPWWWWW");
    Enter(map);
    const int touch = RunUntil([&] { return player->m_goalWarp; }, 200);
    ASSERT_GE(touch, 0);
    const float portalX = player->GetPosition().x;
    const float portalY = 9428.0f - 64.0f * 149;
    // Centres lie at 64 * column - 608, so adding 608 must give a multiple of 64. It shows that
    // the touch moved the astronaut to the middle of the portal.
    EXPECT_EQ(static_cast<int>(portalX + 608.0f) % 64, 0) << portalX << " is a portal's centre";
    EXPECT_EQ(player->GetPosition().y, portalY - 20.0f);
    const float oxygen = player->GetOxygen();
    // The touching frame leaves the counter at 0. Updates 1 to 119 hold the astronaut in state 4,
    // and the 120th clears the counter and the warp flag and moves the game to state 9.
    for (int frame = 1; frame < 120; ++frame) {
        stage->Update();
        ASSERT_EQ(game->m_state, 4) << "frame " << frame;
        ASSERT_EQ(player->GetPosition().x, portalX);
        ASSERT_EQ(player->GetPosition().y, portalY - 20.0f);
        ASSERT_EQ(player->GetWarpCounter(), frame);
    }
    EXPECT_EQ(player->GetOxygen(), oxygen) << "no drain during the warp";
    stage->Update();
    EXPECT_EQ(game->m_state, 9);
    EXPECT_FALSE(player->m_goalWarp);
    EXPECT_EQ(player->GetWarpCounter(), 0);
}

TEST_F(PlayerTest, TouchesThePortalFromTheSideAndHoldsStill) {
    // From the side the velocity is kept for that frame's move, and a floor cell
    // later in grid order lands it again: it holds where that frame left it.
    MapText map = Floor();
    map.Cell(148, 14, 'P');
    Enter(map);
    ASSERT_GE(RunUntil([&] { return player->m_goalWarp; }, 200), 0);
    // The portal sets x to its centre, 288, and the kept run speed then adds one move of 7, giving
    // 295.
    EXPECT_EQ(player->GetPosition().x, 64.0f * 14 - 608.0f + 7.0f);
    EXPECT_EQ(player->GetPosition().y, kStandingY);
    const DirectX::SimpleMath::Vector2 held = player->GetPosition();
    // One update short of the 120, so the state must still be 4 here and change on the next.
    Run(119);
    EXPECT_EQ(player->GetPosition(), held);
    EXPECT_EQ(game->m_state, 4);
    stage->Update();
    EXPECT_EQ(game->m_state, 9);
}

TEST_F(PlayerTest, RidesAMovingPlatformAndLeavesItAtRunSpeedWithAJump) {
    struct Case {
        char platform;
        bool horizontal;
    };
    const Case cases[] = {{'M', true}, {'U', false}};
    for (const Case& c : cases) {
        Enter(Floor(c.platform));
        const int frame = RunUntil([&] { return player->IsOnPlatform(); }, 200);
        ASSERT_GE(frame, 0) << c.platform;
        // The ride has to last beyond the frame of landing, since it is renewed by contact while
        // the platform moves.
        Run(3);
        ASSERT_TRUE(player->IsOnPlatform()) << c.platform;
        if (c.horizontal) {
            // The sign depends on which way the platform is going at that moment, so just the size
            // is checked.
            EXPECT_EQ(std::abs(player->GetVelocity().x), 2.0f) << "it moves with the platform, not on its own";
        } else {
            EXPECT_EQ(player->GetVelocity().x, 0.0f) << "a lift stops the run";
        }
        EXPECT_FALSE(player->IsJumping()) << c.platform;
        EXPECT_FALSE(player->HasDoubleJumped()) << "riding gives both jumps back";
        Space(true);
        stage->Update();
        Space(false);
        EXPECT_FALSE(player->IsOnPlatform()) << c.platform;
        // The platform's own speed is dropped on leaving: the jump brings back the full run speed,
        // whether it was 2 or 0 while riding.
        EXPECT_EQ(player->GetVelocity().x, 7.0f) << c.platform;
        EXPECT_EQ(player->GetVelocity().y, 11.5f) << c.platform;
        // Riding gave back both jumps and this one used the first, so one more is left in the air.
        EXPECT_FALSE(player->HasDoubleJumped()) << c.platform;
    }
}

TEST_F(PlayerTest, HangsStillSpinningAndShrinkingWhileABlackHoleHoldsIt) {
    Enter(Floor());
    ASSERT_GE(RunUntil([&] { return Landed(); }), 0);
    const DirectX::SimpleMath::Vector2 at = player->GetPosition();
    for (int frame = 1; frame <= 2; ++frame) {
        // It has to be set again before each update because the collision pass clears it;
        // otherwise the second frame would be an ordinary one.
        player->m_insideBlackHole = true;  // a black hole sets it every frame it holds the astronaut
        stage->Update();
        EXPECT_EQ(player->GetPosition(), at) << "frame " << frame;
        EXPECT_EQ(player->GetVelocity(), DirectX::SimpleMath::Vector2(0.0f, 0.0f));
        EXPECT_FLOAT_EQ(player->m_rotation, 3.0f * frame);
        EXPECT_FALSE(player->m_insideBlackHole) << "cleared at the end of every collision";
    }
    // The shrink multiplies, so two frames leave 0.9801 of the size.
    EXPECT_FLOAT_EQ(player->m_scale.y, 0.99f * 0.99f);
    EXPECT_FLOAT_EQ(player->m_scale.x, 0.99f * 0.99f);
}

TEST_F(PlayerTest, SetDirectionRunsAtFullSpeedThatWay) {
    struct Case {
        int direction;
        float vx;
        float facing;
    };
    const Case cases[] = {{PlayerDirection::Right, 7.0f, 1.0f}, {PlayerDirection::Left, -7.0f, -1.0f}};
    for (const Case& c : cases) {
        // Both parts start at values that neither case expects, which shows that the call replaces
        // the run speed and also clears the vertical speed.
        player->m_velocity = DirectX::SimpleMath::Vector2(1.0f, 3.0f);
        player->SetDirection(c.direction);
        EXPECT_EQ(player->GetVelocity().x, c.vx) << c.direction;
        EXPECT_EQ(player->GetVelocity().y, 0.0f) << c.direction;
        EXPECT_EQ(player->m_scale.x, c.facing) << c.direction;
    }
}

TEST_F(PlayerTest, EndsItsJetPuffsAtOnceBeforeTheFrameRateIsMeasured) {
    Enter(Floor());
    // A puff's life in frames is its seconds times the measured rate, so a rate of 0 gives it
    // none.
    Application::GetInstance().m_fps = 0;
    stage->Update();
    EXPECT_EQ(player->GetJetCount(), 0) << "a puff of 0 seconds ends on its first update";
    Application::GetInstance().m_fps = 60;
    stage->Update();
    EXPECT_EQ(player->GetJetCount(), 3);
    // A flame of 0.4 s at 60 frames per second is updated 25 times, the last ending it.
    Run(23);
    EXPECT_EQ(player->GetJetCount(), 3 * 24);
}

// Jets spawned this frame (their first update has just run), and the smoke puffs alive.
int NewFlames(const Player& p) {
    int n = 0;
    for (int i = 0; i < p.GetJetCount(); ++i) {
        const JetParticle* jet = p.GetJet(i);
        // The growth factor tells the kinds apart, 1.07 for a flame and 1.04 for smoke. An age of
        // 1 means that the flame has had just its first update.
        n += jet->m_scaleGrowth.x == 1.07f && jet->m_age == 1.0f ? 1 : 0;
    }
    return n;
}
int SmokePuffs(const Player& p) {
    int n = 0;
    for (int i = 0; i < p.GetJetCount(); ++i) n += p.GetJet(i)->m_scaleGrowth.x == 1.04f ? 1 : 0;
    return n;
}

TEST_F(PlayerTest, AHitTurnsTheFlamesIntoOneSmokePuffAtOnceAndOneEveryTenFrames) {
    Enter(Floor());
    stage->Update();
    ASSERT_EQ(NewFlames(*player), 3) << "in the air it flames";
    // Setting the timer directly gives the hurt state without a block, a bounce or lost oxygen.
    player->SetHurtTimer(60);
    struct Expect {
        int frame;  // frames since the hit, the hit's own frame being 1
        int smoke;  // puffs alive: one is made every 10 frames and lives 30 (half a measured second)
        int newFlames;
    };
    // Puffs are made in frames 1, 11, 21, 31, 41 and 51, and each is alive for 30 frames. In frame
    // 31 the first has ended as the fourth appears, leaving three. In frame 61 those of 41 and 51
    // remain, no new one is made, and three flames return.
    const Expect expected[] = {{1, 1, 0},  {2, 1, 0},  {10, 1, 0}, {11, 2, 0}, {20, 2, 0},
                               {21, 3, 0}, {31, 3, 0}, {60, 3, 0}, {61, 2, 3}};
    int frame = 0;
    for (const Expect& e : expected) {
        while (frame < e.frame) {
            player->Update();
            ++frame;
        }
        EXPECT_EQ(SmokePuffs(*player), e.smoke) << "frame " << e.frame;
        EXPECT_EQ(NewFlames(*player), e.newFlames) << "frame " << e.frame << ": flames again once the 60 are over";
    }
}

TEST_F(PlayerTest, AFlameTakesItsFirstDrawForItsSpeedAndItsSecondForItsHeight) {
    Enter(Floor());
    player->Update();  // let the start's jets go by; the next update makes three new flames
    const int before = player->GetJetCount();
    // Seed 20211 draws 503 and then 24689 (over 32767).
    const float r1 = 0.015350810f;
    const float r2 = 0.75347148f;
    // Seeded right before the update, so that the first two draws go to the first of the three new
    // flames.
    std::srand(20211);
    player->Update();
    ASSERT_EQ(player->GetJetCount(), before + 3);
    // New jets are added at the end, so the old count is the index of the first new one.
    const JetParticle* flame = player->GetJet(before);
    const float f = player->m_scale.x;
    const float x = player->GetPosition().x;
    const float y = player->GetPosition().y;
    // The horizontal scale carries the facing in its sign, so the flame leaves towards the
    // astronaut's back whichever way it runs.
    EXPECT_FLOAT_EQ(flame->m_vx, -3.0f * r1 * f);
    EXPECT_FLOAT_EQ(flame->m_vy, -5.0f);
    // Its first update has moved it once by its velocity.
    EXPECT_FLOAT_EQ(flame->m_x - flame->m_vx, x - 15.0f * f);
    EXPECT_FLOAT_EQ(flame->m_y - flame->m_vy, y + 2.0f * r2 - 15.0f);
}

TEST_F(PlayerTest, AHeadOnADamageOrSpikeBlockCostsTwoOrFiveAndThrowsItDown) {
    struct Case {
        char ceiling;
        float damage;
    };
    const Case cases[] = {{'D', 2.0f}, {'E', 5.0f}};
    for (const Case& c : cases) {
        MapText map;
        map.Cell(140, 9, c.ceiling);
        Enter(map);
        const MapCell& cell = stage->m_cells[140 * 20 + 9];
        const float bottom = cell.GetPosition().y - 32.0f;
        // Just below the block, rising.
        player->SetPosition(cell.GetPosition().x, bottom - 33.0f);
        player->m_velocity = DirectX::SimpleMath::Vector2(0.0f, 5.0f);
        stage->m_hit = false;
        // Damage needs this timer at zero, and the case before has left it at 60.
        stage->m_hitTimer = 0;
        player->Update();
        EXPECT_EQ(player->GetVelocity().y, -10.0f) << c.ceiling;
        // The head is first set against the underside, at 404, and the new speed of -10 then moves
        // it in the same update, to 394.
        EXPECT_FLOAT_EQ(player->GetPosition().y, bottom - 32.0f - 10.0f) << c.ceiling;
        EXPECT_FLOAT_EQ(player->GetOxygen(), 200.0f - c.damage - 0.005f) << c.ceiling;
        EXPECT_TRUE(stage->m_hit) << c.ceiling;
        EXPECT_EQ(stage->m_hitKind, c.ceiling);
        EXPECT_EQ(stage->m_hitTimer, 60) << c.ceiling;
    }
}

}  // namespace
