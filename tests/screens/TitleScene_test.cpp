/*
 * Drives the title scene with a faked cursor and mouse button, then checks the state a click asks
 * for, the plates, camera and scenery cells, and the sprites drawn. The logic tests set the input,
 * call Update and read the scene's fields and the game's state. The drawing test records one Draw
 * and compares it with a table of expected rows. Each test builds a new TitleScene, but Game is a
 * singleton, so what one test leaves in it is still there in the next unless it is set again.
 * Enter comes before the first Update throughout.
 */
#include "game/screens/TitleScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/Game.h"
#include "platform/TestSeam.h"
#include "platform/Win32.h"
#include "tests/framework/DrawTable.h"
#include "tests/framework/GraphicsFixture.h"

namespace {

// The cursor in screen-centred pixels, y up, as the title reads it.
void PointAt(int x, int y)
{
    // Client pixels start at the top left of a 1280 x 720 window with y down, so (181, -161)
    // becomes client (821, 521).
    testseam::SetCursorClient(x + 640, 360 - y);
}

class Title : public ::testing::Test {
protected:
    void SetUp() override
    {
        testseam::ResetInput();
        game = &Game::GetInstance();
        title = std::make_unique<TitleScene>();
        title->SetGame(game);
        title->Enter();
        // Set by hand, as the singleton may still hold the state an earlier test's click asked
        // for. A click is detected by m_state moving away from Title.
        game->m_state = SceneState::Title;
        game->m_prevState = SceneState::TitleEnter;
    }
    void TearDown() override { testseam::ResetInput(); }

    // One title frame with the cursor at (x, y) and the left button as given.
    void Frame(int x, int y, bool down)
    {
        // The input has to be in place before Update, which reads it as it stands at that moment.
        PointAt(x, y);
        testseam::SetKeyDown(VK_LBUTTON, down);
        title->Update(0, 0);
    }

