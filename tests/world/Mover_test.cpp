/*
 * Steps single movers by hand, without a stage, and checks their path, their turns and the link to
 * the cell they belong to. The Init call chooses the axis, and only the update for that axis moves
 * the mover, counts its steps and sets the turned flag. UpdateMatrix then passes the new place to
 * the linked cell centre and builds the world matrix relative to the camera, so the cell lags
 * behind until it is called.
 */
#include "game/world/Mover.h"

#include <gtest/gtest.h>

namespace {

constexpr float kX0 = -224.0f;
constexpr float kY0 = 1000.0f;

TEST(Mover, HorizontalMoverShuttlesInLegsOf121StepsAndFlagsEachTurn) {
    Mover mover;
    mover.SetType('M');
    mover.InitHorizontal(kX0, kY0);
    EXPECT_EQ(mover.GetVelocityX(), 2.0f);
    // Two legs of 121 steps at 2 pixels: step 120 stands at +240 with no turn yet, step 121
    // reaches +242 and reverses, and step 242 is back at the start.
    for (int frame = 1; frame <= 242; ++frame) {
        mover.UpdateHorizontal();
        const bool endOfLeg = frame == 121 || frame == 242;
        // The flag is up only for the update that turns and must be down again after the next one.
        EXPECT_EQ(mover.HasTurned(), endOfLeg) << "frame " << frame;
        if (frame == 120) {
            EXPECT_EQ(mover.m_x, kX0 + 240.0f);
        }
        if (frame == 121) {
            EXPECT_EQ(mover.m_x, kX0 + 242.0f);
            EXPECT_EQ(mover.m_state, Mover::kLeft);
            EXPECT_EQ(mover.GetVelocityX(), -2.0f);
        }
    }
    EXPECT_EQ(mover.m_x, kX0);
    EXPECT_EQ(mover.m_y, kY0);
    EXPECT_EQ(mover.m_state, Mover::kRight);
    EXPECT_EQ(mover.GetVelocityX(), 2.0f);
    EXPECT_EQ(mover.GetVelocityY(), 0.0f);
}

TEST(Mover, VerticalMoverSetsOffUpwardAndComesBack) {
    Mover mover;
    mover.SetType('U');
    mover.InitVertical(kX0, kY0);
    EXPECT_EQ(mover.GetVelocityY(), 2.0f);
    for (int i = 0; i < 121; ++i) mover.UpdateVertical();
    EXPECT_EQ(mover.m_y, kY0 + 242.0f);
    EXPECT_EQ(mover.GetVelocityY(), -2.0f);
    EXPECT_TRUE(mover.HasTurned());
    for (int i = 0; i < 121; ++i) mover.UpdateVertical();
    EXPECT_EQ(mover.m_y, kY0);
    EXPECT_EQ(mover.m_x, kX0);
}

TEST(Mover, AStepAlongTheOtherAxisLeavesAMoverEntirelyAlone) {
    struct Case {
        const char* name;
        bool vertical;
    };
    const Case cases[] = {{"horizontal mover, vertical step", false}, {"vertical mover, horizontal step", true}};
    for (const Case& c : cases) {
        Mover mover;
        if (c.vertical) {
            mover.InitVertical(kX0, kY0);
        } else {
            mover.InitHorizontal(kX0, kY0);
        }
        // One step short of a turn and with the flag raised, so a step that was not ignored would
        // show in the count, the position or the flag.
        mover.m_stepCount = 120;
        mover.m_turned = true;
        if (c.vertical) {
            mover.UpdateHorizontal();
            EXPECT_EQ(mover.GetVelocityX(), 0.0f) << c.name;
        } else {
            mover.UpdateVertical();
            EXPECT_EQ(mover.GetVelocityY(), 0.0f) << c.name;
        }
        EXPECT_EQ(mover.m_x, kX0) << c.name;
        EXPECT_EQ(mover.m_y, kY0) << c.name;
        EXPECT_EQ(mover.m_stepCount, 120) << c.name;
        EXPECT_TRUE(mover.HasTurned()) << c.name << ": the turned flag is not touched either";
    }
}

TEST(Mover, CellCentreFollowsOnlyInTheMatrixUpdateRelativeToTheCamera) {
    Mover mover;
    DirectX::SimpleMath::Vector2 cellCentre(kX0, kY0);
    // Only the matrix is relative to the camera: the cell centre keeps y = 1000, while the matrix
    // gets 1000 - 900 = 100.
    const DirectX::SimpleMath::Vector2 camera(0.0f, 900.0f);
    mover.SetCamera(&camera);
    mover.SetPositionLink(&cellCentre);
    mover.SetType('E');
    mover.InitHorizontal(kX0, kY0);

    mover.UpdateHorizontal();
    EXPECT_EQ(cellCentre.x, kX0) << "the astronaut collides with last frame's place";
    mover.UpdateMatrix();
    EXPECT_EQ(cellCentre.x, kX0 + 2.0f);
    EXPECT_EQ(cellCentre.y, kY0);
    EXPECT_EQ(mover.m_world.m[3][0], kX0 + 2.0f);
    EXPECT_EQ(mover.m_world.m[3][1], kY0 - 900.0f);
    EXPECT_EQ(mover.m_world.m[0][0], 1.0f);
}

TEST(Mover, InactiveMoverStandsStillAndNullPointersAreIgnored) {
    Mover mover;
    DirectX::SimpleMath::Vector2 cellCentre;
    mover.SetPositionLink(&cellCentre);
    // A null link must not replace the one already set, or the last check would find the cell
    // centre still at 0.
    mover.SetPositionLink(nullptr);
    mover.SetStage(nullptr);
    mover.InitHorizontal(kX0, kY0);
    mover.m_active = false;
    mover.UpdateHorizontal();
    EXPECT_EQ(mover.m_x, kX0);
    EXPECT_EQ(mover.m_stepCount, 0);
    // Inactivity stops the steps, not the passing on of the place: the linked centre still
    // receives the mover's x.
    mover.UpdateMatrix();
    EXPECT_EQ(cellCentre.x, kX0) << "the first link is kept";
}

}  // namespace
