// Whole screens as they reach the sprite shader: one table a screen, in drawing order.
// The game's own texture table holds white stand-ins, so the rows also see its hand-over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/ZqShaderManager.h"
#include "game/Application.h"
#include "game/Game.h"
#include "game/screens/MenuPanelState.h"
#include "platform/TestSeam.h"
#include "platform/Win32.h"
#include "tests/framework/DrawTable.h"
#include "tests/game/GameHarness.h"

namespace {

using drawtable::Row;
constexpr int kBox = drawtable::PictureTable::kWhite;
constexpr spritedraws::Blend kAlpha = spritedraws::Blend::Alpha;
constexpr spritedraws::Blend kAdd = spritedraws::Blend::Add;

class WholeScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::StartFramework(false);
        testseam::ResetInput();
        // No pictures on disk: the start-up only hands the slots over, and the stand-ins fill them.
        game.Init();
        ASSERT_TRUE(pictures.Fill(game.m_textures));
        Application::GetInstance().m_fps = 60;
        std::srand(20270101);
    }
    void TearDown() override
    {
        testseam::RecordDraws(false);
        testseam::ResetInput();
    }
    // The screen of the current state, drawn once as the main loop draws it.
    std::vector<spritedraws::Sprite> DrawScreen()
    {
        testseam::RecordDraws(true);
        ZqSpriteShader& sprite = ZqShaderManager::GetInstance().m_spriteShader;
        sprite.Begin(false, true);
        game.Draw();
        sprite.End();
        return spritedraws::Draws(testseam::TakeDrawRecords());
    }
    // A stage on a map of a few squares near the start, three frames in: the astronaut
    // still falling from its start, with its companion, a burst and a bubble out.
    void PlayAStage()
    {
        StageScene& stage = game.m_stageScene;
        stage.m_map.fill('_');
        const auto cell = [&](int row, int column, char type) { stage.m_map[row * 20 + column] = type; };
        cell(145, 17, 'D');
        cell(146, 3, '*');
        cell(147, 15, 'J');
        cell(148, 15, 'W');
        cell(149, 9, 'W');
        cell(149, 10, 'W');
        game.m_state = SceneState::Stage;
        stage.Enter();
        stage.m_companion.m_frameCounter = 0;  // its animation runs on from an earlier stage
        stage.m_damageEffect.SetActive(true);
        stage.m_bubbleCounter = 9;  // bubble 1 goes out in the first frame
        stage.Update();
        // As a crystal would call it: the first sparkle leaves from 70 behind the astronaut.
        stage.m_companion.Activate();
        stage.Update();
        stage.Update();
        stage.m_player.SetOxygen(150.0f);
    }

    harness::ScratchFolder folder;
    Game& game = Game::GetInstance();
    drawtable::PictureTable pictures;
};

