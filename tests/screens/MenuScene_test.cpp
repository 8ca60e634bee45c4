// The menu's click state machine, driven with the scripted mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/ZqTexture.h"
#include "game/Application.h"
#include "game/Game.h"
#include "game/screens/MenuPanelState.h"
#include "platform/TestSeam.h"
#include "tests/framework/DrawTable.h"
#include "tests/framework/GraphicsFixture.h"
#include "tests/framework/SpriteDraws.h"

namespace {

// Client pixels of a screen-centred point (y up).
void MoveTo(float x, float y) {
    // The fixed offsets stand for a 1280 by 720 client area with its origin at the top left:
    // (-330, 280) becomes pixel (310, 80). The casts drop any fraction, so a test that needs a
    // tenth of a pixel has to call the panels' hit functions directly.
    testseam::SetCursorClient(static_cast<int>(x) + 640, 360 - static_cast<int>(y));
}

// Drives the menu that lives inside the Game singleton, so whatever a test writes there lasts into
// the next test unless SetUp writes it again. SetUp restores the input, the volume and the frame
// rate; a test that depends on a save record or a score path sets it up itself.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        testseam::ResetInput();
        game.m_menuScene.SetGame(&game);
        // Slot 0 is the one the reset and trophy tests fill and read back, so the menu has to
        // point at the same slot.
        game.m_menuScene.SetSaveSlot(&game.m_saveSlots[0]);
        game.m_volume = 100;
        // Cooldowns are counted in frames of the measured rate. At 60 a half-second cooldown is 30
        // frames and a one-second cooldown is 60, which the loops below rely on.
        Application::GetInstance().m_fps = 60;
    }
    void TearDown() override { testseam::ResetInput(); }

    // Opens the menu from the given screen, as Game does.
    void OpenFrom(int state) {
        // Written before ChangeScene so that the scene being left is the one the menu remembers;
        // the first test reads it back from m_prevState.
        game.m_state = state;
        game.ChangeScene(SceneState::Menu);
        game.m_menuScene.Enter();
    }
    // One frame with the button held (or not) at a point.
    void Frame(float x, float y, bool down = true) {
        // Cursor and button are both set before Update, so a single step sees them together.
        // Successive calls with the default `down` mean a button that is held, not a series of
        // separate clicks.
        MoveTo(x, y);
        testseam::SetKeyDown(VK_LBUTTON, down);
        menu().Update(0, 0);
    }
    MenuScene& menu() { return game.m_menuScene; }

    Game& game = Game::GetInstance();
};

// Points well inside the hit boxes, not their edges. The five menu buttons share one column, so x
// = -330 serves for each of them.
constexpr float kGameScreenButtonX = -330.0f, kGameScreenButtonY = 280.0f;
constexpr float kResetButtonY = 150.0f, kSoundButtonY = 10.0f, kTrophyButtonY = -130.0f, kTitleButtonY = -270.0f;
// The same two points serve every dialog: Yes and No on the questions, Plus and Minus on the sound
// panel.
constexpr float kYesX = 100.0f, kNoX = 400.0f, kDialogY = -120.0f;

}  // namespace

// Opening from the title needs no answer: the first frame puts the button into its asking state,
// and the next frame with the button down leaves the menu wherever the cursor is.
TEST_F(MenuTest, FromTheTitleTheGameScreenButtonGoesToStageSelectAtTheNextStep) {
    OpenFrom(SceneState::Title);
    Frame(kGameScreenButtonX, kGameScreenButtonY);
    EXPECT_EQ(menu().m_gameScreenState, MenuPanelState::GameScreenAsking);
    EXPECT_EQ(game.m_state, SceneState::Menu);
    Frame(500.0f, -300.0f);  // anywhere
    EXPECT_EQ(game.m_state, SceneState::StageSelectEnter);
    // The menu itself does not become the previous scene; the title it was opened from is still
    // recorded after leaving.
    EXPECT_EQ(game.m_prevState, SceneState::Title);
}

