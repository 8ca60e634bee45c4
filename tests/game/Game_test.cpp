// The scene machine driven frame by frame on the real framework. The scenes are the real
// ones; where a test needs a scene to ask for another screen it calls ChangeScene itself,
// as that scene's update would.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/ZqSoundInstance.h"
#include "framework/ZqSpriteShader.h"
#include "game/Game.h"
#include "platform/Win32.h"
#include "tests/game/GameHarness.h"

namespace {

namespace fs = std::filesystem;
using testseam::DrawRecord;

// A quad or box of the sprite shader centred on the origin with the given half size.
bool IsCentredQuad(const DrawRecord& draw, float halfWidth, float halfHeight)
{
    // The stride counts bytes, and a vertex must have room for the two position floats read below.
    // The length check also keeps those reads inside the vertex.
    if (draw.vertexCount != 4 || draw.stride < 2 * sizeof(float)) return false;
    for (unsigned i = 0; i < draw.vertexCount; ++i) {
        float xy[2];
        std::memcpy(xy, draw.vertices.data() + i * draw.stride, sizeof xy);
        // Only the distance from each axis is compared, so the order of the corners does not
        // matter. Exact equality works because the half sizes in use are whole numbers that a
        // float holds exactly.
        if (std::abs(xy[0]) != halfWidth || std::abs(xy[1]) != halfHeight) return false;
    }
    return true;
}

// Half of 1280 by 720, so the quad covers the window exactly.
bool IsBackground(const DrawRecord& draw)
{
    return IsCentredQuad(draw, 640.0f, 360.0f);
}

// The half size here is the whole window, so the box is twice as wide and high as the background.
// That difference is how the tests tell the two apart.
bool IsDimmingBox(const DrawRecord& draw)
{
    return IsCentredQuad(draw, 1280.0f, 720.0f);
}

// Compares geometry only. Two draws with the same vertices count as equal whatever else their
// records hold.
bool SameDraw(const DrawRecord& a, const DrawRecord& b)
{
    return a.topology == b.topology && a.vertexCount == b.vertexCount && a.vertices == b.vertices;
}

// A sound that was never created counts as not playing, so a test fails on its expectation instead
// of dereferencing null.
bool Playing(const std::shared_ptr<ZqSoundInstance>& sound)
{
    return sound && sound->IsPlaying();
}

// Owns a separate Game for each test instead of using the singleton. SetUp leaves Init to the
// test, because the score file has to be written before Init reads it.
class SceneMachine : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::StartFramework(false);
        testseam::ResetInput();
        // The folder becomes the working directory, so it has to exist before the relative asset
        // paths below are created and before the Game opens them.
        m_folder = std::make_unique<harness::ScratchFolder>();
        // The background picture, so the enter frames draw something to recognise.
        const fs::path background = "Assets/Texture/Free Pixel Space Platform Pack/Background/SpaceBackGround.png";
        fs::create_directories(background.parent_path());
        fs::copy_file(fs::path(ZQ_FIXTURES) / "texture_table" / "plain.png", background);
        for (const char* track : {harness::kTitleMusic, harness::kStageMusic, harness::kMenuMusic,
                                  harness::kCreditsMusic}) {
            // One second of a constant sample per track. The tests ask only whether a track is
            // playing, paused or stopped, so its content does not matter, but the file has to be
            // there to load.
            harness::WriteWav(track, 44100, [](std::uint32_t) { return std::int16_t{1000}; });
        }
        m_game = std::make_unique<Game>();
    }
    void TearDown() override
    {
        testseam::RecordDraws(false);
        testseam::ResetInput();
        // The order reverses SetUp: the Game is released and destroyed while its working directory
        // still exists, and the folder goes last. TearDown also runs after a failed SetUp, hence
        // the null check.
        if (m_game) m_game->Release();
        m_game.reset();
        m_folder.reset();
    }

    // What one Game::Draw sends to the device.
    std::vector<DrawRecord> DrawOnly()
    {
        // Draws without an Update, so the state under test stays as it was and two calls in a row
        // can be compared. Recording is on only for this one Draw, which keeps the draws of other
        // frames out of the result.
        testseam::RecordDraws(true);
        ZqSpriteShader& sprite = ZqShaderManager::GetInstance().m_spriteShader;
        sprite.Begin(false, true);
        m_game->Draw();
        sprite.End();
        std::vector<DrawRecord> draws = testseam::TakeDrawRecords();
        testseam::RecordDraws(false);
        return draws;
    }

    void ExpectOnlyTheBackground(const std::vector<DrawRecord>& draws, const std::string& what)
    {
        // The size check has to be fatal, because an empty list has no draws[0] to look at.
        ASSERT_EQ(draws.size(), 1u) << what;
        EXPECT_TRUE(IsBackground(draws[0])) << what;
    }

    void WriteScore(const std::string& ranks, std::uint8_t items)
    {
        // Sixteen bytes, zero unless set: the seven ranks in bytes 1 to 7 and the item count in
        // byte 12. WriteScore("BXXXXXX", 4) puts 'B' in byte 1, 'X' in bytes 2 to 7 and 4 in byte
        // 12. The string needs at least seven characters.
        std::vector<unsigned char> bytes(16, 0);
        for (std::size_t i = 0; i < 7; ++i) bytes[1 + i] = static_cast<unsigned char>(ranks[i]);
        bytes[12] = items;
        std::FILE* file = std::fopen("Assets/Data/Score/Score1.dat", "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    // One frame is enough, since a single Update does the enter work and moves on to the play
    // state. It also reloads the record from the score file, so a test that plants an item count
    // has to do so after this call.
    void EnterStage()
    {
        m_game->ChangeScene(SceneState::StageEnter);
        harness::Frame(*m_game);
        ASSERT_EQ(m_game->m_state, SceneState::Stage);
    }

    std::unique_ptr<harness::ScratchFolder> m_folder;
    std::unique_ptr<Game> m_game;
};

TEST_F(SceneMachine, InitWiresTheSlotsAndStartsAtTheTitleEnterState)
{
    WriteScore("BXXXXXX", 4);
    m_game->Init();
    EXPECT_EQ(m_game->m_state, SceneState::TitleEnter);
    EXPECT_EQ(m_game->m_volume, 100);
    const char* scores[3] = {"Assets/Data/Score/Score1.dat", "Assets/Data/Score/Score2.dat",
                             "Assets/Data/Score/Score3.dat"};
    const char* saves[3] = {"Assets/Data/Save/Save1.dat", "Assets/Data/Save/Save2.dat", "Assets/Data/Save/Save3.dat"};
    for (int i = 0; i < 3; ++i) {
        // Compares the text of the paths, not the pointers.
        EXPECT_STREQ(m_game->m_saveSlots[i].scorePath, scores[i]) << "slot " << i;
        EXPECT_STREQ(m_game->m_saveSlots[i].savePath, saves[i]) << "slot " << i;
        EXPECT_EQ(m_game->m_saveSlots[i].game, m_game.get()) << "slot " << i;
    }
    EXPECT_EQ(m_game->m_menuScene.m_saveSlot, &m_game->m_saveSlots[0]);
    EXPECT_EQ(m_game->m_rankRecord.ranks, "BXXXXXX");
    EXPECT_EQ(m_game->m_rankRecord.itemCount, 4);
    EXPECT_EQ(m_game->m_saveSlots[0].record.ranks[0], 'B');
    EXPECT_EQ(m_game->m_saveSlots[0].record.itemCount, 4);
}

TEST_F(SceneMachine, TheFirstFrameEntersTheTitleAndDrawsIt)
{
    m_game->Init();
    // This test writes no score file, so the 9 can only be the planted value, and a 0 afterwards
    // proves that the enter step ran.
    m_game->m_rankRecord.itemCount = 9;
    m_game->Update();
    EXPECT_EQ(m_game->m_state, SceneState::Title);
    EXPECT_EQ(m_game->m_rankRecord.itemCount, 0) << "entering the title resets the record";
    EXPECT_TRUE(Playing(m_game->m_titleScene.m_music));
    const std::vector<DrawRecord> draws = DrawOnly();
    EXPECT_GT(draws.size(), 1u) << "the title draws itself, not the enter frame's background alone";
}

TEST_F(SceneMachine, TheTitlesFirstUpdateRunsInTheEnterFrame)
{
    m_game->Init();
    // The cursor on the Start button, (300, -200) from the centre, with the button held.
    testseam::SetCursorClient(640 + 300, 360 + 200);
    testseam::SetKeyDown(VK_LBUTTON, true);
    // This one Update passes through three states: TitleEnter does its work, Title runs its first
    // update, and the held click there requests StageSelectEnter. The previous state is therefore
    // Title and not TitleEnter.
    m_game->Update();
    EXPECT_EQ(m_game->m_state, SceneState::StageSelectEnter) << "the title's update asked for stage select";
    EXPECT_EQ(m_game->m_prevState, SceneState::Title);
    ExpectOnlyTheBackground(DrawOnly(), "the frame of the request");
}

TEST_F(SceneMachine, ARequestWaitsForTheNextUpdateAndItsFrameShowsTheBackground)
{
    m_game->Init();
    harness::Frame(*m_game);
    EnterStage();

    testseam::SetKeyDown('M', true);  // the stage opens the menu on M
    m_game->Update();
    // Released before the next Update, so the menu's first update runs without the key.
    testseam::SetKeyDown('M', false);
    EXPECT_EQ(m_game->m_state, SceneState::MenuEnter);
    ExpectOnlyTheBackground(DrawOnly(), "the frame in which the stage asked for the menu");
    // The request only changes the state number. The stage music plays on until the next Update
    // runs the menu's enter step, which pauses it.
    EXPECT_TRUE(Playing(m_game->m_stageScene.m_stageMusic)) << "the menu's enter work waits";

    m_game->Update();
    EXPECT_EQ(m_game->m_state, SceneState::Menu);
    EXPECT_EQ(m_game->m_prevState, SceneState::Stage);
    EXPECT_TRUE(m_game->m_stageScene.m_stageMusic->IsPaused());
}

TEST_F(SceneMachine, TheMenuKeepsNamingTheScreenItWasOpenedFrom)
{
    m_game->Init();
    harness::Frame(*m_game);

    // From the stage, and back through the game-screen button: no enter state runs again.
    EnterStage();
    // There is no score file here, so running the stage's enter step again would put this back to
    // 0.
    m_game->m_rankRecord.itemCount = 3;  // a pick-up during the visit
    m_game->ChangeScene(SceneState::MenuEnter);
    harness::Frame(*m_game);
    EXPECT_EQ(m_game->m_prevState, SceneState::Stage);
    // Going straight to Stage skips the enter step, so the music is switched separately.
    m_game->SwitchBgm(SceneState::StageEnter);
    m_game->ChangeScene(SceneState::Stage);
    EXPECT_EQ(m_game->m_prevState, SceneState::Stage);
    harness::Frame(*m_game);
    EXPECT_EQ(m_game->m_state, SceneState::Stage);
    EXPECT_EQ(m_game->m_rankRecord.itemCount, 3) << "the stage was not entered again";

    // From the title, on to stage select: the title stays the previous state throughout.
    m_game->ChangeScene(SceneState::TitleEnter);
    harness::Frame(*m_game);
    m_game->ChangeScene(SceneState::MenuEnter);
    harness::Frame(*m_game);
    EXPECT_EQ(m_game->m_state, SceneState::Menu);
    EXPECT_EQ(m_game->m_prevState, SceneState::Title);
    // A request made from Menu leaves m_prevState alone, while one made from another screen
    // records that screen. Here Title survives both the menu and the move to stage select, and the
    // request from StageSelect below then replaces it at once, before any Update.
    m_game->ChangeScene(SceneState::StageSelectEnter);
    harness::Frame(*m_game);
    EXPECT_EQ(m_game->m_state, SceneState::StageSelect);
    EXPECT_EQ(m_game->m_prevState, SceneState::Title);
    m_game->ChangeScene(SceneState::TitleEnter);  // stage select's Back
    EXPECT_EQ(m_game->m_prevState, SceneState::StageSelect);
}

TEST_F(SceneMachine, TheMenuOverTheStageDrawsTheStageUnderAHalfDarkBox)
{
    m_game->Init();
    harness::Frame(*m_game);
    EnterStage();
    const std::vector<DrawRecord> stage = DrawOnly();
    ASSERT_FALSE(stage.empty());

    m_game->ChangeScene(SceneState::MenuEnter);
    m_game->Update();
    const std::vector<DrawRecord> overStage = DrawOnly();
    // The menu's Draw looks at m_prevState to decide whether the stage goes underneath, so
    // changing that field alone gives the second picture to compare with.
    m_game->m_prevState = SceneState::Title;  // as if the menu had been opened from the title
    const std::vector<DrawRecord> menuAlone = DrawOnly();

    // At least one draw must remain after the stage and the box. This also keeps the unsigned
    // subtraction for menuDraws from wrapping.
    ASSERT_GT(overStage.size(), stage.size() + 1);
    for (std::size_t i = 0; i < stage.size(); ++i) {
        EXPECT_TRUE(SameDraw(overStage[i], stage[i])) << "the stage as it stood, draw " << i;
    }
    EXPECT_TRUE(IsDimmingBox(overStage[stage.size()])) << "the half-dark box over the stage";

    // Then the menu itself, which alone (opened from the title) draws the same on top of its
    // own background: no stage under it.
    const std::size_t menuDraws = overStage.size() - stage.size() - 1;
    ASSERT_GE(menuAlone.size(), menuDraws);
    EXPECT_LT(menuAlone.size(), stage.size() + menuDraws) << "no stage under the menu opened from the title";
    // The two lists are lined up from their ends, because different things lie under the menu.
    // With 10 stage draws, 16 over the stage and 6 alone, menuDraws is 5 and offset is 1, so
    // overStage[11] is compared with menuAlone[1].
    const std::size_t offset = menuAlone.size() - menuDraws;
    for (std::size_t i = 0; i < menuDraws; ++i) {
        EXPECT_TRUE(SameDraw(overStage[stage.size() + 1 + i], menuAlone[offset + i])) << "menu draw " << i;
    }
}

TEST_F(SceneMachine, StatesTwoAndElevenRunTheirEnterSteps)
{
    WriteScore("AXXXXXX", 7);
    m_game->Init();
    harness::Frame(*m_game);

    // Changed in memory only, so the ranks expected below can come from nowhere but the file.
    m_game->m_rankRecord.ranks = "SSSSSSS";
    m_game->ChangeScene(SceneState::StageEnterFromSlot);
    m_game->Update();
    EXPECT_EQ(m_game->m_state, SceneState::Stage);
    EXPECT_EQ(m_game->m_rankRecord.ranks, "AXXXXXX") << "reloaded from the score file";
    EXPECT_EQ(m_game->m_rankRecord.itemCount, 7);
    EXPECT_TRUE(Playing(m_game->m_stageScene.m_stageMusic));
    EXPECT_TRUE(m_game->m_titleScene.m_music->IsPaused());

    m_game->ChangeScene(SceneState::EndCreditsEnter);
    m_game->Update();
    EXPECT_EQ(m_game->m_state, SceneState::EndCredits);
    EXPECT_TRUE(Playing(m_game->m_endCreditsScene.m_music));
    // Neither playing nor paused means stopped. Entering the stage pauses the title track, whereas
    // entering the credits stops both tracks.
    EXPECT_FALSE(Playing(m_game->m_stageScene.m_stageMusic) || m_game->m_stageScene.m_stageMusic->IsPaused());
    EXPECT_FALSE(m_game->m_titleScene.m_music->IsPaused()) << "stopped, not paused";
}

TEST_F(SceneMachine, TheCreditsAskForTheTitleInTheFrameTheirScrollFirstReaches2880)
{
    m_game->Init();
    harness::Frame(*m_game);
    struct Case {
        bool held;
        int frames;  // the enter frame included: it scrolls too
    };
    // Reaching 2880 in 2880 updates is a scroll of 1 per update. With the button held it takes 720
    // updates, which is 4 per update.
    const Case cases[] = {{false, 2880}, {true, 720}};
    for (const Case& c : cases) {
        testseam::SetKeyDown(VK_LBUTTON, c.held);
        // In the second case this replaces the title request left by the first before any Update
        // acts on it. The expected 720 also shows that entering the credits starts the scroll from
        // zero again.
        m_game->ChangeScene(SceneState::EndCreditsEnter);
        int frames = 0;
        // The limit lies above the longer case, so credits that never end fail the checks below
        // instead of hanging the test.
        while (frames < 4000) {
            m_game->Update();
            ++frames;
            if (m_game->m_state != SceneState::EndCredits) break;
            ASSERT_LT(m_game->m_endCreditsScene.m_scrolled, 2880.0f) << "held " << c.held << ", frame " << frames;
        }
        EXPECT_EQ(m_game->m_state, SceneState::TitleEnter) << "held " << c.held;
        EXPECT_EQ(frames, c.frames) << "held " << c.held;
        EXPECT_EQ(m_game->m_endCreditsScene.m_scrolled, 2880.0f) << "held " << c.held;
    }
    testseam::ResetInput();
}

TEST_F(SceneMachine, AStateOutsideTheMachineDoesNothingAndShowsTheBackground)
{
    m_game->Init();
    harness::Frame(*m_game);
    for (int state : {-1, 13, 99}) {
        m_game->ChangeScene(state);
        // Planted between the request and the Update: an enter step that resets or reloads the
        // record would overwrite it.
        m_game->m_rankRecord.itemCount = 42;
        m_game->Update();
        EXPECT_EQ(m_game->m_state, state);
        EXPECT_EQ(m_game->m_rankRecord.itemCount, 42) << "state " << state;
        EXPECT_TRUE(Playing(m_game->m_titleScene.m_music)) << "state " << state;
        ExpectOnlyTheBackground(DrawOnly(), "state " + std::to_string(state));
    }
}

TEST_F(SceneMachine, AStageClearSavesAndReloadsTheRecordEvenWithoutABetterRank)
{
    struct Case {
        int stage;
        const char* stored;
        const char* name;
    };
    const Case cases[] = {
        {2, "XXSXXXX", "a stored S stays"},
        {6, "SABCDEX", "the last open stage"},
        {0, "XXXXXXX", "a first clear"},
    };
    for (const Case& c : cases) {
        WriteScore(c.stored, 2);
        // Each case needs its own Game, because the stored ranks have to be on disk before Init.
        auto game = std::make_unique<Game>();
        game->Init();
        harness::Frame(*game);
        game->m_stageSelectScene.selectedStage = c.stage;
        game->ChangeScene(SceneState::StageEnter);
        harness::Frame(*game);
        // Added after the stage is entered, since entering reloads the count. The stored 2 becomes
        // 3, which is the value expected in byte 12.
        game->m_rankRecord.itemCount += 1;  // a pick-up on the way
        game->ChangeScene(SceneState::StageClearEnter);
        game->Update();
        EXPECT_EQ(game->m_state, SceneState::StageClear) << c.name;

        // The stage is not updated on this screen, so the rank computed now is the one merged.
        std::string expected = c.stored;
        // Only the cleared stage's letter may change. For "XXSXXXX" and stage index 2 the stored S
        // wins and the string stays as it was, yet the file must still be written because of the
        // new item count.
        expected[c.stage] = BetterRank(game->m_stageClearScene.ComputeRank(), c.stored[c.stage]);
        std::FILE* file = std::fopen("Assets/Data/Score/Score1.dat", "rb");
        ASSERT_NE(file, nullptr) << c.name;
        unsigned char bytes[16] = {};
        EXPECT_EQ(std::fread(bytes, 1, 16, file), 16u) << c.name;
        std::fclose(file);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes + 1), 7), expected) << c.name;
        EXPECT_EQ(bytes[12], 3) << c.name << ": the pick-up is saved";
        // Byte 0 is 1 only when no rank is 'X' any more. A letter for index 6 of "SABCDEX" fills
        // the last gap and gives 1, while a first clear of "XXXXXXX" leaves six gaps and gives 0.
        EXPECT_EQ(bytes[0], expected.find('X') == std::string::npos ? 1 : 0) << c.name;
        EXPECT_EQ(game->m_rankRecord.ranks, expected) << c.name << ": read back";
        EXPECT_EQ(std::string(game->m_saveSlots[0].record.ranks.data(), 7), expected) << c.name;
        game->Release();
    }
}

