/*
 * Drives the stage select scene with a faked cursor and mouse button: each Update is one frame,
 * and the checks read the scene's fields and the state it sets on the shared Game. Positions are
 * centred on a 1280 by 720 screen with y pointing up, and stage index i sits at y = 250 - 150 i -
 * m_scrollY. Game and Application outlive a test, so the fixtures reset the input and the frame
 * rate after each one. The last test records the draw calls of one frame and compares them with a
 * table.
 */
#include "game/screens/StageSelectScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/Application.h"
#include "game/Game.h"
#include "platform/TestSeam.h"
#include "platform/Win32.h"
#include "tests/framework/DrawTable.h"
#include "tests/framework/GraphicsFixture.h"

namespace {

using DirectX::SimpleMath::Rectangle;

// Converts from centred coordinates with y up to client pixels counted from the top left. The
// centre of stage 1, (-380, 250), becomes pixel (260, 110).
void PointAt(int x, int y)
{
    testseam::SetCursorClient(x + 640, 360 - y);
}

class StageSelect : public ::testing::Test {
protected:
    void SetUp() override
    {
        testseam::ResetInput();
        game = &Game::GetInstance();
        scene = std::make_unique<StageSelectScene>();
        scene->SetGame(game);
        scene->Enter();
        // Set by hand, because the Game is shared and an earlier test may have left it in
        // StageEnter or TitleEnter.
        game->m_state = SceneState::StageSelect;
        game->m_prevState = SceneState::Title;
        // The saw and walker previews need a measured rate to run; at 0, the value TearDown puts
        // back, they stand still.
        Application::GetInstance().m_fps = 60;
    }
    void TearDown() override
    {
        testseam::ResetInput();
        Application::GetInstance().m_fps = 0;
    }

    // The button stays as set when this returns, so a test that ends a case with it down has to
    // let go before the next one.
    void Frame(int x, int y, bool down)
    {
        PointAt(x, y);
        testseam::SetKeyDown(VK_LBUTTON, down);
        scene->Update(0, 0);
    }
    // A click: one frame held, then one frame let go.
    void Click(int x, int y)
    {
        Frame(x, y, true);
        Frame(x, y, false);
    }
    // Gives the lowest open index, or -1 with none open. A second open panel with a higher index
    // would not show here, so the test that switches panels checks the old one separately.
    int OpenPanel() const
    {
        for (int i = 0; i < StageSelectScene::kStageCount; ++i) {
            if (scene->m_panelOpen[i]) return i;
        }
        return -1;
    }