// The stage of PlayAStage as it draws.
// After three frames: the camera at its lowest (y 220); the astronaut, 7 a frame to the
// right and 1 down from (0, 0), at about (21, -221) on the screen; every star reborn
// twinkling in the top quarter; every goal particle reborn at the goal.
std::vector<Row> StageRows()
{
    return {
        {"background", 1, 3, {0, 0, 1280, 720}, {0, 0, 1280, 720}, {1, 1, 1, 1}, kAlpha},
        {"star", 100, 37, {0, 0, 32, 32}, {{-640, 640}, {180, 360}, 4.8f, 4.8f},
         {{0.5f, 1}, {0.5f, 1}, 1, {0.25f, 0.75f}}, kAdd},
        // Cells by rows from the top, each at its centre less the camera.
        {"damage block", 1, 4, {0, 0, 540, 540}, {480, -72, 68, 64}, {1, 0, 0, 1}, kAlpha},
        {"spike '*'", 1, 19, {180, 0, 290, 480}, {-418, -136, 64, 64}, {1, 1, 1, 1}, kAlpha},
        {"gem", 1, 10, {0, 0, 480, 480}, {352, -210, 64, 64}, {1, 1, 1, 1}, kAlpha},
        {"gem sparkle", 10, 11, {0, 0, 32, 32}, {{342, 367}, {-210, -185}, {-180, 180}, {-180, 180}},
         {1, 1, 1, {0.7f, 1}}, kAdd},
        {"block under the gem", 1, 4, {0, 0, 540, 540}, {352, -264, 68, 64}, {1, 1, 1, 1}, kAlpha},
        {"floor block left", 1, 4, {0, 0, 540, 540}, {-32, -328, 68, 64}, {1, 1, 1, 1}, kAlpha},
        {"floor block right", 1, 4, {0, 0, 540, 540}, {32, -328, 68, 64}, {1, 1, 1, 1}, kAlpha},
        // Three flames a frame, faded once by this draw, grown by 1.07 a frame from 12.8.
        {"jet flame", 9, 35, {0, 0, 32, 32}, {{-17, 6}, {-251, -238}, {13.6f, 15.7f}, {13.6f, 15.7f}},
         {0.12f, 0.1f, 0.8f, 0.87f}, kAlpha},
        {"astronaut", 1, 0, {0, 0, 480, 480}, {{14, 21}, {-222, -220}, 70, 70}, {1, 1, 1, 1}, kAlpha},
        {"progress bar", 1, 45, {0, 0, 100, 500}, {-600, -50, 50, 500}, {1, 0, 0, 1}, kAlpha},
        {"goal particle", 200, 38, {0, 0, 32, 32}, {{-603, -597}, {197, 203}, {-0.33f, 15.7f}, {-0.33f, 15.7f}},
         {{0, 1}, {0, 1}, {0, 1}, 0.5f}, kAdd},
        {"goal", 1, 5, {0, 0, 540, 540}, {-600, 200, 54, 54}, {1, 1, 1, 1}, kAlpha},
        {"progress marker", 1, 0, {0, 0, 480, 480}, {-600, {-290.1f, -290}, 30, 30}, {1, 1, 1, 1}, kAlpha},
        // 70 behind the astronaut, frame 2 of its sheet, one launch out of its gauge of 100.
        {"companion", 1, 2, {64, 0, 32, 32}, {{-70, -49}, {-225, -218}, 64, 64}, {1, 1, 1, 0.99f}, kAlpha},
        {"homing sparkle", 1, kBox, {0, 0, 0, 0}, {{-50, -40}, {-225, -218}, {9, 10}, {9, 10}},
         {{0, 1}, {0, 1}, {0, 1}, {0, 1}}, kAdd},
        {"damage circle", 1, 39, {0, 0, 500, 500}, {{14, 21}, {-222, -220}, 4.5f, 4.5f}, {1, 0, 0, 0.9f}, kAdd},
        {"damage light", 1, 40, {0, 0, 500, 500}, {{14, 21}, {-222, -220}, 3, 3}, {1, 0, 0, 0.9f}, kAdd},
        {"damage radial", 1, 41, {0, 0, 500, 500}, {{14, 21}, {-222, -220}, 9, 9}, {1, 0, 0, 0.9f}, kAdd},
        // Oxygen 150 of 200: the fill 300 wide from -620.
        {"oxygen fill", 1, 43, {0, 0, 1000, 200}, {-470, 320, 300, 40}, {1, 1, 1, 1}, kAlpha},
        {"oxygen frame", 1, 44, {0, 0, 1016, 216}, {-420, 320, 407, 44}, {1, 1, 1, 1}, kAlpha},
        {"oxygen bubble", 1, 42, {0, 0, 400, 400}, {{-200, -197}, 303, {15.5f, 46.6f}, {15.5f, 46.6f}},
         {1, 1, 1, 0.3f}, kAlpha},
        {"heal sprite", 1, 36, {0, 0, 250, 250}, {{-18, 52}, {-249, -245}, 16, 16}, {1, 1, 1, 1}, kAdd},
        {"Space key hint", 1, 47, {0, 0, 1300, 150}, {-450, 250, 236, 27}, {1, 1, 0, 0.9f}, kAlpha},
        {"M key hint", 1, 46, {0, 0, 895, 149}, {-450, 200, 162, 27}, {1, 1, 0, 0.9f}, kAlpha},
        {"item clock", 1, 71, {0, 0, 255, 255}, {370, 310, 127, 127}, {0, 1, 0, 0.7f}, kAlpha},
        // 00:00, the pen 30 a glyph from 400.
        {"minutes 0", 1, 48, {0, 0, 110, 150}, {430, 310, 30, 60}, {1, 1, 1, 0.9f}, kAlpha},
        {"minutes 0", 1, 48, {0, 0, 110, 150}, {460, 310, 30, 60}, {1, 1, 1, 0.9f}, kAlpha},
        {"colon", 1, 58, {0, 0, 150, 150}, {490, 310, 30, 30}, {1, 1, 1, 0.9f}, kAlpha},
        {"seconds 0", 1, 48, {0, 0, 110, 150}, {520, 310, 30, 60}, {1, 1, 1, 0.9f}, kAlpha},
        {"seconds 0", 1, 48, {0, 0, 110, 150}, {550, 310, 30, 60}, {1, 1, 1, 0.9f}, kAlpha},
    };
}