// An answer takes two steps. Clicking Yes only stores the choice, and a later frame with the
// button down, at any point, carries it out. A frame with the button up in between changes
// nothing.
TEST_F(MenuTest, FromTheStageYesResumesTheStageAndHoldingKeepsTheQuestionOpen) {
    OpenFrom(SceneState::Stage);
    Frame(kGameScreenButtonX, kGameScreenButtonY);
    Frame(kGameScreenButtonX, kGameScreenButtonY);  // held on the button: still asking
    EXPECT_EQ(menu().m_gameScreenState, MenuPanelState::GameScreenAsking);
    Frame(kYesX, kDialogY);
    EXPECT_EQ(menu().m_gameScreenState, MenuPanelState::GameScreenYes);
    EXPECT_EQ(game.m_state, SceneState::Menu);
    Frame(kYesX, kDialogY, false);  // released: the choice waits for the next click
    EXPECT_EQ(game.m_state, SceneState::Menu);
    Frame(0.0f, 0.0f);
    EXPECT_EQ(game.m_state, SceneState::Stage);  // back in, not entered again
}

// Clicking another button switches panels in one frame, even with the mouse button still held from
// the previous click. No then closes in two steps, like Yes: the choice is stored first, and the
// next frame with the button down returns the panel to idle without leaving the menu.
TEST_F(MenuTest, NoClosesTheQuestionAndOpeningAPanelClosesTheOthers) {
    OpenFrom(SceneState::Stage);
    Frame(-330.0f, kSoundButtonY);
    EXPECT_EQ(menu().m_soundState, MenuPanelState::SoundOpen);
    Frame(-330.0f, kTitleButtonY);
    EXPECT_EQ(menu().m_titleScreenState, MenuPanelState::TitleScreenAsking);
    EXPECT_EQ(menu().m_soundState, MenuPanelState::SoundIdle);
    Frame(kNoX, kDialogY);
    EXPECT_EQ(menu().m_titleScreenState, MenuPanelState::TitleScreenNo);
    Frame(0.0f, 0.0f);
    EXPECT_EQ(menu().m_titleScreenState, MenuPanelState::TitleScreenIdle);
    EXPECT_EQ(game.m_state, SceneState::Menu);
}

TEST_F(MenuTest, VolumeStepsByTenWithinItsBoundsEveryHalfMeasuredSecond) {
    OpenFrom(SceneState::Title);
    Frame(-330.0f, kSoundButtonY);
    Frame(kYesX, kDialogY);  // Plus at 100 stays 100
    EXPECT_EQ(game.m_volume, 100);
    // The cooldown starts even though the volume was already at its limit and did not change. Half
    // of 60 frames gives 30, and the loop below counts from here.
    EXPECT_EQ(menu().m_cooldown, 30);
    // Minus held: blocked for 29 frames, acting on the 30th.
    int steps = 0;
    // Sixty frames cover exactly two cooldowns: 100 becomes 90 on frame 30, which starts a new
    // wait, and 90 becomes 80 on frame 60.
    for (int frame = 1; frame <= 60; ++frame) {
        const int before = game.m_volume;
        Frame(kNoX, kDialogY);
        if (game.m_volume != before) {
            ++steps;
            EXPECT_TRUE(frame == 30 || frame == 60) << "frame " << frame;
        }
    }
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(game.m_volume, 80);
    game.m_volume = 0;
    // Thirty frames are needed to get past the cooldown left by the last step. With fewer, the
    // volume would stay at 0 only because the clicks were blocked, and the lower bound would go
    // untested.
    for (int frame = 0; frame < 30; ++frame) Frame(kNoX, kDialogY);
    EXPECT_EQ(game.m_volume, 0);  // Minus at 0 stays 0
}

TEST_F(MenuTest, AfterNoOnTheResetQuestionClicksAreIgnoredForOneMeasuredSecond) {
    OpenFrom(SceneState::Title);
    Frame(-330.0f, kResetButtonY);
    EXPECT_EQ(menu().m_resetState, MenuPanelState::ResetAsking);
    // The first frame picks No, the second carries it out, closes the question and starts the
    // one-second wait.
    Frame(kNoX, kDialogY);
    Frame(kNoX, kDialogY);
    EXPECT_EQ(menu().m_resetState, MenuPanelState::ResetIdle);
    // Frames 1 to 59 fall inside the wait of 60 and must leave the panel idle; the click after the
    // loop is the 60th and opens the question again.
    for (int frame = 1; frame < 60; ++frame) {
        Frame(-330.0f, kResetButtonY);
        // ASSERT ends the test at the first wrong frame, so one early reopening does not produce a
        // failure for every frame that follows.
        ASSERT_EQ(menu().m_resetState, MenuPanelState::ResetIdle) << "frame " << frame;
    }
    Frame(-330.0f, kResetButtonY);
    EXPECT_EQ(menu().m_resetState, MenuPanelState::ResetAsking);
}