    Game* game = nullptr;
    std::unique_ptr<StageSelectScene> scene;
};

TEST_F(StageSelect, StartsWithTheFirstStageChosen)
{
    EXPECT_EQ(StageSelectScene().selectedStage, 0);
    // A chosen stage from nowhere is put back to the first before it can name a map.
    scene->selectedStage = 9;
    scene->Enter();
    EXPECT_EQ(scene->selectedStage, 0);
    scene->selectedStage = -1;
    scene->Enter();
    EXPECT_EQ(scene->selectedStage, 0);
}

TEST_F(StageSelect, HitBoxesEndWhereTheyShould)
{
    enum Target { kStage1, kStart, kBack, kUpArrow };
    struct Case {
        const char* name;
        Target target;
        int x, y;
        bool hit;
    };
    // The edges belong to the boxes. Stage 1 is centred at (-380, 250) and reaches 184 to each
    // side and 57 up and down, hence x -564 to -196 and y 193 to 307; one pixel further misses.
    const Case cases[] = {
        {"stage 1, left edge", kStage1, -564, 250, true},
        {"stage 1, right edge", kStage1, -196, 250, true},
        {"stage 1, bottom edge", kStage1, -380, 193, true},
        {"stage 1, top edge", kStage1, -380, 307, true},
        {"left of stage 1", kStage1, -565, 250, false},
        {"right of stage 1", kStage1, -195, 250, false},
        {"below stage 1", kStage1, -380, 192, false},
        {"above stage 1", kStage1, -380, 308, false},
        {"Start, corner (-24, -245)", kStart, -24, -245, true},
        {"Start, corner (224, -155)", kStart, 224, -155, true},
        {"left of Start", kStart, -25, -200, false},
        {"above Start", kStart, 100, -154, false},
        {"Back, corner (-522, -288)", kBack, -522, -288, true},
        {"Back, corner (-278, -212)", kBack, -278, -212, true},
        {"right of Back", kBack, -277, -250, false},
        {"below Back", kBack, -400, -289, false},
        {"up arrow, corner (-119, 17)", kUpArrow, -119, 17, true},
        {"up arrow, corner (-21, 83)", kUpArrow, -21, 83, true},
        {"left of the up arrow", kUpArrow, -120, 50, false},
        {"above the up arrow's middle third", kUpArrow, -70, 84, false},
    };
    for (const Case& c : cases) {
        // Enter closes a panel that the row before opened, but it keeps the scroll, so that is put
        // back by hand. The state is too, since a hit on Start or Back changes it.
        scene->Enter();
        scene->m_scrollY = 0.0f;
        game->m_state = SceneState::StageSelect;
        if (c.target == kStart) scene->m_panelOpen[3] = 1;  // Start only shows on an open panel
        Frame(c.x, c.y, true);
        switch (c.target) {
        case kStage1: EXPECT_EQ(scene->m_panelOpen[0], c.hit ? 1 : 0) << c.name; break;
        case kStart:
            EXPECT_EQ(game->m_state, c.hit ? SceneState::StageEnter : SceneState::StageSelect) << c.name;
            break;
        case kBack:
            EXPECT_EQ(game->m_state, c.hit ? SceneState::TitleEnter : SceneState::StageSelect) << c.name;
            break;
        // The step to 10 shows although 0 is the upper end, because the bound takes effect in the
        // next update, not in this one.
        case kUpArrow: EXPECT_EQ(scene->m_scrollY, c.hit ? 10.0f : 0.0f) << c.name; break;
        }
        testseam::SetKeyDown(VK_LBUTTON, false);
    }
}

TEST_F(StageSelect, ScrollingStopsAtBothEndsOfTheColumn)
{
    // Holding the down arrow moves 10 pixels a frame and is brought back at the next update.
    int frames = 0;
    // From 0 to -600 at 10 a frame takes 60 frames. The cap of 100 ends the loop if the scroll
    // stands still.
    while (scene->m_scrollY > -600.0f && frames < 100) {
        Frame(-70, -50, true);
        ++frames;
    }
    EXPECT_EQ(frames, 60);
    for (int f = 0; f < 20; ++f) {
        Frame(-70, -50, true);
        // At the end each update first returns to -600 and then steps again, so -610 is the lowest
        // value seen while the button is held.
        EXPECT_GE(scene->m_scrollY, -610.0f);
    }
    Frame(0, 0, false);
    EXPECT_EQ(scene->m_scrollY, -600.0f);
    // At the bottom, stages 5 to 7 show and the first four do not.
    for (int i = 0; i < StageSelectScene::kStageCount; ++i) {
        // At -600 stage 5 stands at y 250 - 600 + 600 = 250 and stage 7 at -50, both inside the
        // window, while stage 4 is above it at 400.
        EXPECT_EQ(scene->IsInListWindow(i), i >= 4) << "stage " << i + 1;
    }

    // The way back up ends at 0.
    scene->m_scrollY = 0.0f;
    // The same bound at the other end: the scroll goes no higher than 10 while held, and the frame
    // with the button up brings it back to 0.
    for (int f = 0; f < 5; ++f) Frame(-70, 50, true);
    Frame(0, 0, false);
    EXPECT_EQ(scene->m_scrollY, 0.0f);
    for (int i = 0; i < StageSelectScene::kStageCount; ++i) {
        EXPECT_EQ(scene->IsInListWindow(i), i <= 2) << "stage " << i + 1;
    }
}

TEST_F(StageSelect, AHiddenStageTakesNoClicks)
{
    // Stage 4 is centred at y -200 before scrolling; the window ends just above -111.
    struct Case {
        float scroll;
        bool opens;
    };
    // The centre stands at -200 - scroll: -80 puts it at -120 and -89 at -111, both still hidden,
    // while -90 puts it at -110, just inside.
    const Case cases[] = {{0.0f, false}, {-80.0f, false}, {-89.0f, false}, {-90.0f, true}};
    for (const Case& c : cases) {
        scene->Enter();
        scene->m_scrollY = c.scroll;
        // The cursor follows the moved centre, so it is over the button in every row and the
        // window limit alone decides.
        Frame(-380, static_cast<int>(-200.0f - c.scroll), true);
        EXPECT_EQ(scene->m_panelOpen[3], c.opens ? 1 : 0) << "scroll " << c.scroll;
        testseam::SetKeyDown(VK_LBUTTON, false);
    }
}

TEST_F(StageSelect, PanelsOpenOneAtATimeAndCloseOnCancelAndStart)
{
    // With no panel open, a click where Start would stand does nothing.
    Click(100, -200);
    EXPECT_EQ(game->m_state, SceneState::StageSelect);

    // Stage 5's panel, with the column scrolled down to it.
    scene->m_scrollY = -300.0f;
    // Works out to y = -50, where stage 5 stands at this scroll.
    Click(-380, 250 - 150 * 4 + 300);
    EXPECT_EQ(OpenPanel(), 4);
    // Scrolling back up does not close it.
    for (int f = 0; f < 30; ++f) Frame(-70, 50, true);
    Frame(0, 0, false);
    EXPECT_EQ(scene->m_scrollY, 0.0f);
    EXPECT_EQ(OpenPanel(), 4);
    // Opening stage 2 closes stage 5.
    Click(-380, 100);
    EXPECT_EQ(OpenPanel(), 1);
    EXPECT_EQ(scene->m_panelOpen[4], 0);
    // Cancel closes it and changes nothing else.
    Click(400, -200);
    EXPECT_EQ(OpenPanel(), -1);
    EXPECT_EQ(game->m_state, SceneState::StageSelect);

    // Start in stage 6's panel chooses index 5 and asks for the stage.
    scene->m_scrollY = -450.0f;
    Click(-380, 250 - 150 * 5 + 450);
    EXPECT_EQ(OpenPanel(), 5);
    // One held frame is enough, as Start acts on the press and not on the release. It takes the
    // index from the open panel, closes the panel and then leaves the loading to the StageEnter
    // state.
    Frame(100, -200, true);
    EXPECT_EQ(scene->selectedStage, 5);
    EXPECT_EQ(OpenPanel(), -1);
    EXPECT_EQ(game->m_state, SceneState::StageEnter);
    // Indices count from 0 and map files from 1, so index 5 names the file of stage 6.
    EXPECT_EQ(Game::MapPath(scene->selectedStage), "Assets/Data/Map/new_Stage6.txt");

    // The scroll and the choice survive leaving and coming back.
    scene->Enter();
    EXPECT_EQ(scene->m_scrollY, -450.0f);
    EXPECT_EQ(scene->selectedStage, 5);
}

TEST_F(StageSelect, AHeldButtonOpensAPanelAndSlidingOntoStartStartsIt)
{
    // Holding the button does not toggle the panel: it opens in the first frame and is still open
    // after ten.
    for (int f = 0; f < 10; ++f) Frame(-380, 250, true);
    EXPECT_EQ(OpenPanel(), 0);
    EXPECT_EQ(game->m_state, SceneState::StageSelect);
    Frame(50, -200, true);
    EXPECT_EQ(game->m_state, SceneState::StageEnter);
    EXPECT_EQ(scene->selectedStage, 0);
}

TEST_F(StageSelect, APressLetGoBeforeTheFrameStillCounts)
{
    PointAt(-380, 250);
    testseam::SetKeyDown(VK_LBUTTON, true);
    // The button is up again when Update runs, so its current state alone would miss the click.
    // The press is remembered until an update has read it.
    testseam::SetKeyDown(VK_LBUTTON, false);
    scene->Update(0, 0);
    EXPECT_EQ(OpenPanel(), 0);
    // ...but only once.
    scene->m_panelOpen[0] = 0;
    scene->Update(0, 0);
    EXPECT_EQ(OpenPanel(), -1);
}

TEST_F(StageSelect, StageButtonsGrowUnderTheCursorAndSitBelowTheirHitCentre)
{
    Frame(-380, 250, false);
    // In this matrix layout m[0][0] is the horizontal scale and m[3][1] the vertical position. The
    // button is drawn at 245 while its hit box is centred at 250.
    EXPECT_EQ(scene->m_stageButtons[0].world.m[0][0], 1.25f);
    EXPECT_EQ(scene->m_stageButtons[0].world.m[3][1], 245.0f);
    EXPECT_EQ(scene->m_stageButtons[1].world.m[0][0], 1.0f);
    Frame(100, -200, false);
    // Start's matrix follows the cursor even with no panel open, though a click there would do
    // nothing.
    EXPECT_EQ(scene->m_start.world.m[0][0], 1.2f);
    EXPECT_EQ(scene->m_stageButtons[0].world.m[0][0], 1.0f);
}

TEST_F(StageSelect, EachStagePreviewsItsOwnHazard)
{
    struct Case {
        int stage;
        int tileOffset;  // slot minus 4
        int x, y, width, height;
        Rectangle firstSource;
        bool additive;
    };
    // Adding 4 to tileOffset gives the slot in the picture table of the drawing test: the black
    // hole's 13 appears there as slot 17.
    const Case cases[] = {
        {0, 18, 250, 50, 360, 360, {100, 100, 860, 860}, false},  // spikes
        {1, 11, 250, 50, 360, 360, {0, 0, 38, 38}, false},        // saw
        {2, 4, 100, 0, 240, 240, {0, 0, 32, 32}, false},          // walkers
        {3, 8, 250, 0, 240, 240, {0, 0, 28, 28}, false},          // trampoline
        {4, 12, 300, 0, 480, 480, {0, 0, 52, 54}, false},         // skull
        {5, 5, 200, 0, 360, 240, {0, 0, 46, 30}, false},          // bat
        {6, 13, 250, 50, 1440, 1440, {0, 0, 512, 512}, true},     // black hole
    };
    for (const Case& c : cases) {
        scene->Enter();
        // The skull's counters start from zero here, so one step gives the first frame of its
        // sheet whatever ran before.
        scene->m_skullCount = 0;
        scene->m_skullFrame = 0;
        // StepPreview advances the animation as well as returning it, so a second call for the
        // same row could give a later frame.
        const StageSelectScene::Preview preview = scene->StepPreview(c.stage);
        const auto& picture = preview.pictures[0];
        const std::string name = "stage " + std::to_string(c.stage + 1);
        EXPECT_EQ(picture.tileOffset, c.tileOffset) << name;
        EXPECT_EQ(picture.x, c.x) << name;
        EXPECT_EQ(picture.y, c.y) << name;
        EXPECT_EQ(picture.width, c.width) << name;
        EXPECT_EQ(picture.height, c.height) << name;
        EXPECT_EQ(preview.additive, c.additive) << name;
        EXPECT_EQ(preview.count, c.stage == 2 ? 2 : 1) << name;
        EXPECT_EQ(picture.source.width, c.firstSource.width) << name;
        EXPECT_EQ(picture.source.height, c.firstSource.height) << name;
    }
    const auto walkers = scene->StepPreview(2);
    EXPECT_EQ(walkers.pictures[1].tileOffset, 3);
    EXPECT_EQ(walkers.pictures[1].x, 300);
}

TEST_F(StageSelect, TheSawAndWalkerPreviewsRunOneMeasuredSecond)
{
    // At 60 frames a second frames 1 to 9 follow each other over 61 frames.
    std::vector<long> seen;
    // One frame of the saw's sheet is 38 pixels wide, so source.x / 38 is the frame number.
    for (int f = 0; f < 61 * 3; ++f) seen.push_back(scene->StepPreview(1).pictures[0].source.x / 38);
    // The comparison starts at step 60, because the first round begins with frame 0 and is out of
    // step with the later ones.
    for (int f = 60; f + 61 < static_cast<int>(seen.size()); ++f) {
        ASSERT_EQ(seen[f], seen[f + 61]) << "frame " << f;
    }
    EXPECT_EQ(seen[59], 8);  // the first round starts from frame 0
    EXPECT_EQ(seen[60], 1);
    // Frames 1 to 8 last seven steps each: frame 1 covers steps 60 to 66 and frame 2 starts at 67.
    // Frame 9 starts at 116 and gets the remaining five, so a round is 8 * 7 + 5 = 61 steps.
    EXPECT_EQ(seen[66], 1);
    EXPECT_EQ(seen[67], 2);
    EXPECT_EQ(seen[116], 9);
    EXPECT_EQ(seen[120], 9);
    EXPECT_EQ(seen[121], 1);

    // Before the first second is measured they stand still on frame 1.
    Application::GetInstance().m_fps = 0;
    scene->Enter();
    for (int f = 0; f < 30; ++f) {
        // The walkers' frames are 32 pixels wide, so x = 32 is frame 1.
        ASSERT_EQ(scene->StepPreview(2).pictures[0].source.x, 32) << "frame " << f;
    }
}

TEST_F(StageSelect, TheTrampolineBouncesFor34FramesThenRestsFor41)
{
    std::vector<int> phases;
    for (int f = 0; f < 150; ++f) {
        scene->StepPreview(3);
        phases.push_back(scene->m_trampolinePhase);
    }
    // The phase climbs by 2 a step, from 2 to 68, then stays at 0 for steps 34 to 74. A round is
    // 34 + 41 = 75 steps, and 150 steps hold two of them.
    for (int f = 0; f < 34; ++f) EXPECT_EQ(phases[f], 2 * (f + 1)) << "frame " << f;
    for (int f = 34; f < 75; ++f) EXPECT_EQ(phases[f], 0) << "frame " << f;
    for (int f = 0; f + 75 < 150; ++f) EXPECT_EQ(phases[f], phases[f + 75]) << "frame " << f;
}

TEST_F(StageSelect, TheBlackHoleShowsEachQuarterOfItsSheetForFiveFrames)
{
    struct Quarter {
        long x, y;
    };
    const Quarter order[] = {{0, 0}, {512, 0}, {0, 512}, {512, 512}};
    // The first frame after entering is the second of the first quarter.
    for (int f = 1; f < 45; ++f) {
        const Rectangle source = scene->StepPreview(6).pictures[0].source;
        // Steps 1 to 4 give quarter 0, step 5 moves on to quarter 1, and step 20 wraps back to
        // quarter 0.
        const Quarter& q = order[(f / 5) % 4];
        EXPECT_EQ(source.x, q.x) << "frame " << f;
        EXPECT_EQ(source.y, q.y) << "frame " << f;
    }
}

TEST_F(StageSelect, ShowsTheStoredLetterOfEachStageAndNoneForTheRest)
{
    struct Case {
        char stored;
        int offset;
    };
    // The offset counts from the picture of 'S', and -1 means that no letter is shown. Lower case
    // does not count as a rank, and 0xC8 is a negative number where char is signed, so it tests
    // values below zero as well.
    const Case cases[] = {{'S', 0},  {'A', 1},  {'B', 2},  {'C', 3},  {'D', 4},
                          {'E', 5},  {'X', -1}, {'Z', -1}, {'s', -1}, {static_cast<char>(0xC8), -1},
                          {'\0', -1}};
    ScoreRecord& record = game->m_saveSlots[0].record;
    // The record belongs to the shared Game, so it is copied here and put back at the end.
    const ScoreRecord kept = record;
    for (const Case& c : cases) {
        for (int stage = 0; stage < StageSelectScene::kStageCount; ++stage) {
            // With 'X' everywhere else, reading a neighbour's letter would give -1 and fail the
            // rows that expect a picture.
            record.ranks.fill('X');
            record.ranks[stage] = c.stored;
            EXPECT_EQ(scene->BestRankOffset(stage), c.offset)
                << "byte " << static_cast<int>(static_cast<unsigned char>(c.stored)) << " stage " << stage + 1;
        }
    }
    record = kept;
}

class StageSelectDrawing : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // A fatal failure inside the base SetUp returns from that function alone, so this one has
        // to stop by itself before it creates the table.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(table.Create());
        testseam::ResetInput();
        Application::GetInstance().m_fps = 60;
        kept = Game::GetInstance().m_saveSlots[0].record;
    }
    void TearDown() override
    {
        Game::GetInstance().m_saveSlots[0].record = kept;
        Application::GetInstance().m_fps = 0;
        testseam::ResetInput();
        // Goes before the base TearDown, the reverse of the order in SetUp, so the pictures are
        // released while the graphics set-up still stands.
        table.Release();
        GraphicsTest::TearDown();
    }
    drawtable::PictureTable table;
    ScoreRecord kept;
};