    // Not owned: this points at the singleton, while the scene below is rebuilt for each test.
    Game* game = nullptr;
    std::unique_ptr<TitleScene> title;
};

TEST_F(Title, ClickBoxesIncludeBothEnds)
{
    struct Case {
        const char* name;
        int x, y;
        int expected;
    };
    const int none = SceneState::Title;
    // The boxes pinned here are x 181 to 559, y -269 to -161 for Start and x -249 to 127, y -265
    // to -162 for Menu. The misses around Start lie one pixel past each of its four edges.
    const Case cases[] = {
        {"Start, corner (181, -161)", 181, -161, SceneState::StageSelectEnter},
        {"Start, far corner (559, -269)", 559, -269, SceneState::StageSelectEnter},
        {"left of Start", 180, -161, none},
        {"above Start", 181, -160, none},
        {"right of Start", 560, -200, none},
        {"below Start", 300, -270, none},
        {"Menu, corner (127, -162)", 127, -162, SceneState::MenuEnter},
        {"Menu, far corner (-249, -265)", -249, -265, SceneState::MenuEnter},
        {"above Menu", 127, -161, none},
        {"left of Menu", -250, -200, none},
        {"below Menu", 0, -266, none},
        {"between the buttons", 150, -200, none},
        {"the middle of the screen", 0, 0, none},
    };
    for (const Case& c : cases) {
        // An accepted click leaves the buttons switched off, so without a new Enter the cases
        // after the first hit would all report no change.
        title->Enter();
        game->m_state = SceneState::Title;
        Frame(c.x, c.y, true);
        EXPECT_EQ(game->m_state, c.expected) << c.name;
        testseam::SetKeyDown(VK_LBUTTON, false);
    }
}

TEST_F(Title, OneClickAsksForOneChangeAndSwitchesTheButtonsOff)
{
    Frame(300, -200, true);
    EXPECT_EQ(game->m_state, SceneState::StageSelectEnter);
    EXPECT_EQ(title->m_buttonsEnabled, 0);

    // Holding on, and sliding onto Menu, asks for nothing more.
    game->m_state = SceneState::Title;
    // The state was put back to Title by hand just above, so a second request from the held button
    // would show.
    Frame(300, -200, true);
    Frame(0, -200, true);
    Frame(0, -200, false);
    // A fresh press on Menu is ignored as well, which shows that the cleared flag blocks it and
    // not merely the button being held.
    Frame(0, -200, true);
    EXPECT_EQ(game->m_state, SceneState::Title);

    // The next visit switches them on again.
    title->Enter();
    EXPECT_EQ(title->m_buttonsEnabled, 1);
    Frame(0, -200, true);
    EXPECT_EQ(game->m_state, SceneState::MenuEnter);
}

// Both key changes happen between two frames. Update sees the button up, so the press has no
// effect and the buttons stay enabled.
TEST_F(Title, APressLetGoBeforeTheFrameIsNoClick)
{
    PointAt(300, -200);
    testseam::SetKeyDown(VK_LBUTTON, true);
    testseam::SetKeyDown(VK_LBUTTON, false);
    title->Update(0, 0);
    EXPECT_EQ(game->m_state, SceneState::Title);
    EXPECT_EQ(title->m_buttonsEnabled, 1);
}

TEST_F(Title, PlatesGrowExactlyWhileTheCursorIsInTheirBox)
{
    struct Case {
        const char* name;
        int x, y;
        bool down;
        float startScale, menuScale;
    };
    const Case cases[] = {
        {"on Start, button up", 559, -161, false, 1.25f, 1.0f},
        {"on Menu, button up", -249, -162, false, 1.0f, 1.25f},
        {"just off Start", 560, -161, false, 1.0f, 1.0f},
        {"nowhere", 0, 300, false, 1.0f, 1.0f},
    };
    // The scene is not re-entered between cases, so moving from Start to Menu also checks that the
    // Start plate shrinks back to 1.
    for (const Case& c : cases) {
        Frame(c.x, c.y, c.down);
        // Element [0][0] is the x scale and row 3 holds the translation. 1.25 and 1.0 are exact in
        // a float, so plain equality works.
        EXPECT_EQ(title->m_startPlateWorld.m[0][0], c.startScale) << c.name;
        EXPECT_EQ(title->m_menuPlateWorld.m[0][0], c.menuScale) << c.name;
        // The plate stays where it is; only its size changes. The icon never grows.
        EXPECT_EQ(title->m_startPlateWorld.m[3][0], 370.0f) << c.name;
        EXPECT_EQ(title->m_startPlateWorld.m[3][1], -220.0f) << c.name;
        EXPECT_EQ(title->m_startIconWorld.m[0][0], 1.0f) << c.name;
        EXPECT_EQ(title->m_startIconWorld.m[3][0], 270.0f) << c.name;
        EXPECT_EQ(title->m_startIconWorld.m[3][1], -214.0f) << c.name;
    }
}

TEST_F(Title, TheSceneryCameraSettlesAtTheBottomOfTheMapInTheFirstFrame)
{
    EXPECT_EQ(title->m_camera, DirectX::SimpleMath::Vector2(0.0f, 0.0f));
    Frame(0, 0, false);
    EXPECT_EQ(title->m_camera, DirectX::SimpleMath::Vector2(0.0f, 220.0f));
    // Further frames must not let the camera creep past its resting place.
    for (int f = 0; f < 30; ++f) Frame(0, 0, false);
    EXPECT_EQ(title->m_camera, DirectX::SimpleMath::Vector2(0.0f, 220.0f));
    // The bottom row sits 328 pixels below the screen centre.
    EXPECT_EQ(title->m_cells[2980].GetPosition().y - title->m_camera.y, -328.0f);
}

TEST_F(Title, EveryVisitRereadsTheSceneryMap)
{
    namespace fs = std::filesystem;
    // The map is opened by a relative path, so the test moves the working directory to a scratch
    // folder. The process id in its name keeps parallel runs apart.
    const fs::path previous = fs::current_path();
    const fs::path folder = fs::temp_directory_path() / ("zq_title_" + std::to_string(::getpid()));
    fs::create_directories(folder / "Assets/Data/Map");
    fs::current_path(folder);
    // Writes 150 lines of 20 cells. The stream closes when the lambda returns, so the file is
    // complete before Enter reads it.
    auto writeMap = [](char bottomLeft) {
        std::ofstream out("Assets/Data/Map/new Stage_Easy.txt");
        for (int row = 0; row < 150; ++row) {
            std::string line(20, '_');
            if (row == 149) line[1] = bottomLeft;
            out << line << '\n';
        }
    };
    writeMap('W');
    title->Enter();
    // Cells are stored row by row, 20 to a row: row 149, column 1 is index 2981.
    EXPECT_EQ(title->m_cells[149 * 20 + 1].GetType(), 'W');
    writeMap('#');
    title->Enter();
    EXPECT_EQ(title->m_cells[149 * 20 + 1].GetType(), '#');
    // The working directory must leave the folder before it is deleted. The checks above are
    // EXPECTs, so a mismatch does not skip this.
    fs::current_path(previous);
    fs::remove_all(folder);
}

// The whole title screen as it reaches the sprite shader, in its second frame, over
// a scenery map of three blocks: one on the bottom row, one on the highest row in view
// and one just above it.
class TitleDrawing : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so the failure has
        // to be checked here before going on.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(table.Create());
        testseam::ResetInput();
        namespace fs = std::filesystem;
        previous = fs::current_path();
        folder = fs::temp_directory_path() / ("zq_title_draw_" + std::to_string(::getpid()));
        fs::create_directories(folder / "Assets/Data/Map");
        fs::current_path(folder);
        std::ofstream out("Assets/Data/Map/new Stage_Easy.txt");
        for (int row = 0; row < 150; ++row) {
            std::string line(20, '_');
            if (row == 149) line[0] = '!';
            if (row == 138) line[19] = '#';
            // Row 138 is centred at y 376, so its lower 16 pixels show below the screen top at
            // 360. Row 137 is centred at 440 with its lower edge at 408, out of view, and so has
            // no row in the expected table.
            if (row == 137) line[19] = '#';
            out << line << '\n';
        }
    }
    void TearDown() override
    {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
        testseam::ResetInput();
        // Released in reverse order of creation, while the base fixture's graphics still exist.
        table.Release();
        GraphicsTest::TearDown();
    }
    drawtable::PictureTable table;
    std::filesystem::path previous;
    std::filesystem::path folder;
};

