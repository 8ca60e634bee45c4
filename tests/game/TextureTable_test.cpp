// The texture table on the real device, loaded from a folder the test lays out.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/Game.h"
#include "tests/game/GameHarness.h"

namespace {

namespace fs = std::filesystem;

// A slot counts as loaded when it holds both the resource and its view. One without the other
// counts as empty, so a half-built texture fails the tests that expect a picture.
bool Loaded(const ZqTexture& texture)
{
    return texture.m_resource != nullptr && texture.m_srv != nullptr;
}

// Built from the fixture root macro and not from the working folder, since the tests work inside a
// scratch folder by the time they copy it.
fs::path PlainPicture()
{
    return fs::path(ZQ_FIXTURES) / "texture_table" / "plain.png";
}

// Slots that have no file at all: the missing second plate and three slots never filled.
const std::set<int> kNeverLoaded = {60, 91, 92, 93};

// Each test gets a Game that has loaded nothing yet. A test lays out the files it wants under the
// relative path Assets/Texture and then calls LoadTextures itself, so the folder's contents at
// that moment decide which slots fill.
class TextureTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Taken before the scratch folder is made: from then on the relative Assets paths lead
        // into the scratch folder, and this one would no longer find the build's pictures.
        m_builtAssets = fs::current_path() / "Assets" / "Texture";
        harness::StartFramework(false);
        m_folder = std::make_unique<harness::ScratchFolder>();
        m_game = std::make_unique<Game>();
    }
    void TearDown() override
    {
        // The test framework runs TearDown even when SetUp stopped early, so m_game may still be
        // null here. The textures are released while the Game exists, and the folder goes last.
        if (m_game) m_game->Release();
        m_game.reset();
        m_folder.reset();
    }

    fs::path m_builtAssets;  // the pictures the build generated, if it did
    std::unique_ptr<harness::ScratchFolder> m_folder;
    std::unique_ptr<Game> m_game;
};

TEST_F(TextureTable, LoadsTheClockIconTwiceAsTwoSeparateTextures)
{
    // copy_file does not create parent folders, so the ICON folder has to exist first.
    fs::create_directories("Assets/Texture/ICON");
    fs::copy_file(PlainPicture(), "Assets/Texture/ICON/11-01.png");
    m_game->LoadTextures();

    // Slots 64 and 71 are both filled from the single file copied above. The asserts come first
    // because the comparisons below mean nothing for slots that hold null.
    const ZqTexture& icon = m_game->m_textures[64];
    const ZqTexture& clock = m_game->m_textures[71];
    ASSERT_TRUE(Loaded(icon));
    ASSERT_TRUE(Loaded(clock));
    // Different resources and different views, although the paths below are equal: the second slot
    // reads the same file again and does not share the first slot's texture.
    EXPECT_NE(icon.m_resource, clock.m_resource);
    EXPECT_NE(icon.m_srv, clock.m_srv);
    EXPECT_EQ(icon.m_filepath, "Assets/Texture/ICON/11-01.png");
    EXPECT_EQ(clock.m_filepath, icon.m_filepath);

    // Every other slot's file is missing here, so they are all empty and nothing stopped.
    for (int slot = 0; slot < TextureSlot::Count; ++slot) {
        if (slot == 64 || slot == 71) continue;
        EXPECT_FALSE(Loaded(m_game->m_textures[slot])) << "slot " << slot;
    }
}