TEST_F(MenuTest, WhileTheRateIsUnmeasuredCooldownsBlockNothing) {
    // Set after SetUp, which put 60 here. With a rate of 0 a cooldown works out at 0 frames, so
    // clicks on neighbouring frames both count.
    Application::GetInstance().m_fps = 0;
    OpenFrom(SceneState::Title);
    Frame(-330.0f, kSoundButtonY);
    // Starting at 50 leaves room below the limit of 100 for both steps: 50, 60, 70.
    game.m_volume = 50;
    Frame(kYesX, kDialogY);
    Frame(kYesX, kDialogY);
    EXPECT_EQ(game.m_volume, 70);
}

TEST_F(MenuTest, YesOnResetRewritesTheScoreFileWithTheDefaults) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "menu_reset_test";
    std::filesystem::create_directories(dir);
    // Static, so the characters behind c_str() outlive the test body, as the save slot they are
    // handed to does. The string must not be reassigned after SetPaths, since that could move its
    // buffer.
    static std::string scorePath;
    scorePath = (dir / "Score1.dat").string();
    // Removes a file left by an earlier run, so the bytes read at the end can only come from this
    // reset.
    std::filesystem::remove(scorePath);
    game.m_saveSlots[0].SetPaths(scorePath.c_str(), scorePath.c_str());
    game.m_saveSlots[0].SetOwner(&game);
    // Values that differ from the defaults, so that the reset has something visible to overwrite.
    game.m_rankRecord.ranks = "SABCDEX";
    game.m_rankRecord.itemCount = 7;

    OpenFrom(SceneState::Title);
    Frame(-330.0f, kResetButtonY);
    // As with the other questions, the first frame chooses Yes and the second performs the reset
    // and returns the panel to idle.
    Frame(kYesX, kDialogY);
    Frame(kYesX, kDialogY);
    EXPECT_EQ(menu().m_resetState, MenuPanelState::ResetIdle);
    EXPECT_EQ(game.m_rankRecord.ranks, "XXXXXXX");

    std::ifstream in(scorePath, std::ios::binary);
    // Stream buffer iterators read every byte, including zeros and whitespace. The extra
    // parentheses around the first argument keep the line from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length must be given because the text starts with a zero byte; without it the string
    // would end up empty. The 16 bytes are one zero, seven 'X' and eight zeros.
    EXPECT_EQ(bytes, std::string("\0XXXXXXX\0\0\0\0\0\0\0\0", 16));
    EXPECT_EQ(game.m_saveSlots[0].record.itemCount, 0);
    std::filesystem::remove_all(dir);
}