TEST_F(TitleDrawing, DrawsTheWholeScreenInOrder)
{
    using drawtable::Blend;
    using drawtable::Color;
    const drawtable::PictureTable& t = table;
    Game& game = Game::GetInstance();
    auto title = std::make_unique<TitleScene>();
    // These slot numbers are the ones the expected rows use to name a picture.
    title->SetTextures(t[0], t[3], t[4], t[37], t[38], t[59], t[64], t[65], t[76], t[77], t[78], t[79]);
    title->SetGame(&game);
    title->Enter();
    PointAt(370, -220);  // over Start, the button up: its plate grows
    srand(7);
    title->Update(0, 0);
    title->Update(0, 0);
    // Recording starts after both updates, so the records hold just what this Draw sends.
    testseam::RecordDraws(true);
    title->Draw();
    const auto draws = spritedraws::Draws(testseam::TakeDrawRecords());

    // A row below gives a name, a number of draws, a picture slot, the source rectangle, the
    // centre and size on screen, the colour and the blend. An inner pair such as {-640, 640} is a
    // range, used where values are random. The grown plate is 400 x 360 times 1.25, hence 500 x
    // 450.
    const Blend A = Blend::Alpha;
    const Blend G = Blend::Add;
    const Color white(1, 1, 1, 1);
    const Color yellow(1, 1, 0, 1);
    const Color icon(1, 1, 0, 0.8f);
    // The camera rests at (0, 220): a cell of row r and column c lands at
    // (64 c - 608, 64 (150 - r) - 172 - 220), and rows 138 to 149 are in view.
    const std::vector<drawtable::Row> rows = {
        {"background", 1, 3, {0, 0, 1280, 720}, {0, 0, 1280, 720}, white, A},
        // Each star reborn twinkling in the first frame and living at least ten.
        {"star", 100, 37, {0, 0, 32, 32}, {{-640, 640}, {180, 360}, 4.8f, 4.8f},
         {{0.5f, 1}, {0.5f, 1}, 1, {0.25f, 0.75f}}, G},
        {"block at row 138, column 19", 1, 25, {0, 0, 480, 480}, {608, 376, 64, 64}, white, A},
        {"block at row 149, column 0", 1, 23, {0, 0, 480, 480}, {-608, -328, 64, 64}, white, A},
        {"Start plate, grown", 1, 59, {0, 0, 400, 360}, {370, -220, 500, 450}, white, A},
        {"Start icon", 1, 64, {0, 0, 255, 255}, {270, -214, 153, 153}, icon, A},
        {"Start caption", 1, 77, {0, 0, 600, 150}, {410, -220, 200, 50}, yellow, A},
        {"Menu plate", 1, 59, {0, 0, 400, 360}, {-60, -220, 400, 360}, Color(0, 1, 1, 1), A},
        {"Menu icon", 1, 65, {0, 0, 255, 255}, {-160, -214, 102, 102}, icon, A},
        {"Menu caption", 1, 76, {0, 0, 600, 150}, {-20, -220, 200, 50}, yellow, A},
        {"game title", 1, 78, {0, 0, 650, 300}, {0, 100, 325, 150}, yellow, A},
        {"footer", 1, 79, {0, 0, 1200, 150}, {0, 0, 300, 30}, white, A},
        // Reborn at the cursor in the second frame and moved once since.
        {"trail", 200, 38, {0, 0, 32, 32}, {{369, 371}, {-221, -219}, {-0.33f, 15.7f}, {-0.33f, 15.7f}},
         {{0, 1}, {0, 1}, {0, 1}, 0.5f}, G},
    };
    drawtable::ExpectDraws(draws, rows, table);
}

}  // namespace