TEST_F(TextureTable, HandsTheScenesTheirSlotsInOrder)
{
    // The scratch folder is empty here, so no slot gets a picture. That does not matter: the
    // scenes are compared by the address of the slot they were handed, not by what it holds.
    m_game->LoadTextures();
    // The table is contiguous, so slot n is t + n, and a wrong hand-over shows up as a different
    // address.
    const ZqTexture* t = m_game->m_textures.data();

    // Position in this list is the argument's place, the value is its slot. The order is not
    // ascending throughout: i = 9 expects slot 45 and i = 10 expects slot 42, reported as stage
    // arguments 10 and 11. Sorting the list would break the check.
    const int stageSlots[16] = {0, 2, 3, 4, 35, 36, 37, 38, 39, 45, 42, 46, 47, 48, 58, 71};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(m_game->m_stageScene.m_textures[i], t + stageSlots[i]) << "stage argument " << i + 1;
    }

    const StageSelectScene& select = m_game->m_stageSelectScene;
    // The name goes into the failure message, because a mismatch of two pointers prints nothing
    // but addresses.
    struct Handed {
        const ZqTexture* got;
        int slot;
        const char* name;
    };
    const Handed handed[] = {
        {select.m_background, 3, "stage select background"},
        {select.m_tileBase, 4, "stage select tile base"},
        {select.m_starTexture, 37, "stage select star"},
        {select.m_trailTexture, 38, "stage select trail"},
        {select.m_plateBase, 59, "stage select plate base"},
        {select.m_startCaption, 77, "stage select Start"},
        {select.m_cancelCaption, 121, "stage select Cancel"},
        {select.m_backCaption, 112, "stage select Back"},
        {select.m_bestRankCaption, 113, "stage select best rank"},
        {select.m_rankLetterBase, 103, "stage select rank letters"},
        {select.m_smallBoard, 109, "stage select board"},
        {select.m_stageCaption, 111, "stage select Stage"},
        {select.m_digitBase, 48, "stage select digits"},
        {select.m_upArrowIcon, 74, "stage select up arrow"},
        {select.m_downArrowIcon, 75, "stage select down arrow"},
        {m_game->m_endCreditsScene.m_back, 95, "credits back"},
        {m_game->m_endCreditsScene.m_congratulation, 94, "credits congratulation"},
        {m_game->m_endCreditsScene.m_roll1, 96, "credits roll 1"},
        {m_game->m_endCreditsScene.m_roll2, 97, "credits roll 2"},
        {m_game->m_endCreditsScene.m_roll3, 98, "credits roll 3"},
    };
    for (const Handed& h : handed) EXPECT_EQ(h.got, t + h.slot) << h.name;
}