TEST_F(MenuTest, TrophiesAreJudgedFromTheFirstSaveSlotsCopy) {
    OpenFrom(SceneState::Title);
    // A reference into the slot, so the edits further down reach the panel without the list being
    // reopened. Two of the trophies are judged on request and follow those edits at once;
    // m_masterZelrin is a stored result and does not.
    ScoreRecord& record = game.m_saveSlots[0].record;
    record = ScoreRecord{};
    record.allCleared = 1;
    record.ranks = {'S', 'S', 'S', 'S', 'S', 'S', 'A'};
    // One short of the twenty that the collector trophy asks for, so the step to 20 below tests
    // the exact threshold.
    record.itemCount = 19;
    Frame(-330.0f, kTrophyButtonY);
    EXPECT_EQ(menu().m_trophyState, MenuPanelState::TrophyOpen);
    EXPECT_TRUE(menu().m_trophyPanel.EscapeEarned());
    EXPECT_FALSE(menu().m_trophyPanel.m_masterZelrin);
    EXPECT_FALSE(menu().m_trophyPanel.CollectorEarned());
    record.itemCount = 20;
    EXPECT_TRUE(menu().m_trophyPanel.CollectorEarned());
    // The count is compared with its sign: -20 does not pass as twenty.
    record.itemCount = -20;
    EXPECT_FALSE(menu().m_trophyPanel.CollectorEarned());

    // All seven 'S' only counts once the list is opened again: its own button
    // does nothing while the list is open.
    record.ranks[6] = 'S';
    Frame(-330.0f, kTrophyButtonY);
    EXPECT_FALSE(menu().m_trophyPanel.m_masterZelrin);
    // Opening the sound panel closes the trophy list, which is what lets the next click on the
    // trophy button open it afresh and judge the seven ranks again.
    Frame(-330.0f, kSoundButtonY);
    EXPECT_EQ(menu().m_trophyState, MenuPanelState::TrophyClosed);
    Frame(-330.0f, kTrophyButtonY);
    EXPECT_TRUE(menu().m_trophyPanel.m_masterZelrin);
}

// Checks the hit functions directly, without the click state machine. Each panel answers with its
// own state numbers: a miss gives 0, 4, 9 or 19, and a hit on that panel's button gives one more.
TEST(MenuPanels, ButtonAndDialogBoxesAreStrict) {
    struct Case {
        const char* name;
        float x, y;
        int gameScreen, reset, sound, title;
    };
    // Each point is put to all four panels, so a row also shows that a button does not react to a
    // point belonging to another. Points lying exactly on an edge count as misses.
    const Case cases[] = {
        {"inside the game-screen button", -330, 280, 1, 4, 9, 19},
        {"on the game-screen button's lower edge", -330, 231, 0, 4, 9, 19},
        {"on the button column's left edge", -521, 280, 0, 4, 9, 19},
        {"inside the reset button", -143, 209, 0, 5, 9, 19},
        {"on the reset button's upper edge", -330, 210, 0, 4, 9, 19},
        {"inside the sound button", -330, -37, 0, 4, 10, 19},
        {"inside the title button", -330, -211, 0, 4, 9, 20},
        {"between buttons", -330, 80, 0, 4, 9, 19},
    };
    MenuScene& menu = Game::GetInstance().m_menuScene;
    for (const Case& c : cases) {
        EXPECT_EQ(menu.m_gameScreenPanel.HitButton(c.x, c.y), c.gameScreen) << c.name;
        EXPECT_EQ(menu.m_resetPanel.HitButton(c.x, c.y), c.reset) << c.name;
        EXPECT_EQ(menu.m_soundPanel.HitButton(c.x, c.y), c.sound) << c.name;
        EXPECT_EQ(menu.m_titleScreenPanel.HitButton(c.x, c.y), c.title) << c.name;
    }
    // The first box ends just past x = 228 and just above y = -76; one pixel further right the
    // answer is 1, the same number a hit on the button gives, so the question stays open.
    EXPECT_EQ(menu.m_gameScreenPanel.HitDialog(228, -76), 2);
    EXPECT_EQ(menu.m_gameScreenPanel.HitDialog(229, -100), 1);
    EXPECT_EQ(menu.m_resetPanel.HitDialog(280, -154), 8);
    EXPECT_EQ(menu.m_soundPanel.HitDialog(518, -100), 11);
    EXPECT_EQ(menu.m_titleScreenPanel.HitDialog(0, -75), 20);
}

