// The texture table: every picture of the game, loaded once at start into a fixed slot.
#include <string>

#include "game/Game.h"

namespace {

// One row of the load list. A row carries its own slot number, so the order of the rows does not
// matter and gaps in the numbering are allowed. Two rows with the same slot would both be loaded
// into it, one after the other.
struct SlotFile {
    // Index into Game::m_textures, used without a range check, so it must lie in 0..125. Scenes
    // are given slots by number further down; moving a picture to another slot means changing
    // those numbers and, for a family, the matching TextureSlot value as well.
    int slot;
    // Points to a string literal, so nothing has to be freed. The path is relative and is resolved
    // against the working folder at the time of loading.
    const char* path;
};

// Every slot with a file of its own; the digits and button plates are loaded in loops below.
// The double blanks and the two spellings of octagon are the folders' real names.
constexpr SlotFile kSlotFiles[] = {
    {0, "Assets/Texture/Free Pixel Space Platform Pack/Astronaut/AstroJump.png"},
    {1, "Assets/Texture/Free Pixel Space Platform Pack/Astronaut/AstroLadder.png"},
    {2, "Assets/Texture/Pixel Adventure 1/Main Characters/Pink Man/Idle (32x32).png"},
    {3, "Assets/Texture/Free Pixel Space Platform Pack/Background/SpaceBackGround.png"},
    {4, "Assets/Texture/Free Pixel Space Platform Pack/Tiles/TileFull.png"},
    {5, "Assets/Texture/Free Pixel Space Platform Pack/Portal/PortalOn.png"},
    {6, "Assets/Texture/0_Our Texture/Bullet/AlienBullet.png"},
    {7, "Assets/Texture/Pixel Adventure 1/Main Characters/Mask Dude/Run (32x32).png"},
    {8, "Assets/Texture/Pixel Adventure 1/Main Characters/Ninja Frog/Run (32x32).png"},
    {9, "Assets/Texture/1_Remodeling/Enemies/Bat.png"},
    {10, "Assets/Texture/Free Pixel Space Platform Pack/Crystals/Crystal_01.png"},
    {11, "Assets/Texture/0_Our Texture/Effect/Electric Effect/Electric.png"},
    {12, "Assets/Texture/Pixel Adventure 1/Traps/Trampoline/Jump (28x28).png"},
    {13, "Assets/Texture/ICON/62-01.png"},
    {14, "Assets/Texture/ICON/72-01.png"},
    {15, "Assets/Texture/Pixel Adventure 1/Traps/Saw/On (38x38).png"},
    {16, "Assets/Texture/1_Remodeling/Skull/Skull.png"},
    {17, "Assets/Texture/1_Remodeling/BlackHole/BlackHole.png"},
    {18, "Assets/Texture/Free Pixel Space Platform Pack/Spikes/Spike_03.png"},
    {19, "Assets/Texture/Free Pixel Space Platform Pack/Spikes/Spike_02.png"},
    {20, "Assets/Texture/Free Pixel Space Platform Pack/Spikes/Spike_05.png"},
    {21, "Assets/Texture/Free Pixel Space Platform Pack/Spikes/Spike_04.png"},
    {22, "Assets/Texture/Free Pixel Space Platform Pack/Spikes/Spike_01.png"},
    {23, "Assets/Texture/Free Pixel Space Platform Pack/Plants/GrassDown_01.png"},
    {24, "Assets/Texture/Free Pixel Space Platform Pack/Plants/GrassDown_02.png"},
    {25, "Assets/Texture/Free Pixel Space Platform Pack/Plants/GrassUp.png"},
    {26, "Assets/Texture/Free Pixel Space Platform Pack/Plants/GreenBush.png"},
    {27, "Assets/Texture/Free Pixel Space Platform Pack/Plants/GreenTree_01.png"},
    {28, "Assets/Texture/Free Pixel Space Platform Pack/Plants/GreenTree_02.png"},
    {29, "Assets/Texture/Free Pixel Space Platform Pack/Plants/GreenTree_03.png"},
    {30, "Assets/Texture/Free Pixel Space Platform Pack/Plants/VioletMushroom_01.png"},
    {31, "Assets/Texture/Free Pixel Space Platform Pack/Plants/VioletMushroom_02.png"},
    {32, "Assets/Texture/Free Pixel Space Platform Pack/Plants/VioletTree_01.png"},
    {33, "Assets/Texture/Free Pixel Space Platform Pack/Plants/VioletTree_02.png"},
    {34, "Assets/Texture/Free Pixel Space Platform Pack/Plants/VioletTree_03.png"},
    {35, "Assets/Texture/0_Our Texture/Effect/Jet Effect/Octagon.png"},
    {36, "Assets/Texture/0_Our Texture/Effect/Heal Effect/Heal.png"},
    {37, "Assets/Texture/0_Our Texture/Effect/Star Effect/octagon.png"},
    {38, "Assets/Texture/0_Our Texture/Effect/Shower Effect/octagon.png"},
    {39, "Assets/Texture/0_Our Texture/Effect/Damage Effect/Circle.png"},
    {40, "Assets/Texture/0_Our Texture/Effect/Damage Effect/Light.png"},
    {41, "Assets/Texture/0_Our Texture/Effect/Damage Effect/Radial.png"},
    {42, "Assets/Texture/0_Our Texture/UI/Oxygen.png"},
    {43, "Assets/Texture/0_Our Texture/UI/OxygenGage.png"},
    {44, "Assets/Texture/0_Our Texture/UI/OxygenFrame.png"},
    {45, "Assets/Texture/0_Our Texture/UI/MapFrame.png"},
    {46, "Assets/Texture/0_Our Texture/String/MButton.png"},
    {47, "Assets/Texture/0_Our Texture/String/SpaceButton.png"},
    {58, "Assets/Texture/0_Our Texture/String/colon.png"},
    // The title's and menu's icon and the stage clock are the same picture in two slots.
    {64, "Assets/Texture/ICON/11-01.png"},
    {65, "Assets/Texture/ICON/16-01.png"},
    {66, "Assets/Texture/ICON/95-01.png"},
    {67, "Assets/Texture/ICON/103-01.png"},
    {68, "Assets/Texture/ICON/3-01.png"},
    {69, "Assets/Texture/ICON/15-01.png"},
    {70, "Assets/Texture/ICON/18-01.png"},
    {71, "Assets/Texture/ICON/11-01.png"},
    {72, "Assets/Texture/ICON/65-01.png"},
    {73, "Assets/Texture/ICON/25-01.png"},
    {74, "Assets/Texture/ICON/31-01.png"},
    {75, "Assets/Texture/ICON/32-01.png"},
    {76, "Assets/Texture/0_Our Texture/String/Menu.png"},
    {77, "Assets/Texture/0_Our Texture/String/Start.png"},
    {78, "Assets/Texture/0_Our Texture/String/GameTitle.png"},
    {79, "Assets/Texture/0_Our Texture/String/Copyright2021.png"},
    {80, "Assets/Texture/0_Our Texture/String/GameScreen.png"},
    {81, "Assets/Texture/0_Our Texture/String/Save.png"},
    {82, "Assets/Texture/0_Our Texture/String/Load.png"},
    {83, "Assets/Texture/0_Our Texture/String/Trophy.png"},
    {84, "Assets/Texture/0_Our Texture/String/TitleScreen.png"},
    {85, "Assets/Texture/0_Our Texture/String/Yes.png"},
    {86, "Assets/Texture/0_Our Texture/String/No.png"},
    {87, "Assets/Texture/0_Our Texture/String/QuestionMoveTitle.png"},
    {88, "Assets/Texture/0_Our Texture/String/QuestionMoveGame.png"},
    {89, "Assets/Texture/0_Our Texture/String/QuestionSave.png"},
    {90, "Assets/Texture/0_Our Texture/String/QuestionLoad.png"},
    {94, "Assets/Texture/0_Our Texture/End Credit/Phrase/Congratulation.png"},
    {95, "Assets/Texture/0_Our Texture/End Credit/Back/EndRollBack.png"},
    {96, "Assets/Texture/0_Our Texture/End Credit/Phrase/EndRoll1.png"},
    {97, "Assets/Texture/0_Our Texture/End Credit/Phrase/EndRoll2.png"},
    {98, "Assets/Texture/0_Our Texture/End Credit/Phrase/EndRoll3.png"},
    {99, "Assets/Texture/0_Our Texture/String/StageClear.png"},
    {100, "Assets/Texture/0_Our Texture/String/Next.png"},
    {101, "Assets/Texture/0_Our Texture/String/ClearTime.png"},
    {102, "Assets/Texture/0_Our Texture/String/Rank.png"},
    {103, "Assets/Texture/0_Our Texture/String/S.png"},
    {104, "Assets/Texture/0_Our Texture/String/A.png"},
    {105, "Assets/Texture/0_Our Texture/String/B.png"},
    {106, "Assets/Texture/0_Our Texture/String/C.png"},
    {107, "Assets/Texture/0_Our Texture/String/D.png"},
    {108, "Assets/Texture/0_Our Texture/String/E.png"},
    {109, "Assets/Texture/Fantasy Wooden GUI  Free/normal_ui_set A/UI board Small Set.png"},
    {110, "Assets/Texture/Fantasy Wooden GUI  Free/normal_ui_set A/UI board Large  parchment.png"},
    {111, "Assets/Texture/0_Our Texture/String/Stage.png"},
    {112, "Assets/Texture/0_Our Texture/String/Back.png"},
    {113, "Assets/Texture/0_Our Texture/String/MaxRank.png"},
    {114, "Assets/Texture/0_Our Texture/String/Reset.png"},
    {115, "Assets/Texture/0_Our Texture/String/Sound.png"},
    {116, "Assets/Texture/0_Our Texture/String/SettingSound.png"},
    {117, "Assets/Texture/0_Our Texture/String/Plus.png"},
    {118, "Assets/Texture/0_Our Texture/String/Minus.png"},
    {119, "Assets/Texture/0_Our Texture/String/QuestionDelete.png"},
    {120, "Assets/Texture/0_Our Texture/String/QuestionReallyGood.png"},
    {121, "Assets/Texture/0_Our Texture/String/Cancel.png"},
    {122, "Assets/Texture/0_Our Texture/String/Escape.png"},
    {123, "Assets/Texture/0_Our Texture/String/MasterZelrin.png"},
    {124, "Assets/Texture/0_Our Texture/String/ItemCollector.png"},
    {125, "Assets/Texture/0_Our Texture/String/FastForwardWithLeftClick.png"},
};

}  // namespace