TEST_F(WholeScreen, AStageWithEveryPartOfItsDisplay)
{
    PlayAStage();
    drawtable::ExpectDraws(DrawScreen(), StageRows(), pictures);
}


// Client pixels of a screen-centred point (y up).
void CursorAt(float x, float y) { testseam::SetCursorClient(static_cast<int>(x) + 640, 360 - static_cast<int>(y)); }

TEST_F(WholeScreen, TheMenuOverAStageWithTheGameScreenQuestionOpen)
{
    PlayAStage();
    game.ChangeScene(SceneState::Menu);
    MenuScene& menu = game.m_menuScene;
    menu.Enter();
    // A click on the game-screen button, then the cursor rests over Yes with the button up.
    CursorAt(-330, 280);
    testseam::SetKeyDown(VK_LBUTTON, true);
    menu.Update(0, 0);
    testseam::SetKeyDown(VK_LBUTTON, false);
    CursorAt(100, -120);
    menu.Update(0, 0);
    menu.Update(0, 0);
    ASSERT_EQ(menu.m_gameScreenState, MenuPanelState::GameScreenAsking);

    std::vector<Row> rows = StageRows();
    const std::vector<Row> menuRows = {
        // Extents of 1280 x 720: twice the screen, over all of it.
        {"dimming box", 1, kBox, {0, 0, 0, 0}, {0, 0, 2560, 1440}, {0, 0, 0, 0.5f}, kAlpha},
        // The panels' plates and captions top to bottom, the open question after its own.
        {"game-screen plate", 1, 59, {0, 0, 400, 360}, {-330, 280, 400, 360}, {1, 1, 1, 1}, kAlpha},
        {"game-screen caption", 1, 80, {0, 0, 450, 150}, {-300, 280, 200, 50}, {1, 1, 0, 1}, kAlpha},
        {"question frame", 1, kBox, {0, 0, 0, 0}, {260, 0, 660, 640}, {0, 0, 1, 1}, kAlpha},
        {"game-screen question", 1, 88, {0, 0, 895, 81}, {260, 180, 600, 70}, {1, 1, 1, 1}, kAlpha},
        {"Yes plate, grown", 1, 61, {0, 0, 250, 260}, {110, -120, 275, 286}, {0, 1, 1, 1}, kAlpha},
        {"Yes label", 1, 85, {0, 0, 300, 150}, {130, -120, 100, 50}, {1, 1, 0, 1}, kAlpha},
        {"No plate", 1, 61, {0, 0, 250, 260}, {400, -120, 250, 260}, {0, 1, 1, 1}, kAlpha},
        {"No label", 1, 86, {0, 0, 450, 150}, {430, -120, 100, 50}, {1, 1, 0, 1}, kAlpha},
        {"reset plate", 1, 59, {0, 0, 400, 360}, {-330, 150, 400, 360}, {0.5f, 1, 0.5f, 1}, kAlpha},
        {"reset caption", 1, 114, {0, 0, 600, 150}, {-300, 150, 200, 50}, {1, 1, 0, 1}, kAlpha},
        {"sound plate", 1, 59, {0, 0, 400, 360}, {-330, 10, 400, 360}, {1, 0.3f, 0.4f, 1}, kAlpha},
        {"sound caption", 1, 115, {0, 0, 600, 150}, {-300, 10, 200, 50}, {1, 1, 0, 1}, kAlpha},
        {"trophy plate", 1, 59, {0, 0, 400, 360}, {-330, -130, 400, 360}, {1, 0.5f, 1, 1}, kAlpha},
        {"trophy caption", 1, 83, {0, 0, 750, 150}, {-300, -130, 200, 50}, {1, 1, 0, 1}, kAlpha},
        {"title-screen plate", 1, 59, {0, 0, 400, 360}, {-330, -270, 400, 360}, {0, 1, 1, 1}, kAlpha},
        {"title-screen caption", 1, 84, {0, 0, 600, 149}, {-300, -270, 200, 50}, {1, 1, 0, 1}, kAlpha},
        // Then every icon, over all the plates.
        {"game-screen icon", 1, 64, {0, 0, 255, 255}, {-450, 285, 127.5f, 127.5f}, {1, 1, 0, 1}, kAlpha},
        {"Yes icon", 1, 69, {0, 0, 256, 256}, {40, -115, 51.2f, 51.2f}, {0, 1, 1, 1}, kAlpha},
        {"No icon", 1, 70, {0, 0, 256, 256}, {330, -115, 51.2f, 51.2f}, {0, 1, 1, 1}, kAlpha},
        {"reset icon", 1, 66, {0, 0, 255, 255}, {-450, 155, 127.5f, 127.5f}, {1, 1, 0, 1}, kAlpha},
        {"sound icon", 1, 73, {0, 0, 255, 255}, {-455, 15, 127.5f, 127.5f}, {1, 1, 0, 1}, kAlpha},
        {"green medal", 1, 67, {0, 0, 256, 256}, {-455, -115, 76.8f, 76.8f}, {0, 1, 0, 1}, kAlpha},
        {"red medal", 1, 67, {0, 0, 256, 256}, {-440, -140, 76.8f, 76.8f}, {1, 0, 0, 1}, kAlpha},
        {"blue medal", 1, 67, {0, 0, 256, 256}, {-470, -140, 76.8f, 76.8f}, {0, 0, 1, 1}, kAlpha},
        {"title-screen icon", 1, 68, {0, 0, 255, 255}, {-460, -265, 102, 102}, {1, 1, 0, 1}, kAlpha},
        // The trail, reborn at the cursor in the second frame and moved once since.
        {"trail particle", 200, 38, {0, 0, 32, 32}, {{97, 103}, {-123, -117}, {-0.33f, 15.7f}, {-0.33f, 15.7f}},
         {{0, 1}, {0, 1}, {0, 1}, 0.5f}, kAdd},
    };
    rows.insert(rows.end(), menuRows.begin(), menuRows.end());
    drawtable::ExpectDraws(DrawScreen(), rows, pictures);
}