TEST(MenuPanels, TheTrophyButtonsBoxIsStrictOnEverySide) {
    struct Case {
        const char* name;
        float x, y;
        int state;
    };
    // The box runs from -521 to -142 and from -178 to -69, all four edges excluded. It is not
    // centred on the button at (-330, -130): it reaches 48 down but 61 up. The last four rows
    // would fail if the cursor were rounded first, as -520.9 would become -521, which lies on the
    // edge.
    const Case cases[] = {
        {"inside", -330, -130, 15},
        {"on the lower edge", -330, -178, 14},
        {"just above the lower edge", -330, -177, 15},
        {"on the upper edge", -330, -69, 14},
        {"just below the upper edge", -330, -70, 15},
        {"on the left edge", -521, -130, 14},
        {"on the right edge", -142, -130, 14},
        {"just inside the right edge", -143, -130, 15},
        {"just inside the left edge", -520, -130, 15},
        // The box is strict on the cursor as a float, not on a rounded one.
        {"a tenth inside the left edge", -520.9f, -130, 15},
        {"a tenth inside the right edge", -142.1f, -130, 15},
        {"a tenth inside the lower edge", -330, -177.9f, 15},
        {"a tenth inside the upper edge", -330, -69.1f, 15},
    };
    // A bare panel is enough here, as the hit test needs no textures, game or layout.
    MenuTrophyPanel panel;
    for (const Case& c : cases) EXPECT_EQ(panel.HitButton(c.x, c.y), c.state) << c.name;
}

TEST_F(MenuTest, APlateGrowsUnderTheCursorAlsoWhileAnotherPanelIsOpen) {
    OpenFrom(SceneState::Title);
    Frame(-330.0f, kSoundButtonY);
    // Releases the button, so the hovering below cannot be taken for clicks that would switch
    // panels.
    Frame(-330.0f, kSoundButtonY, false);
    ASSERT_EQ(menu().m_soundState, MenuPanelState::SoundOpen);
    struct Case {
        const char* name;
        float y;
        const Widget* plate;
        const Widget* caption;
    };
    MenuScene& m = menu();
    // Holds pointers to the scene's own widgets, so each check reads the matrix left by the latest
    // Update.
    const Case cases[] = {
        {"game screen", kGameScreenButtonY, &m.m_gameScreenPanel.m_widgets.plate, &m.m_gameScreenPanel.m_widgets.caption},
        {"reset", kResetButtonY, &m.m_resetPanel.m_widgets.plate, &m.m_resetPanel.m_widgets.caption},
        {"trophy", kTrophyButtonY, &m.m_trophyPanel.m_plate, &m.m_trophyPanel.m_captionWidget},
        {"title screen", kTitleButtonY, &m.m_titleScreenPanel.m_widgets.plate, &m.m_titleScreenPanel.m_widgets.caption},
    };
    // Hovers over each button in turn and checks all four plates each time, so a plate that stays
    // enlarged after the cursor has moved on is caught too.
    for (const Case& hovered : cases) {
        Frame(-330.0f, hovered.y, false);
        ASSERT_EQ(m.m_soundState, MenuPanelState::SoundOpen) << "hovering over " << hovered.name;
        for (const Case& c : cases) {
            // Comparing addresses identifies the hovered row, which works because both loops take
            // references into the same array.
            const float scale = &c == &hovered ? 1.25f : 1.0f;
            EXPECT_FLOAT_EQ(c.plate->world.m[0][0], scale) << c.name << " plate, cursor over " << hovered.name;
            EXPECT_FLOAT_EQ(c.plate->world.m[1][1], scale) << c.name << " plate, cursor over " << hovered.name;
            // The translation sits in the fourth row of the matrix and the scale on the diagonal.
            // A grown plate must keep its centre, so growth may change only the diagonal.
            EXPECT_FLOAT_EQ(c.plate->world.m[3][0], -330.0f) << c.name << " plate";
            EXPECT_FLOAT_EQ(c.plate->world.m[3][1], c.y) << c.name << " plate";
            EXPECT_FLOAT_EQ(c.caption->world.m[0][0], 1.0f) << c.name << " caption never grows";
        }
    }
}

// ---- Drawing, on the offscreen device.