// Fills the slots from the list, then the digits and plates by computed path, and last hands each
// scene the addresses of the slots it draws from. The addresses point at the array's elements, not
// at loaded pictures, so they are valid even for a slot whose file failed. They stay valid as long
// as the Game does, since the array is a fixed-size member that never moves.
void Game::LoadTextures()
{
    // A file that fails to load leaves only its own slot empty; the game goes on.
    for (const SlotFile& file : kSlotFiles) m_textures[file.slot].Load(file.path, false, false, false);

    // Digit n goes to slot 48 + n, so 7 lands in slot 55 and a scene that holds the address of
    // digit 0 reaches any digit by adding its value. The ten fill slots 48 to 57 exactly; slot 58
    // right after them is the colon.
    for (int n = 0; n <= 9; ++n) {
        const std::string path = "Assets/Texture/0_Our Texture/String/" + std::to_string(n) + ".png";
        m_textures[TextureSlot::DigitBase + n].Load(path, false, false, false);
    }
    // There is no second plate: slot 60 stays empty and nothing reaches plate base + 1.
    for (int n : {0, 2, 3, 4}) {
        // File numbers start at 1 and offsets at 0: n = 2 loads Platform_03 into slot 61. The
        // values 0, 2, 3 and 4 fill slots 59, 61, 62 and 63. An n of 5 would reach slot 64, which
        // already holds an icon from the list.
        const std::string path = "Assets/Texture/1_Remodeling/Button/Platform_0" + std::to_string(n + 1) + ".png";
        m_textures[TextureSlot::PlateBase + n].Load(path, false, false, false);
    }
    // Slots 91..93 were never filled either.

    const auto* t = m_textures.data();
    // In all six calls the arguments have one type and are matched by position alone, so two
    // swapped slots still compile and simply show the wrong picture. Compare with the parameter
    // list of the scene before changing one. The title gets the jumping astronaut, background,
    // tile, two particle pictures, the first plate, two icons and its four captions.
    m_titleScene.SetTextures(t + 0, t + 3, t + 4, t + 37, t + 38, t + 59, t + 64, t + 65, t + 76, t + 77, t + 78,
                             t + 79);
    // Several of these are first members of a family: t + 39 starts the three damage pictures, t +
    // 42 the oxygen pictures, t + 48 the digits. The neighbours are reached by adding to the
    // address, so a family must stay contiguous. The map frame, t + 45, comes before the oxygen
    // pictures here although its slot number is higher.
    m_stageScene.SetTextures(t + 0, t + 2, t + 3, t + 4, t + 35, t + 36, t + 37, t + 38, t + 39, t + 45, t + 42,
                             t + 46, t + 47, t + 48, t + 58, t + 71);
    // The slot numbers do not rise steadily, since the order is the scene's and not the table's. t
    // + 103 is the letter S, the first of the six rank letters S, A, B, C, D, E in slots 103 to
    // 108; t + 48 is the digit 0.
    m_stageSelectScene.SetTextures(t + 3, t + 4, t + 37, t + 38, t + 59, t + 77, t + 121, t + 112, t + 113, t + 103,
                                   t + 109, t + 111, t + 48, t + 74, t + 75);
    // The menu takes the longest list: plates, icons, captions, the Yes and No labels, the
    // questions and the digits. Yes and No are t + 85 and t + 86, and the question about moving to
    // the game screen is t + 88, after the one about the title at t + 87.
    m_menuScene.SetTextures(t + 3, t + 38, t + 59, t + 64, t + 66, t + 73, t + 67, t + 68, t + 69, t + 70, t + 80,
                            t + 114, t + 115, t + 83, t + 84, t + 85, t + 86, t + 87, t + 88, t + 119, t + 120,
                            t + 116, t + 117, t + 118, t + 122, t + 123, t + 124, t + 48);
    // The colon, the rank letters and the small board are the same slots other scenes use. A
    // picture is loaded once and shared by address, so replacing one of these files changes every
    // scene that draws it.
    m_stageClearScene.SetTextures(t + 3, t + 37, t + 38, t + 59, t + 58, t + 99, t + 100, t + 101, t + 102, t + 103,
                                  t + 109, t + 110);
    // The back picture comes first although its slot, 95, follows that of the congratulation, 94.
    // The three rolls then go in scrolling order, 96 to 98.
    m_endCreditsScene.SetTextures(t + 95, t + 94, t + 96, t + 97, t + 98);
}

// Goes over all 126 slots, including 60 and 91 to 93, which were never loaded, so releasing an
// empty texture has to be harmless. The scenes keep their addresses afterwards, but the pictures
// behind them are gone, so drawing must have ended before this call.
void Game::Release()
{
    for (ZqTexture& texture : m_textures) texture.Release();
}