TEST_F(SceneMachine, EnteringTheStageDropsPickUpsOfAVisitLeftThroughTheMenu)
{
    WriteScore("XXXXXXX", 5);
    m_game->Init();
    harness::Frame(*m_game);
    EnterStage();
    // Memory now holds 7 and the file still 5. Leaving through the menu saves nothing, so entering
    // the stage again reads 5.
    m_game->m_rankRecord.itemCount += 2;
    m_game->ChangeScene(SceneState::MenuEnter);
    harness::Frame(*m_game);
    m_game->ChangeScene(SceneState::TitleEnter);
    harness::Frame(*m_game);
    EnterStage();
    EXPECT_EQ(m_game->m_rankRecord.itemCount, 5);
}

TEST(MapPath, NamesTheSevenStageFiles)
{
    const char* expected[7] = {
        "Assets/Data/Map/new_Stage1.txt", "Assets/Data/Map/new_Stage2.txt", "Assets/Data/Map/new_Stage3.txt",
        "Assets/Data/Map/new_Stage4.txt", "Assets/Data/Map/new_Stage5.txt", "Assets/Data/Map/new_Stage6.txt",
        "Assets/Data/Map/new_Stage7.txt",
    };
    // Indices start at 0 and file names at 1, so index 0 gives new_Stage1.txt and index 6 gives
    // new_Stage7.txt.
    for (int stage = 0; stage < 7; ++stage) EXPECT_EQ(Game::MapPath(stage), expected[stage]) << "index " << stage;
}

}  // namespace