namespace {

// Supplies ten one-pixel white textures. They look alike but are separate resources, so a test can
// tell from the texture which picture a draw used.
class MenuDrawingTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        const std::uint32_t white = 0xFFFFFFFFu;
        D3D11_SUBRESOURCE_DATA data{};
        data.pSysMem = &white;
        // One row of one RGBA texel is four bytes.
        data.SysMemPitch = 4;
        for (ZqTexture& t : digits) ASSERT_TRUE(t.Create(1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, 1, &data));
    }
    void TearDown() override {
        // Released before the base class tears down the device they were created on.
        for (ZqTexture& t : digits) t.Release();
        GraphicsTest::TearDown();
    }
    // The x centre of each quad drawn, in draw order.
    static std::vector<float> DrawnCentresX() {
        std::vector<float> xs;
        for (const testseam::DrawRecord& r : testseam::TakeDrawRecords()) {
            float sum = 0.0f;
            for (unsigned v = 0; v < r.vertexCount; ++v) {
                float x;
                // The position's x is the first float of each vertex. memcpy reads it out of the
                // raw bytes without any demand on their alignment.
                std::memcpy(&x, r.vertices.data() + v * r.stride, sizeof x);
                sum += x;
            }
            // The mean equals the centre because a quad has as many vertices on its left as on its
            // right. It holds only for one quad per record; several quads in one draw would merge
            // into a single average.
            xs.push_back(sum / static_cast<float>(r.vertexCount));
        }
        return xs;
    }
    std::array<ZqTexture, 10> digits;
};

}  // namespace

TEST_F(MenuDrawingTest, TheVolumeShowsThreeTwoOrOneDigitsEndingAtThreeHundredTwenty) {
    struct Case {
        int volume;
        std::vector<float> xs;
    };
    // Digits are laid out from the right: units at 320, tens at 260, hundreds at 200, and drawn in
    // that order. There are no leading zeros, but a volume of 0 still shows one digit.
    const Case cases[] = {{100, {320, 260, 200}}, {50, {320, 260}}, {0, {320}}, {90, {320, 260}}};
    Game& game = Game::GetInstance();
    MenuSoundPanel panel;
    // Passes the address of the first of the ten textures, which lie next to each other in the
    // std::array.
    panel.SetTextures(nullptr, nullptr, nullptr, &digits[0], nullptr, nullptr, nullptr);
    panel.SetGame(&game);
    for (const Case& c : cases) {
        game.m_volume = c.volume;
        testseam::RecordDraws(true);
        Sprites().Begin(false, true);
        panel.DrawVolume();
        Sprites().End();
        EXPECT_EQ(DrawnCentresX(), c.xs) << "volume " << c.volume;
    }
}