// As in the test before, addresses of slots are compared, so no pictures are needed.
TEST_F(TextureTable, HandsTheTitleTheMenuAndTheStageClearTheirSlotsInOrder)
{
    m_game->LoadTextures();
    const ZqTexture* t = m_game->m_textures.data();
    struct Handed {
        const ZqTexture* got;
        int slot;
        const char* name;
    };

    const TitleScene& title = m_game->m_titleScene;
    const StageClearScene& clear = m_game->m_stageClearScene;
    const MenuScene& menu = m_game->m_menuScene;
    // A slot of -1 stands for a null pointer. In the menu rows the number in the name is the
    // argument's place, and it repeats where the scene and its panels each keep the same texture:
    // argument 3, slot 59, sits in four members, and the dialog plate is derived from it as 59 + 2
    // = 61.
    const Handed handed[] = {
        {title.m_astronaut, 0, "title astronaut"},
        {title.m_background, 3, "title background"},
        {title.m_tileBase, 4, "title tile base"},
        {title.m_starTexture, 37, "title star"},
        {title.m_trailTexture, 38, "title trail"},
        {title.m_buttonPlate, 59, "title plate"},
        {title.m_startIcon, 64, "title Start icon"},
        {title.m_menuIcon, 65, "title Menu icon"},
        {title.m_labels[TitleScene::kMenuCaption].texture, 76, "title Menu caption"},
        {title.m_labels[TitleScene::kStartCaption].texture, 77, "title Start caption"},
        {title.m_labels[TitleScene::kGameTitle].texture, 78, "title game title"},
        {title.m_labels[TitleScene::kFooter].texture, 79, "title footer"},

        {clear.m_widgets[StageClearScene::kBackground].texture, 3, "clear background"},
        {clear.m_starTexture, 37, "clear star"},
        {clear.m_trailTexture, 38, "clear trail"},
        {clear.m_widgets[StageClearScene::kButtonPlate].texture, 59, "clear plate"},
        {clear.m_widgets[StageClearScene::kRankColon].texture, 58, "clear rank colon"},
        {clear.m_widgets[StageClearScene::kTimeColon].texture, -1, "clear time colon: borrows the rank colon's"},
        {clear.m_widgets[StageClearScene::kStageClearCaption].texture, 99, "clear caption"},
        {clear.m_widgets[StageClearScene::kNextCaption].texture, 100, "clear Next"},
        {clear.m_widgets[StageClearScene::kClearTimeCaption].texture, 101, "clear time caption"},
        {clear.m_widgets[StageClearScene::kRankCaption].texture, 102, "clear rank caption"},
        {clear.m_rankLetterBase, 103, "clear rank letters"},
        {clear.m_widgets[StageClearScene::kSmallBoard].texture, 109, "clear small board"},
        {clear.m_widgets[StageClearScene::kLargeBoard].texture, 110, "clear large board"},

        // The menu's 28, in their irregular order, as the scene and its panels keep them.
        {menu.m_background, 3, "menu 1 background"},
        {menu.m_trail, 38, "menu 2 trail"},
        {menu.m_plateBase, 59, "menu 3 plate base"},
        {menu.m_dialogPlate, 61, "menu 3 + 2 dialog plate"},
        {menu.m_trophyPanel.m_plateBase, 59, "menu 3 trophy plate base"},
        {menu.m_resetPanel.m_plateBase, 59, "menu 3 reset plate base"},
        {menu.m_soundPanel.m_plateBase, 59, "menu 3 sound plate base"},
        {menu.m_gameScreenIcon, 64, "menu 4 game-screen icon"},
        {menu.m_resetPanel.m_buttonIcon, 66, "menu 5 reset icon"},
        {menu.m_soundPanel.m_buttonIcon, 73, "menu 6 sound icon"},
        {menu.m_trophyPanel.m_medal, 67, "menu 7 trophy medal"},
        {menu.m_titleScreenIcon, 68, "menu 8 title-screen icon"},
        {menu.m_yesIcon, 69, "menu 9 Yes icon"},
        {menu.m_resetPanel.m_yesIcon, 69, "menu 9 reset Yes icon"},
        {menu.m_noIcon, 70, "menu 10 No icon"},
        {menu.m_resetPanel.m_noIcon, 70, "menu 10 reset No icon"},
        {menu.m_gameScreenCaption, 80, "menu 11 game-screen caption"},
        {menu.m_resetPanel.m_caption, 114, "menu 12 reset caption"},
        {menu.m_soundPanel.m_caption, 115, "menu 13 sound caption"},
        {menu.m_trophyPanel.m_caption, 83, "menu 14 trophy caption"},
        {menu.m_titleScreenCaption, 84, "menu 15 title-screen caption"},
        {menu.m_yesLabel, 85, "menu 16 Yes label"},
        {menu.m_resetPanel.m_yesLabel, 85, "menu 16 reset Yes label"},
        {menu.m_noLabel, 86, "menu 17 No label"},
        {menu.m_resetPanel.m_noLabel, 86, "menu 17 reset No label"},
        {menu.m_titleScreenQuestion, 87, "menu 18 title-screen question"},
        {menu.m_gameScreenQuestion, 88, "menu 19 game-screen question"},
        {menu.m_resetPanel.m_questionLine1, 119, "menu 20 reset question 1"},
        {menu.m_resetPanel.m_questionLine2, 120, "menu 21 reset question 2"},
        {menu.m_soundPanel.m_heading, 116, "menu 22 sound heading"},
        {menu.m_soundPanel.m_plusIcon, 117, "menu 23 Plus"},
        {menu.m_soundPanel.m_minusIcon, 118, "menu 24 Minus"},
        {menu.m_trophyPanel.m_escapeCaption, 122, "menu 25 Escape"},
        {menu.m_trophyPanel.m_masterCaption, 123, "menu 26 MasterZelrin"},
        {menu.m_trophyPanel.m_collectorCaption, 124, "menu 27 ItemCollector"},
        {menu.m_soundPanel.m_digitBase, 48, "menu 28 digit base"},
    };
    for (const Handed& h : handed) {
        // The negative slot is turned into null before any arithmetic, since t - 1 would point
        // outside the table.
        const ZqTexture* expected = h.slot < 0 ? nullptr : t + h.slot;
        EXPECT_EQ(h.got, expected) << h.name;
    }
}