// The whole screen in its second frame, scrolled to the bottom of the column with the
// seventh stage's panel open on a stored 'S' and the cursor over Start, the button up.
TEST_F(StageSelectDrawing, DrawsTheWholeScreenWithAPanelOpenInOrder)
{
    using drawtable::Blend;
    using drawtable::Color;
    const drawtable::PictureTable& t = table;
    Game& game = Game::GetInstance();
    game.m_saveSlots[0].record.ranks = {'A', 'B', 'X', 'X', 'C', 'D', 'S'};
    auto scene = std::make_unique<StageSelectScene>();
    scene->SetTextures(t[3], t[4], t[37], t[38], t[59], t[77], t[121], t[112], t[113], t[103], t[109], t[111], t[48],
                       t[74], t[75]);
    scene->SetGame(&game);
    scene->Enter();
    // Scroll and panel are set after Enter, which would close the panel again.
    scene->m_scrollY = -600.0f;
    scene->m_panelOpen[6] = 1;
    PointAt(100, -200);
    // A fixed seed makes the random stars and trail the same in each run on one platform; the
    // table still gives them ranges, as rand differs between libraries.
    srand(7);
    scene->Update(0, 0);
    scene->Update(0, 0);
    // Recording starts after both updates, so the list holds what Draw issues.
    testseam::RecordDraws(true);
    scene->Draw();
    const auto draws = spritedraws::Draws(testseam::TakeDrawRecords());

    const Blend A = Blend::Alpha;
    const Blend G = Blend::Add;
    const Color white(1, 1, 1, 1);
    const Color cyan(0, 1, 1, 1);
    const Color yellow(1, 1, 0, 1);
    const Color arrow(1, 0.3f, 0.3f, 1);
    // Scrolled by -600, stages 5 to 7 are in the list window; each button is drawn five
    // pixels below its centre (-380, 250 - 150 i + 600).
    const std::vector<drawtable::Row> rows = {
        {"background", 1, 3, {0, 0, 1280, 720}, {0, 0, 1280, 720}, white, A},
        // Each star reborn twinkling in the first frame and living at least ten.
        {"star", 100, 37, {0, 0, 32, 32}, {{-640, 640}, {180, 360}, 4.8f, 4.8f},
         {{0.5f, 1}, {0.5f, 1}, 1, {0.25f, 0.75f}}, G},
        {"stage 5 plate", 1, 59, {0, 0, 400, 360}, {-380, 245, 400, 360}, white, A},
        {"stage 5 caption", 1, 111, {0, 0, 600, 150}, {-400, 245, 250, 70}, white, A},
        {"stage 5 digit", 1, 53, {0, 0, 110, 150}, {-240, 245, 50, 70}, white, A},
        {"stage 6 plate", 1, 59, {0, 0, 400, 360}, {-380, 95, 400, 360}, white, A},
        {"stage 6 caption", 1, 111, {0, 0, 600, 150}, {-400, 95, 250, 70}, white, A},
        {"stage 6 digit", 1, 54, {0, 0, 110, 150}, {-240, 95, 50, 70}, white, A},
        {"stage 7 plate", 1, 59, {0, 0, 400, 360}, {-380, -55, 400, 360}, white, A},
        {"stage 7 caption", 1, 111, {0, 0, 600, 150}, {-400, -55, 250, 70}, white, A},
        {"stage 7 digit", 1, 55, {0, 0, 110, 150}, {-240, -55, 50, 70}, white, A},
        // The first drawn frame of the black hole: the first quarter of its sheet.
        {"black-hole preview", 1, 17, {0, 0, 512, 512}, {250, 50, 1440, 1440}, Color(1, 0.1f, 1, 1), G},
        {"Start plate, grown", 1, 61, {0, 0, 250, 260}, {100, -200, 300, 312}, cyan, A},
        {"Start caption", 1, 77, {0, 0, 600, 150}, {100, -200, 171, 42}, yellow, A},
        {"Cancel plate", 1, 61, {0, 0, 250, 260}, {400, -200, 250, 260}, cyan, A},
        {"Cancel caption", 1, 121, {0, 0, 750, 150}, {400, -200, 187, 37}, yellow, A},
        {"small board", 1, 109, {0, 0, 721, 289}, {400, 280, 100, 100}, white, A},
        // The 'S' glows, green in the first step of its cycle.
        {"best rank S", 1, 103, {0, 0, 125, 150}, {400, 280, 62, 75}, Color(0, 1, 0, 1), G},
        {"best-rank caption", 1, 113, {0, 0, 900, 150}, {150, 280, 450, 75}, white, A},
        {"Back plate", 1, 59, {0, 0, 400, 360}, {-400, -255, 266, 240}, white, A},
        {"Back caption", 1, 112, {0, 0, 300, 150}, {-400, -250, 100, 50}, white, A},
        {"up arrow plate", 1, 59, {0, 0, 400, 360}, {-70, 50, 100, 200}, arrow, A},
        {"up arrow icon", 1, 74, {0, 0, 255, 255}, {-70, 50, 100, 100}, white, A},
        {"down arrow plate", 1, 59, {0, 0, 400, 360}, {-70, -50, 100, 200}, arrow, A},
        {"down arrow icon", 1, 75, {0, 0, 255, 255}, {-70, -50, 100, 100}, white, A},
        // Reborn at the cursor in the second frame and moved once since.
        {"trail", 200, 38, {0, 0, 32, 32}, {{99, 101}, {-201, -199}, {-0.33f, 15.7f}, {-0.33f, 15.7f}},
         {{0, 1}, {0, 1}, {0, 1}, 0.5f}, G},
    };
    // The rows stand in drawing order, so a picture drawn too early or too late fails even if its
    // values are right. Some values follow from the set-up: the digit of stage 7 is slot 48 + 7 =
    // 55, and the Start plate under the cursor grows by 1.2 from 250 by 260 to 300 by 312.
    drawtable::ExpectDraws(draws, rows, table);
}

}  // namespace