TEST_F(MenuDrawingTest, AStageOpenedMenuDrawsNoBackgroundOfItsOwn) {
    Game& game = Game::GetInstance();
    MenuScene& menu = game.m_menuScene;
    menu.SetGame(&game);
    // Only the first and last pictures are given; the rest stay null, so the test also needs Draw
    // to cope with absent pictures.
    menu.SetTextures(&digits[0], nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &digits[0]);
    menu.Enter();
    for (const int from : {SceneState::Title, SceneState::Stage}) {
        // Set directly and without entering the menu again, so Draw has to look at the previous
        // scene each time it runs.
        game.m_prevState = from;
        testseam::RecordDraws(true);
        Sprites().Begin(false, true);
        menu.Draw();
        Sprites().End();
        // Only the background picture and the dimming box span the whole screen.
        int fullScreen = 0;
        for (const testseam::DrawRecord& r : testseam::TakeDrawRecords()) {
            // Starting values beyond any real coordinate, so the first vertex replaces both.
            float lo = 1e9f, hi = -1e9f;
            for (unsigned v = 0; v < r.vertexCount; ++v) {
                float x;
                std::memcpy(&x, r.vertices.data() + v * r.stride, sizeof x);
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
            // A quad from -640 to 640 is 1280 wide and counts. Narrower buttons and panels do not,
            // whatever their position.
            fullScreen += hi - lo >= 1280.0f ? 1 : 0;
        }
        // From the title both the background and the dimming box are expected; from a stage
        // neither is.
        EXPECT_EQ(fullScreen, from == SceneState::Title ? 2 : 0) << "opened from state " << from;
    }
}

TEST_F(MenuDrawingTest, TheDialogPlatesGrowUnderTheCursorOnlyWhileTheirPanelAsks) {
    struct Case {
        const char* name;
        int state;
        float x, y;
        bool dialog;  // drawn at all
        float leftScale, rightScale;
    };
    // Only the asking state draws the dialog. The edge row shows that growing uses the same strict
    // box as clicking: y = -75 is already outside. In the rows that draw nothing the two scales
    // are not checked.
    const Case cases[] = {
        {"asking, over Yes", MenuPanelState::GameScreenAsking, 100, -120, true, 1.1f, 1.0f},
        {"asking, over No", MenuPanelState::GameScreenAsking, 400, -120, true, 1.0f, 1.1f},
        {"asking, on Yes's upper edge", MenuPanelState::GameScreenAsking, 100, -75, true, 1.0f, 1.0f},
        {"asking, elsewhere", MenuPanelState::GameScreenAsking, 0, 0, true, 1.0f, 1.0f},
        {"Yes chosen, over Yes", MenuPanelState::GameScreenYes, 100, -120, false, 0, 0},
        {"idle, over Yes", MenuPanelState::GameScreenIdle, 100, -120, false, 0, 0},
    };
    const ZqTexture* plate = &digits[0];
    const ZqTexture* dialogPlate = &digits[1];
    const ZqTexture* yes = &digits[4];
    const ZqTexture* no = &digits[5];
    for (const Case& c : cases) {
        // A new panel for each case, so no scale carries over from the one before. Layout comes
        // first, then Update applies the growth for this cursor, and Draw shows the result.
        MenuGameScreenPanel panel;
        panel.Layout();
        panel.LayoutIcons();
        panel.Update(c.x, c.y, c.state);
        testseam::RecordDraws(true);
        Sprites().Begin(false, true);
        panel.Draw(c.state, plate, dialogPlate, &digits[2], &digits[3], yes, no);
        Sprites().End();
        std::vector<spritedraws::Sprite> plates;
        std::vector<spritedraws::Sprite> labels;
        for (const auto& sprite : spritedraws::Sprites(testseam::TakeDrawRecords())) {
            // Draws are told apart by resource, which is why the plate, the dialog plate and the
            // two labels each need a texture of their own.
            if (sprite.texture == dialogPlate->m_resource) plates.push_back(sprite);
            if (sprite.texture == yes->m_resource || sprite.texture == no->m_resource) labels.push_back(sprite);
        }
        if (!c.dialog) {
            EXPECT_TRUE(plates.empty() && labels.empty()) << c.name;
            // Nothing was drawn, so the indexing below would run past the end of the empty lists.
            // The two size checks that follow guard the drawn cases in the same way.
            continue;
        }
        ASSERT_EQ(plates.size(), 2u) << c.name;
        ASSERT_EQ(labels.size(), 2u) << c.name;
        EXPECT_FLOAT_EQ(plates[0].world.m[0][0], c.leftScale) << c.name;
        EXPECT_FLOAT_EQ(plates[1].world.m[0][0], c.rightScale) << c.name;
        // The left plate is drawn around x = 110, although the cursor point used for Yes is 100.
        // Positions are the same whether or not a plate has grown.
        EXPECT_EQ(plates[0].ScreenX(), 110.0f) << c.name;
        EXPECT_EQ(plates[1].ScreenX(), 400.0f) << c.name;
        EXPECT_EQ(plates[0].ScreenY(), -120.0f) << c.name;
        EXPECT_FLOAT_EQ(labels[0].world.m[0][0], 1.0f) << c.name << ": labels never grow";
        EXPECT_FLOAT_EQ(labels[1].world.m[0][0], 1.0f) << c.name << ": labels never grow";
    }
}

namespace {

class TrophyDrawing : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function, so the failure has to
        // be checked here before anything is created on the device.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(table.Create());
        // The test overwrites the singleton's record; this copy lets TearDown put it back for the
        // tests that run later.
        kept = Game::GetInstance().m_saveSlots[0].record;
    }
    void TearDown() override {
        Game::GetInstance().m_saveSlots[0].record = kept;
        table.Release();
        GraphicsTest::TearDown();
    }
    drawtable::PictureTable table;
    ScoreRecord kept;
};

}  // namespace