TEST_F(WholeScreen, TheStageClearScreenForAnSAndForAB)
{
    struct Case {
        const char* name;
        int minutes, seconds;  // with full oxygen: 150 s less these, the score
        Row letter;
        int digits[4];
    };
    const Case cases[] = {
        // 121 left: over 105, an 'S' in its cycle's first colour, added on.
        {"S", 0, 29, {"rank letter S", 1, 103, {0, 0, 125, 150}, {80, 25, 50, 40}, {0, 1, 0, 1}, kAdd}, {0, 0, 2, 9}},
        // 77 left: over 75, not over 97.5.
        {"B", 1, 13, {"rank letter B", 1, 105, {0, 0, 125, 150}, {80, 25, 50, 40}, {0.1f, 0.1f, 0.9f, 0.9f}, kAlpha},
         {0, 1, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayAStage();
        game.m_stageScene.m_player.SetOxygen(200.0f);
        game.m_stageScene.m_stopwatch.SetTime(c.minutes, c.seconds, 0);
        game.m_stageClearScene.m_sCycle.Reset();  // its timer runs on from an earlier visit
        CursorAt(0, 0);
        game.m_state = SceneState::StageClearEnter;
        game.Update();  // the enter frame, with one update of the screen
        game.Update();
        ASSERT_EQ(game.m_state, SceneState::StageClear);

        std::vector<Row> rows = {
            {"background", 1, 3, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {1, 1, 1, 1}, kAlpha},
            {"star", 300, 37, {0, 0, 32, 32}, {{-640, 640}, {180, 360}, 4.8f, 4.8f},
             {{0.5f, 1}, {0.5f, 1}, 1, {0.25f, 0.75f}}, kAdd},
            {"small board", 1, 109, {0, 0, 721, 289}, {20, 150, 600, 150}, {1, 1, 1, 1}, kAlpha},
            {"stage-clear caption", 1, 99, {0, 0, 895, 128}, {20, 150, 447, 64}, {1, 1, 1, 1}, kAlpha},
            {"button plate", 1, 59, {0, 0, 400, 360}, {0, -180, 300, 300}, {0, 1, 1, 1}, kAlpha},
            {"Next caption", 1, 100, {0, 0, 300, 150}, {0, -175, 130, 60}, {0, 1, 1, 1}, kAlpha},
            {"large board", 1, 110, {0, 0, 864, 553}, {20, -20, 500, 180}, {1, 1, 1, 1}, kAlpha},
            {"clear-time caption", 1, 101, {0, 0, 750, 150}, {-70, -50, 150, 50}, {1, 1, 0, 1}, kAlpha},
            {"rank caption", 1, 102, {0, 0, 450, 150}, {-70, 25, 150, 40}, {1, 1, 0, 1}, kAlpha},
            {"rank colon", 1, 58, {0, 0, 150, 150}, {30, 25, 50, 50}, {0.3f, 0.3f, 0.3f, 1}, kAlpha},
            {"time colon", 1, 58, {0, 0, 150, 150}, {30, -50, 50, 50}, {0.3f, 0.3f, 0.3f, 1}, kAlpha},
            // The trail, reborn at the cursor in the second frame and moved once since.
            {"trail particle", 200, 38, {0, 0, 32, 32}, {{-1.5f, 1.5f}, {-1.5f, 1.5f}, {-0.33f, 15.7f}, {-0.33f, 15.7f}},
             {{0, 1}, {0, 1}, {0, 1}, 0.5f}, kAdd},
            c.letter,
        };
        // The clear time from a pen at (40, -110), 30 a glyph: every glyph centred at y -50.
        const float x[5] = {70, 100, 130, 160, 190};
        const int glyphs[5] = {c.digits[0], c.digits[1], -1, c.digits[2], c.digits[3]};
        for (int i = 0; i < 5; ++i) {
            if (glyphs[i] < 0) {
                rows.push_back({"time colon", 1, 58, {0, 0, 150, 150}, {x[i], -50, 30, 30}, {1, 1, 1, 1}, kAlpha});
            } else {
                rows.push_back(
                    {"time digit", 1, 48 + glyphs[i], {0, 0, 110, 150}, {x[i], -50, 30, 60}, {1, 1, 1, 1}, kAlpha});
            }
        }
        drawtable::ExpectDraws(DrawScreen(), rows, pictures);
    }
}

TEST_F(WholeScreen, TheEndCreditsPartWayThrough)
{
    game.m_state = SceneState::EndCreditsEnter;
    game.Update();  // the enter frame scrolls the first pixel
    for (int frame = 0; frame < 100; ++frame) game.Update();
    testseam::SetKeyDown(VK_LBUTTON, true);
    for (int frame = 0; frame < 20; ++frame) game.Update();  // 4 a frame while held
    ASSERT_EQ(game.m_state, SceneState::EndCredits);
    // 101 + 80 pixels up from where each phrase started.
    const std::vector<Row> rows = {
        {"back", 1, 95, {0, 0, 1280, 720}, {0, 0, 1280, 720}, {1, 1, 1, 1}, kAlpha},
        {"Congratulation", 1, 94, {0, 0, 1280, 720}, {140, 181, 1280, 720}, {1, 1, 1, 1}, kAlpha},
        {"EndRoll1", 1, 96, {0, 0, 1280, 720}, {0, -539, 1280, 720}, {1, 1, 1, 1}, kAlpha},
        {"EndRoll2", 1, 97, {0, 0, 1280, 720}, {0, -1259, 1280, 720}, {1, 1, 1, 1}, kAlpha},
        {"EndRoll3", 1, 98, {0, 0, 1280, 720}, {0, -1979, 1280, 720}, {1, 1, 1, 1}, kAlpha},
    };
    drawtable::ExpectDraws(DrawScreen(), rows, pictures);
}

}  // namespace