// Each case starts from a full copy of the built pictures, spoils at most one file and checks the
// whole table, so a failure that spreads to a neighbouring slot is caught as well as one that is
// missed.
TEST_F(TextureTable, AMissingOrBrokenPictureEmptiesOnlyItsOwnSlot)
{
    if (!fs::exists(m_builtAssets / "ICON" / "11-01.png")) {
        GTEST_SKIP() << "the build has not generated the pictures in " << m_builtAssets;
    }
    struct Case {
        const char* file;  // under Assets/Texture/
        bool broken;       // replaced by a file that does not decode, instead of removed
        // The slots expected to be empty on top of kNeverLoaded. It is a set because one file can
        // feed two slots, as the clock icon does.
        std::set<int> emptied;
        const char* name;
    };
    // The first case, with a null file, is the baseline that leaves the copy untouched. The others
    // tie a file to its slot: digit 3.png is slot 51, three after the digit base at 48.
    const Case cases[] = {
        {nullptr, false, {}, "nothing missing"},
        {"Free Pixel Space Platform Pack/Astronaut/AstroJump.png", false, {0}, "the astronaut"},
        {"Fantasy Wooden GUI  Free/normal_ui_set A/UI board Large  parchment.png", false, {110}, "the parchment"},
        {"0_Our Texture/String/3.png", false, {51}, "one digit"},
        {"1_Remodeling/Button/Platform_04.png", false, {62}, "one plate"},
        {"0_Our Texture/Effect/Jet Effect/Octagon.png", true, {35}, "a jet picture that does not decode"},
        {"ICON/11-01.png", false, {64, 71}, "the clock icon, both of its slots"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so a picture removed in one is back in the next. It is
        // declared before the Game and therefore outlives it within the iteration.
        harness::ScratchFolder folder;
        // The recursive copy creates Assets/Texture itself but not its parent. Because it is a
        // real copy, the removal below leaves the build's own pictures alone.
        fs::create_directories("Assets");
        fs::copy(m_builtAssets, "Assets/Texture", fs::copy_options::recursive);
        if (c.file) {
            const fs::path victim = fs::path("Assets/Texture") / c.file;
            // fs::remove just returns false for a file that is not there, so without this a wrong
            // path in the table would look like a loading error.
            ASSERT_TRUE(fs::exists(victim)) << c.name << ": " << victim;
            fs::remove(victim);
            // The old file has to be gone first: copy_file without an overwrite option fails when
            // the target exists.
            if (c.broken) fs::copy_file(fs::path(ZQ_FIXTURES) / "texture_table" / "broken.png", victim);
        }
        auto game = std::make_unique<Game>();
        game->LoadTextures();
        int loaded = 0;
        for (int slot = 0; slot < TextureSlot::Count; ++slot) {
            // A slot may be empty for two reasons: it never has a picture, or this case spoiled
            // its file.
            const bool expected = !kNeverLoaded.count(slot) && !c.emptied.count(slot);
            EXPECT_EQ(Loaded(game->m_textures[slot]), expected) << c.name << ", slot " << slot;
            loaded += Loaded(game->m_textures[slot]) ? 1 : 0;
        }
        // The total guards the size of the table too. With four slots never loaded, 122 fits a
        // Count of 126, and an added slot that loads would make it 123. For the clock icon case it
        // is 122 - 2 = 120.
        EXPECT_EQ(loaded, 122 - static_cast<int>(c.emptied.size())) << c.name;
        game->Release();
        // Checked while the Game is still alive, so it is Release that must empty the slots and
        // not the destructor.
        for (const ZqTexture& texture : game->m_textures) ASSERT_FALSE(Loaded(texture)) << c.name;
    }
}

}  // namespace