// The open list with the cursor on the button, for a record with every stage cleared,
// one stage short of all 'S' and twenty items: the first and last trophies earned.
TEST_F(TrophyDrawing, DrawsTheOpenListAndItsMedalsInOrder) {
    using drawtable::Blend;
    using drawtable::Color;
    Game& game = Game::GetInstance();
    ScoreRecord& record = game.m_saveSlots[0].record;
    // The record is filled before the list opens, since the all-'S' trophy is judged at opening
    // and later changes to the ranks would not count.
    record = ScoreRecord{};
    record.allCleared = 1;
    record.ranks = {'S', 'S', 'S', 'S', 'S', 'S', 'A'};
    record.itemCount = 20;
    const drawtable::PictureTable& t = table;
    MenuTrophyPanel panel;
    panel.SetTextures(t[59], t[83], t[67], t[122], t[123], t[124]);
    panel.SetGame(&game);
    panel.Layout();
    panel.LayoutIcons();
    const int state = panel.HitButton(-330.0f, kTrophyButtonY);
    ASSERT_EQ(state, MenuPanelState::TrophyOpen);
    // The cursor is on the button, so the plate grows by 1.25: its 400 by 360 picture is expected
    // at 500 by 450 in the table below.
    panel.Update(-330.0f, kTrophyButtonY, state);
    panel.UpdateIcons(state);
    testseam::RecordDraws(true);
    Sprites().Begin(false, true);
    panel.Draw(state);
    // Drawn after the panel, so the medals come last in the expected rows and lie on top of the
    // list.
    panel.DrawIcons(state);
    Sprites().End();
    const auto draws = spritedraws::Draws(testseam::TakeDrawRecords());

    const Blend A = Blend::Alpha;
    const Color cyan(0, 1, 1, 1);
    const Color earned(1, 1, 0, 1);
    // A trophy not yet earned is still drawn, in half-transparent grey instead of the earned
    // yellow.
    const Color grey(0.5f, 0.5f, 0.5f, 0.5f);
    const Color red(1, 0, 0, 1);
    const Color green(0, 1, 0, 1);
    const Color blue(0, 0, 1, 1);
    const drawtable::Texels medal{0, 0, 256, 256};
    // The rows stand in draw order, back to front, so moving a draw call in the panel means moving
    // its row here. Six ranks of 'S' and one 'A' leave the middle trophy grey, while its medal
    // keeps its full colour.
    const std::vector<drawtable::Row> rows = {
        {"plate, grown", 1, 59, {0, 0, 400, 360}, {-330, -130, 500, 450}, Color(1, 0.5f, 1, 1), A},
        {"caption", 1, 83, {0, 0, 750, 150}, {-300, -130, 200, 50}, earned, A},
        {"frame", 1, drawtable::PictureTable::kWhite, {0, 0, 0, 0}, {260, 0, 660, 640}, Color(1, 0.5f, 0.5f, 1), A},
        {"row 1", 1, 63, {0, 0, 400, 300}, {250, 200, 600, 500}, cyan, A},
        {"Escape, earned", 1, 122, {0, 0, 600, 150}, {250, 200, 200, 50}, earned, A},
        {"row 2", 1, 63, {0, 0, 400, 300}, {250, 0, 600, 500}, cyan, A},
        {"MasterZelrin, not earned", 1, 123, {0, 0, 1050, 150}, {285, 0, 350, 50}, grey, A},
        {"row 3", 1, 63, {0, 0, 400, 300}, {250, -200, 600, 500}, cyan, A},
        {"ItemCollector, earned", 1, 124, {0, 0, 1350, 150}, {305, -200, 385, 50}, earned, A},
        // Beside the button at a scale of 0.15, green under the other two.
        {"small green medal", 1, 67, medal, {-455, -115, 76.8f, 76.8f}, green, A},
        {"small red medal", 1, 67, medal, {-440, -140, 76.8f, 76.8f}, red, A},
        {"small blue medal", 1, 67, medal, {-470, -140, 76.8f, 76.8f}, blue, A},
        // In the list at a scale of 0.3, each on the left of its row.
        {"red medal", 1, 67, medal, {75, 200, 115.2f, 115.2f}, red, A},
        {"green medal", 1, 67, medal, {75, 0, 115.2f, 115.2f}, green, A},
        {"blue medal", 1, 67, medal, {75, -200, 115.2f, 115.2f}, blue, A},
    };
    drawtable::ExpectDraws(draws, rows, table);
}
