// The built Assets/ folder: every picture the texture table loads and every sound the
// scenes load is there, reads with the game's own readers, and has the size, frame
// layout and look that the code drawing it relies on. Runs in the build folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/Audio.h"
#include "platform/DirectXTex.h"

namespace fs = std::filesystem;

namespace {

// Decodes UTF-8 by hand because the sound names hold kana and kanji while the loaders take 16-bit
// strings. A sequence cut off by the end of the string stops there instead of reading past it.
std::u16string Utf16(const std::string& s)
{
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        // The lead byte tells how many continuation bytes follow, and the mask below keeps its
        // payload bits. For E6 98 9F, extra is 2 and the mask 0x0F leaves 6; adding six bits twice
        // gives 0x198 and then 0x661F, the second character of the first sound's name.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra) {
            cp = c & (0x3F >> extra);
        }
        ++i;
        for (int k = 0; k < extra && i < s.size(); ++k, ++i) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        }
        // Code points above 0xFFFF need a surrogate pair. U+1F600 less 0x10000 is 0xF600, whose
        // upper bits give 0xD83D and whose low ten bits give 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
    return out;
}

// How the game draws a picture, and so what it must look like.
enum class Look {
    Opaque,   // full-screen or a solid tile: alpha 1 everywhere
    Colour,   // drawn white over a transparent surround
    Tinted,   // tinted: light art over a transparent surround
    Panel,    // a board drawn whole, edge to edge
};

// AtLeast accepts larger art. The rows marked Exactly are all frame sheets, where another size
// would shift the frame grid; slot 1 is a sheet with just a minimum size.
enum class Fit { AtLeast, Exactly };

struct Pic {
    int slot;
    const char* path;       // under Assets/Texture/
    int w, h;               // minimum size, or the exact size of a frame strip
    Fit fit;
    Look look;
    // Zero means the whole picture counts as one frame. Bat.png, 368 x 60 with frames of 46 x 30,
    // is 8 columns by 2 rows.
    int frameW = 0, frameH = 0;  // frame grid, when the picture is a sheet
};

constexpr Fit kMin = Fit::AtLeast;
constexpr Fit kExact = Fit::Exactly;
constexpr Look kOpaque = Look::Opaque, kColour = Look::Colour, kTinted = Look::Tinted, kPanel = Look::Panel;

// These prefixes end in a slash and join the literal that follows them at compile time, so they
// work only in front of a string literal, not a variable.
#define SPACE "Free Pixel Space Platform Pack/"
#define ADV "Pixel Adventure 1/"
#define OURS "0_Our Texture/"
#define STR "0_Our Texture/String/"
#define REMODEL "1_Remodeling/"
// The double space belongs to the folder name; paths are matched character for character.
#define WOOD "Fantasy Wooden GUI  Free/normal_ui_set A/"

// Slots 60, 71 and 91 to 93 have no row, which leaves 121 rows for slots 0 to 125. The slot number
// serves only to label failures; the tests find pictures by path. Adding or removing a row also
// means changing the totals in the first test and in the generator test.
const Pic kPictures[] = {
    {0, SPACE "Astronaut/AstroJump.png", 480, 480, kMin, kColour},
    {1, SPACE "Astronaut/AstroLadder.png", 960, 480, kMin, kTinted, 480, 480},
    {2, ADV "Main Characters/Pink Man/Idle (32x32).png", 320, 32, kExact, kColour, 32, 32},
    {3, SPACE "Background/SpaceBackGround.png", 1920, 1080, kMin, kOpaque},
    {4, SPACE "Tiles/TileFull.png", 540, 540, kMin, kOpaque},
    {5, SPACE "Portal/PortalOn.png", 540, 540, kMin, kColour},
    {6, OURS "Bullet/AlienBullet.png", 250, 250, kMin, kTinted},
    {7, ADV "Main Characters/Mask Dude/Run (32x32).png", 352, 32, kExact, kColour, 32, 32},
    {8, ADV "Main Characters/Ninja Frog/Run (32x32).png", 352, 32, kExact, kColour, 32, 32},
    {9, REMODEL "Enemies/Bat.png", 368, 60, kExact, kTinted, 46, 30},
    {10, SPACE "Crystals/Crystal_01.png", 480, 480, kMin, kColour},
    {11, OURS "Effect/Electric Effect/Electric.png", 32, 32, kMin, kTinted},
    {12, ADV "Traps/Trampoline/Jump (28x28).png", 196, 28, kExact, kColour, 28, 28},
    {13, "ICON/62-01.png", 255, 255, kMin, kTinted},
    {14, "ICON/72-01.png", 255, 255, kMin, kTinted},
    {15, ADV "Traps/Saw/On (38x38).png", 418, 38, kExact, kColour, 38, 38},
    {16, REMODEL "Skull/Skull.png", 676, 54, kExact, kColour, 52, 54},
    {17, REMODEL "BlackHole/BlackHole.png", 1024, 1024, kExact, kTinted, 512, 512},
    {18, SPACE "Spikes/Spike_03.png", 480, 480, kMin, kColour},
    {19, SPACE "Spikes/Spike_02.png", 470, 480, kMin, kColour},
    {20, SPACE "Spikes/Spike_05.png", 470, 480, kMin, kColour},
    {21, SPACE "Spikes/Spike_04.png", 480, 480, kMin, kColour},
    {22, SPACE "Spikes/Spike_01.png", 960, 960, kMin, kColour},
    {23, SPACE "Plants/GrassDown_01.png", 480, 480, kMin, kColour},
    {24, SPACE "Plants/GrassDown_02.png", 480, 480, kMin, kColour},
    {25, SPACE "Plants/GrassUp.png", 480, 480, kMin, kColour},
    {26, SPACE "Plants/GreenBush.png", 480, 480, kMin, kColour},
    {27, SPACE "Plants/GreenTree_01.png", 480, 480, kMin, kColour},
    {28, SPACE "Plants/GreenTree_02.png", 480, 480, kMin, kColour},
    {29, SPACE "Plants/GreenTree_03.png", 960, 960, kMin, kColour},
    {30, SPACE "Plants/VioletMushroom_01.png", 480, 480, kMin, kColour},
    {31, SPACE "Plants/VioletMushroom_02.png", 480, 480, kMin, kColour},
    {32, SPACE "Plants/VioletTree_01.png", 480, 480, kMin, kColour},
    {33, SPACE "Plants/VioletTree_02.png", 480, 480, kMin, kColour},
    {34, SPACE "Plants/VioletTree_03.png", 480, 480, kMin, kColour},
    {35, OURS "Effect/Jet Effect/Octagon.png", 32, 32, kMin, kTinted},
    {36, OURS "Effect/Heal Effect/Heal.png", 250, 250, kMin, kColour},
    {37, OURS "Effect/Star Effect/octagon.png", 32, 32, kMin, kTinted},
    {38, OURS "Effect/Shower Effect/octagon.png", 32, 32, kMin, kTinted},
    {39, OURS "Effect/Damage Effect/Circle.png", 500, 500, kMin, kTinted},
    {40, OURS "Effect/Damage Effect/Light.png", 500, 500, kMin, kTinted},
    {41, OURS "Effect/Damage Effect/Radial.png", 500, 500, kMin, kTinted},
    {42, OURS "UI/Oxygen.png", 400, 400, kMin, kTinted},
    {43, OURS "UI/OxygenGage.png", 1000, 200, kMin, kOpaque},
    {44, OURS "UI/OxygenFrame.png", 1016, 216, kMin, kPanel},
    {45, OURS "UI/MapFrame.png", 100, 500, kMin, kTinted},
    {46, STR "MButton.png", 895, 149, kMin, kTinted},
    {47, STR "SpaceButton.png", 1300, 150, kMin, kTinted},
    {48, STR "0.png", 110, 150, kMin, kTinted},
    {49, STR "1.png", 110, 150, kMin, kTinted},
    {50, STR "2.png", 110, 150, kMin, kTinted},
    {51, STR "3.png", 110, 150, kMin, kTinted},
    {52, STR "4.png", 110, 150, kMin, kTinted},
    {53, STR "5.png", 110, 150, kMin, kTinted},
    {54, STR "6.png", 110, 150, kMin, kTinted},
    {55, STR "7.png", 110, 150, kMin, kTinted},
    {56, STR "8.png", 110, 150, kMin, kTinted},
    {57, STR "9.png", 110, 150, kMin, kTinted},
    {58, STR "colon.png", 150, 150, kMin, kTinted},
    {59, REMODEL "Button/Platform_01.png", 400, 360, kMin, kTinted},
    {61, REMODEL "Button/Platform_03.png", 250, 260, kMin, kTinted},
    {62, REMODEL "Button/Platform_04.png", 1, 1, kMin, kTinted},
    {63, REMODEL "Button/Platform_05.png", 400, 300, kMin, kTinted},
    {64, "ICON/11-01.png", 255, 255, kMin, kTinted},  // also slot 71
    {65, "ICON/16-01.png", 255, 255, kMin, kTinted},
    {66, "ICON/95-01.png", 255, 255, kMin, kTinted},
    {67, "ICON/103-01.png", 256, 256, kMin, kTinted},
    {68, "ICON/3-01.png", 255, 255, kMin, kTinted},
    {69, "ICON/15-01.png", 256, 256, kMin, kTinted},
    {70, "ICON/18-01.png", 256, 256, kMin, kTinted},
    {72, "ICON/65-01.png", 255, 255, kMin, kTinted},
    {73, "ICON/25-01.png", 255, 255, kMin, kTinted},
    {74, "ICON/31-01.png", 255, 255, kMin, kColour},
    {75, "ICON/32-01.png", 255, 255, kMin, kColour},
    {76, STR "Menu.png", 600, 150, kMin, kTinted},
    {77, STR "Start.png", 600, 150, kMin, kTinted},
    {78, STR "GameTitle.png", 650, 300, kMin, kTinted},
    {79, STR "Copyright2021.png", 1200, 150, kMin, kColour},
    {80, STR "GameScreen.png", 450, 150, kMin, kTinted},
    {81, STR "Save.png", 1, 1, kMin, kColour},
    {82, STR "Load.png", 1, 1, kMin, kColour},
    {83, STR "Trophy.png", 750, 150, kMin, kTinted},
    {84, STR "TitleScreen.png", 600, 149, kMin, kTinted},
    {85, STR "Yes.png", 300, 150, kMin, kTinted},
    {86, STR "No.png", 450, 150, kMin, kTinted},
    {87, STR "QuestionMoveTitle.png", 895, 75, kMin, kColour},
    {88, STR "QuestionMoveGame.png", 895, 81, kMin, kColour},
    {89, STR "QuestionSave.png", 1, 1, kMin, kColour},
    {90, STR "QuestionLoad.png", 1, 1, kMin, kColour},
    {94, OURS "End Credit/Phrase/Congratulation.png", 1280, 720, kMin, kColour},
    {95, OURS "End Credit/Back/EndRollBack.png", 1280, 720, kMin, kOpaque},
    {96, OURS "End Credit/Phrase/EndRoll1.png", 1280, 720, kMin, kColour},
    {97, OURS "End Credit/Phrase/EndRoll2.png", 1280, 720, kMin, kColour},
    {98, OURS "End Credit/Phrase/EndRoll3.png", 1280, 720, kMin, kColour},
    {99, STR "StageClear.png", 895, 128, kMin, kColour},
    {100, STR "Next.png", 300, 150, kMin, kTinted},
    {101, STR "ClearTime.png", 750, 150, kMin, kTinted},
    {102, STR "Rank.png", 450, 150, kMin, kTinted},
    {103, STR "S.png", 125, 150, kMin, kTinted},
    {104, STR "A.png", 125, 150, kMin, kTinted},
    {105, STR "B.png", 125, 150, kMin, kTinted},
    {106, STR "C.png", 125, 150, kMin, kTinted},
    {107, STR "D.png", 125, 150, kMin, kTinted},
    {108, STR "E.png", 125, 150, kMin, kTinted},
    {109, WOOD "UI board Small Set.png", 721, 289, kMin, kPanel},
    {110, WOOD "UI board Large  parchment.png", 864, 553, kMin, kPanel},
    {111, STR "Stage.png", 600, 150, kMin, kColour},
    {112, STR "Back.png", 300, 150, kMin, kColour},
    {113, STR "MaxRank.png", 900, 150, kMin, kColour},
    {114, STR "Reset.png", 600, 150, kMin, kTinted},
    {115, STR "Sound.png", 600, 150, kMin, kTinted},
    {116, STR "SettingSound.png", 900, 150, kMin, kColour},
    {117, STR "Plus.png", 150, 150, kMin, kTinted},
    {118, STR "Minus.png", 150, 150, kMin, kTinted},
    {119, STR "QuestionDelete.png", 1440, 131, kMin, kColour},
    {120, STR "QuestionReallyGood.png", 1440, 131, kMin, kColour},
    {121, STR "Cancel.png", 750, 150, kMin, kTinted},
    {122, STR "Escape.png", 600, 150, kMin, kTinted},
    {123, STR "MasterZelrin.png", 1050, 150, kMin, kTinted},
    {124, STR "ItemCollector.png", 1350, 150, kMin, kTinted},
    {125, STR "FastForwardWithLeftClick.png", 1, 1, kMin, kColour},
};

// The expected channel count and length of a sound; both length limits are inclusive.
struct Sound {
    const char* path;       // under Assets/Sound/
    int channels;
    double minSeconds, maxSeconds;
    // Chooses the last waveform checks: music must be free of gaps and loop smoothly, while the
    // others must fade out at the end.
    bool music;
};

// Names are compared byte for byte with those on disk, so the kana must use the same Unicode form
// in both places: a composed ポ does not match ホ followed by a separate mark.
const Sound kSounds[] = {
    {"衛星の夜.wav", 2, 30, 180, true},
    {"Earth_2.wav", 2, 60, 180, true},   // one attempt lasts up to 150 s and resumes
    {"宇宙の彼方から.wav", 2, 20, 120, true},
    {"Blind_Stars.wav", 2, 30, 120, true},
    {"ポンッ！.wav", 1, 0.05, 0.4, false},
    {"CHIPTUNEダメージ.wav", 1, 0.1, 0.6, false},
};

// A view of four bytes inside the picture, not a copy, so it must not outlive the Picture it came
// from.
struct Rgba8 {
    const uint8_t* p;
    uint8_t r() const { return p[0]; }
    uint8_t g() const { return p[1]; }
    uint8_t b() const { return p[2]; }
    uint8_t a() const { return p[3]; }
};

// img points into memory that scratch owns, so it is valid only as long as scratch lives and is
// not loaded again.
struct Picture {
    DirectX::ScratchImage scratch;
    const DirectX::Image* img = nullptr;
    // Steps by rowPitch because rows may be padded beyond width * 4. The four bytes per pixel hold
    // because Load refuses other formats. Coordinates are not checked, so callers stay within
    // width and height.
    Rgba8 At(size_t x, size_t y) const { return {img->pixels + y * img->rowPitch + x * 4}; }
};

// Loads the way the texture table does: the WIC reader, one level.
::testing::AssertionResult Load(const std::string& path, Picture& out)
{
    // The path is relative, so the tests must start in the folder that holds Assets/.
    std::u16string wide = Utf16("Assets/Texture/" + path);
    DirectX::TexMetadata meta;
    // The cast works because WCHAR is a 16-bit type here, the same width as char16_t.
    HRESULT hr = DirectX::LoadFromWICFile(reinterpret_cast<const WCHAR*>(wide.c_str()), DirectX::WIC_FLAGS_NONE, &meta,
                                          out.scratch);
    if (FAILED(hr)) {
        return ::testing::AssertionFailure() << "does not load";
    }
    out.img = out.scratch.GetImage(0, 0, 0);
    // At reads bytes in R, G, B, A order, so another pixel format would give wrong colours without
    // any error.
    if (out.img == nullptr || out.img->format != DXGI_FORMAT_R8G8B8A8_UNORM) {
        return ::testing::AssertionFailure() << "not 8-bit RGBA";
    }
    return ::testing::AssertionSuccess();
}

// Returns paths relative to root with forward slashes, the form the tables use. Folders are left
// out, so an empty one goes unnoticed.
std::set<std::string> FilesUnder(const fs::path& root)
{
    std::set<std::string> files;
    // The recursive iterator throws on a missing folder; an empty set lets the caller report the
    // files by name instead.
    if (!fs::exists(root)) {
        return files;
    }
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) {
            files.insert(fs::relative(e.path(), root).generic_string());
        }
    }
    return files;
}

} // namespace

// Compares the tables and the disk in both directions, so a missing file and a leftover one both
// fail, each under its own name.
TEST(Assets, HoldExactlyTheTableOfPicturesAndTheSixSounds)
{
    std::set<std::string> expected;
    for (const Pic& p : kPictures) {
        expected.insert(std::string("Texture/") + p.path);
    }
    for (const Sound& s : kSounds) {
        expected.insert(std::string("Sound/") + s.path);
    }
    // A set drops duplicates, so a path listed twice lowers this count just as a lost row does.
    // Checked first, because the comparisons below mean little with a wrong table.
    ASSERT_EQ(expected.size(), 121u + 6u);
    std::set<std::string> found = FilesUnder("Assets/Texture");
    std::set<std::string> sounds = FilesUnder("Assets/Sound");
    std::set<std::string> all;
    for (const std::string& f : found) {
        all.insert("Texture/" + f);
    }
    for (const std::string& f : sounds) {
        all.insert("Sound/" + f);
    }
    for (const std::string& e : expected) {
        EXPECT_TRUE(all.count(e)) << "missing: Assets/" << e;
    }
    for (const std::string& f : all) {
        EXPECT_TRUE(expected.count(f)) << "not read by the game: Assets/" << f;
    }
    // The loop above would also report this file as unexpected; this check adds the reason.
    EXPECT_FALSE(fs::exists("Assets/Texture/1_Remodeling/Button/Platform_02.png")) << "slot 60 is never loaded";
    // The search above covers just Texture and Sound and ignores folders, so this one has to be
    // asked for directly.
    EXPECT_TRUE(fs::is_directory("Assets/Data/Score")) << "a clear could not be saved";
}

// Size and look are EXPECT checks, so one run reports many faults, but a picture that does not
// load ends the test because there are no pixels to examine.
TEST(Assets, EveryPictureLoadsWithTheSizeAndFramesItsUsersRead)
{
    for (const Pic& p : kPictures) {
        SCOPED_TRACE(std::string("slot ") + std::to_string(p.slot) + ": " + p.path);
        Picture pic;
        ASSERT_TRUE(Load(p.path, pic));
        const size_t w = pic.img->width, h = pic.img->height;
        if (p.fit == kExact) {
            EXPECT_EQ(w, size_t(p.w));
            EXPECT_EQ(h, size_t(p.h));
        } else {
            EXPECT_GE(w, size_t(p.w));
            EXPECT_GE(h, size_t(p.h));
        }
        // Every frame of a sheet holds a drawing of its own, with a clear surround.
        const size_t fw = p.frameW ? p.frameW : w, fh = p.frameH ? p.frameH : h;
        // Visits whole frames only: a strip at the right or bottom narrower than a frame is
        // skipped. For a picture without a grid, fw and fh are its full size and the loops run
        // once.
        for (size_t fy = 0; fy + fh <= h; fy += fh) {
            for (size_t fx = 0; fx + fw <= w; fx += fw) {
                SCOPED_TRACE("frame at " + std::to_string(fx) + "," + std::to_string(fy));
                size_t visible = 0, opaque = 0;
                for (size_t y = fy; y < fy + fh; ++y) {
                    for (size_t x = fx; x < fx + fw; ++x) {
                        uint8_t a = pic.At(x, y).a();
                        // Comparisons add 0 or 1. A soft edge with alpha 100 counts as visible but
                        // not as opaque.
                        visible += a >= 26;   // what survives the alpha test
                        opaque += a == 255;
                    }
                }
                // More than one percent of the frame must show. A 32 x 32 frame has 1024 pixels,
                // the integer division gives 10, so it needs at least 11.
                EXPECT_GT(visible, fw * fh / 100) << "nothing to see";
                if (p.look == kOpaque) {
                    // One pixel with alpha 254 is enough to fail.
                    EXPECT_EQ(opaque, fw * fh) << "must be opaque";
                } else if (p.look != kPanel) {
                    // The last pixel inside the frame, hence the -1: a frame at 46 that is 46 wide
                    // ends at 91.
                    size_t x1 = fx + fw - 1, y1 = fy + fh - 1;
                    // Corners must be exactly 0, stricter than the visibility limit of 26. Two of
                    // four are enough, so art may reach one side of its frame, as a plant standing
                    // on the bottom edge does. Panels are exempt because they fill their corners.
                    int clearCorners = (pic.At(fx, fy).a() == 0) + (pic.At(x1, fy).a() == 0) +
                                       (pic.At(fx, y1).a() == 0) + (pic.At(x1, y1).a() == 0);
                    EXPECT_GE(clearCorners, 2) << "the surround must be transparent";
                }
            }
        }
    }
}

// A tint multiplies the picture's colour, so white art takes the tint in full, while coloured art
// mixes its own hue into it.
TEST(Assets, TintedArtIsLightSoTheTintShows)
{
    for (const Pic& p : kPictures) {
        if (p.look != kTinted) {
            continue;
        }
        SCOPED_TRACE(std::string("slot ") + std::to_string(p.slot) + ": " + p.path);
        Picture pic;
        ASSERT_TRUE(Load(p.path, pic));
        // Dark rims are welcome (black stays black under a tint); every other colour
        // must be white or light grey, or the tint turns muddy.
        size_t visible = 0, inked = 0, light = 0;
        for (size_t y = 0; y < pic.img->height; ++y) {
            for (size_t x = 0; x < pic.img->width; ++x) {
                Rgba8 c = pic.At(x, y);
                if (c.a() < 26) {
                    continue;
                }
                ++visible;
                // Sorts visible pixels by their strongest and weakest channel. (40, 40, 60) is rim
                // and is not inked; (220, 90, 90) is inked but not light, since a weak channel
                // would swallow part of the tint; (200, 200, 200) is both.
                if (std::max({c.r(), c.g(), c.b()}) >= 64) {
                    ++inked;
                    light += std::min({c.r(), c.g(), c.b()}) >= 150;
                }
            }
        }
        // Keeps the first division below from dividing by zero.
        ASSERT_GT(visible, 0u);
        // The two ratios catch different faults. With 1000 visible pixels, 300 inked and 250
        // light, the first is 0.25 and just passes, and the second is 0.83 and passes too. Art
        // that is nearly all rim could pass the second alone.
        EXPECT_GE(double(light) / double(visible), 0.25) << "mostly rim, too little to tint";
        // With no inked pixels this is 0 / 0, a NaN, and the comparison fails as it should.
        EXPECT_GE(double(light) / double(inked), 0.8) << "too dark or too coloured for its tint";
    }
}

// Parts of pictures that the game's geometry depends on.
TEST(Assets, ArtSitsWhereTheGameLooksForIt)
{
    // Coordinates are pixels of the picture file. The first corner is inside the box and the
    // second is just outside, so x1 = 470 allows art up to column 469.
    struct Box {
        int slot;
        const char* path;
        int x0, y0, x1, y1;     // the visible art must lie inside this box
        int minW, minH;         // and be at least this big
    };
    // The positions are absolute and do not scale: a picture made larger must still keep its art
    // at these pixels. Each button box is centred on half the minimum height from the table, such
    // as 120 to 240 in a picture 360 high.
    const Box boxes[] = {
        // Button plates: the click boxes are about 380 x 100 around the centre.
        {59, REMODEL "Button/Platform_01.png", 0, 120, 400, 240, 360, 90},
        {61, REMODEL "Button/Platform_03.png", 0, 80, 250, 180, 230, 80},
        {63, REMODEL "Button/Platform_05.png", 0, 95, 400, 205, 360, 90},
        // The spike block is read from (100, 100, 860, 860): its art centres on 530.
        {22, SPACE "Spikes/Spike_01.png", 100, 100, 960, 960, 800, 800},
        // The wall spikes are read from x 180..469 only.
        {19, SPACE "Spikes/Spike_02.png", 180, 0, 470, 480, 80, 400},
        {20, SPACE "Spikes/Spike_05.png", 180, 0, 470, 480, 80, 400},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(std::string("slot ") + std::to_string(b.slot) + ": " + b.path);
        Picture pic;
        ASSERT_TRUE(Load(b.path, pic));
        const size_t w = pic.img->width;
        // The extents start inside out, so the first visible pixel sets all four; maxX stays at -1
        // if there is none.
        int minX = INT32_MAX, minY = INT32_MAX, maxX = -1, maxY = -1;
        for (size_t y = 0; y < pic.img->height; ++y) {
            for (size_t x = 0; x < w; ++x) {
                if (pic.At(x, y).a() >= 26) {
                    minX = std::min(minX, int(x));
                    maxX = std::max(maxX, int(x));
                    minY = std::min(minY, int(y));
                    maxY = std::max(maxY, int(y));
                }
            }
        }
        // An empty picture stops here, since its extents would mean nothing in the checks below.
        ASSERT_GE(maxX, 0);
        EXPECT_GE(minX, b.x0);
        EXPECT_GE(minY, b.y0);
        EXPECT_LT(maxX, b.x1);
        EXPECT_LT(maxY, b.y1);
        // Both ends are inclusive, hence the +1: art from column 180 to 259 is 80 wide.
        EXPECT_GE(maxX - minX + 1, b.minW);
        EXPECT_GE(maxY - minY + 1, b.minH);
    }

    // The gauge frame is drawn over the fill: its 1000 x 200 inside must be clear.
    Picture frame;
    // At 1016 x 216 the frame is 16 larger than the fill each way, a border of 8 per side. The
    // scan covers columns 16 to 999 and rows 16 to 199, which leaves another 8 pixels for the
    // inner edge of the frame.
    ASSERT_TRUE(Load(OURS "UI/OxygenFrame.png", frame));
    size_t covered = 0;
    for (size_t y = 16; y < 200; ++y) {
        for (size_t x = 16; x < 1000; ++x) {
            covered += frame.At(x, y).a() >= 26;
        }
    }
    EXPECT_EQ(covered, 0u) << "the oxygen gauge frame hides the fill";
}

// The texture kit reads straight 8-bit RGBA; colour-space chunks would only invite a
// reader to shift the colours we picked.
TEST(Assets, EveryPictureIsAnEightBitRgbaPngWithoutColourSpaceChunks)
{
    // Reads the raw file, because a decoded image no longer shows which chunks it came with.
    for (const Pic& p : kPictures) {
        SCOPED_TRACE(p.path);
        std::ifstream in(std::string("Assets/Texture/") + p.path, std::ios::binary);
        std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // 33 bytes are the 8-byte signature and the whole IHDR chunk: length 4, type 4, data 13,
        // checksum 4. The fixed offsets below depend on this.
        ASSERT_GE(d.size(), 33u);
        ASSERT_EQ(0, std::memcmp(d.data(), "\x89PNG\r\n\x1a\n", 8));
        ASSERT_EQ(0, std::memcmp(d.data() + 12, "IHDR", 4));
        // IHDR data starts at byte 16 with width and height, four bytes each, so bit depth is at
        // 24 and colour type at 25.
        EXPECT_EQ(d[24], 8) << "bit depth";
        EXPECT_EQ(d[25], 6) << "colour type RGBA";
        for (size_t o = 8; o + 8 <= d.size();) {
            // PNG lengths are big-endian, unlike those in the WAV reader further down.
            uint32_t len = uint32_t(d[o]) << 24 | uint32_t(d[o + 1]) << 16 | uint32_t(d[o + 2]) << 8 | d[o + 3];
            std::string type(reinterpret_cast<const char*>(d.data() + o + 4), 4);
            // A list of what is allowed, so text, time and palette chunks fail here along with
            // gAMA, sRGB or iCCP.
            EXPECT_TRUE(type == "IHDR" || type == "IDAT" || type == "IEND") << "chunk " << type;
            // The length counts only the data; 12 more bytes hold the length, type and checksum.
            // IHDR at 8 with 13 data bytes leads to the next chunk at 33.
            o += 12 + len;
        }
    }
}

// Same source, same bytes: a second run of the generator rebuilds every file exactly
// (no clock, no unseeded chance, no race between its threads).
TEST(Assets, ARerunOfTheGeneratorGivesTheSameBytes)
{
    // The process id keeps test runs at the same time apart, and the removal clears what an
    // earlier process with the same id may have left.
    const fs::path again = fs::temp_directory_path() / ("zq_assets_again_" + std::to_string(::getpid()));
    fs::remove_all(again);
    // The quotes keep paths with spaces whole in the shell. Generator and font paths are macros
    // set by the build.
    const std::string cmd = std::string("'") + ZQ_ASSETGEN + "' --out '" + again.string() + "' --font '" + ZQ_FONT + "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto bytes = [](const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    size_t compared = 0;
    for (const char* dir : {"Texture", "Sound"}) {
        // The name sets are compared first; contents are then compared for names found on both
        // sides, so an absent file is reported once, by the set comparison.
        std::set<std::string> built = FilesUnder(fs::path("Assets") / dir), rerun = FilesUnder(again / dir);
        EXPECT_EQ(built, rerun) << dir;
        for (const std::string& f : built) {
            if (rerun.count(f)) {
                // Compared with == inside EXPECT_TRUE so that a failure prints the file name and
                // not the contents of both files.
                EXPECT_TRUE(bytes(fs::path("Assets") / dir / f) == bytes(again / dir / f)) << "differs: " << dir << "/" << f;
                ++compared;
            }
        }
    }
    // 121 pictures and 6 sounds. Without this, two missing folders would give equal empty sets and
    // the test would pass having compared nothing.
    EXPECT_EQ(compared, 127u);
    fs::remove_all(again);
}

namespace {

// Samples are interleaved: in stereo, left and right alternate, and two values make one frame.
struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Walks the RIFF chunks; false when it is not a RIFF WAVE with fmt and data.
bool ReadWav(const std::string& path, Wav& wav)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // RIFF numbers are little-endian. These readers do not check the offset, so the size tests
    // around them must come first.
    auto u32 = [&](size_t o) { return uint32_t(d[o]) | uint32_t(d[o + 1]) << 8 | uint32_t(d[o + 2]) << 16 | uint32_t(d[o + 3]) << 24; };
    auto u16 = [&](size_t o) { return uint16_t(d[o] | d[o + 1] << 8); };
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4)) {
        return false;
    }
    bool fmt = false, data = false;
    for (size_t o = 12; o + 8 <= d.size();) {
        uint32_t len = u32(o + 4);
        // Refuses a chunk that claims more bytes than the file has, which keeps the reads and the
        // copy below in range.
        if (o + 8 + len > d.size()) {
            return false;
        }
        // The smallest fmt chunk has 16 data bytes, and the last field read, the bit depth, ends
        // exactly there. The byte rate and block size at offsets 16 and 20 are skipped.
        if (!std::memcmp(d.data() + o, "fmt ", 4) && len >= 16) {
            wav.format = u16(o + 8);
            wav.channels = u16(o + 10);
            wav.rate = int(u32(o + 12));
            wav.bits = u16(o + 22);
            fmt = true;
        } else if (!std::memcmp(d.data() + o, "data", 4)) {
            // Data is taken as 16-bit samples whatever fmt says; the caller checks the bit depth
            // afterwards. Halving the length drops an odd last byte.
            wav.samples.resize(len / 2);
            std::memcpy(wav.samples.data(), d.data() + o + 8, wav.samples.size() * 2);
            data = true;
        }
        // Chunks start on even offsets, so an odd length has a pad byte it does not count: 5 data
        // bytes take 8 + 5 + 1 = 14.
        o += 8 + len + (len & 1);
    }
    return fmt && data;
}

} // namespace

// Each file is read twice: through the game's own classes, to show that it loads and how long it
// lasts, and through ReadWav, to reach the samples themselves.
TEST(Assets, EverySoundLoadsAsLoudSixteenBitPcmOfItsRole)
{
    // Declared outside the loop so that it outlives the effects, which are built on a pointer to
    // it.
    DirectX::AudioEngine engine;
    for (const Sound& s : kSounds) {
        SCOPED_TRACE(s.path);
        const std::string path = std::string("Assets/Sound/") + s.path;
        std::u16string wide = Utf16(path);
        std::unique_ptr<DirectX::SoundEffect> effect;
        ASSERT_NO_THROW(effect = std::make_unique<DirectX::SoundEffect>(&engine, reinterpret_cast<const WCHAR*>(wide.c_str())));
        double seconds = effect->GetSampleDurationMS() / 1000.0;
        EXPECT_GE(seconds, s.minSeconds);
        EXPECT_LE(seconds, s.maxSeconds);

        Wav wav;
        ASSERT_TRUE(ReadWav(path, wav));
        EXPECT_EQ(wav.format, 1) << "PCM";
        EXPECT_EQ(wav.bits, 16);
        EXPECT_EQ(wav.channels, s.channels);
        EXPECT_TRUE(wav.rate == 44100 || wav.rate == 48000) << wav.rate;
        // The percentile and loop checks below index into the samples, so an empty file must stop
        // here.
        ASSERT_FALSE(wav.samples.empty());

        // Mastered near full scale: the game plays music at 3-6 % and effects at 10-20 %.
        int peak = 0;
        for (int16_t v : wav.samples) {
            // Widened to int first, so -32768 becomes 32768 and counts as clipping in the check
            // below.
            peak = std::max(peak, std::abs(int(v)));
        }
        // 26000 of 32768 is about 79 percent of full scale, or 2 dB below it.
        EXPECT_GE(peak, 26000) << "too quiet for the game's low playback gains";
        EXPECT_LT(peak, 32767) << "clips";

        const size_t ch = size_t(wav.channels), frames = wav.samples.size() / ch;
        // Takes its start and length in frames, scales both by the channel count, and gives one
        // loudness value over all channels together.
        auto rms = [&](size_t from, size_t count) {
            double sum = 0;
            for (size_t i = from * ch; i < (from + count) * ch; ++i) {
                sum += double(wav.samples[i]) * wav.samples[i];
            }
            return std::sqrt(sum / double(count * ch));
        };
        // Frames in five milliseconds: 220 at 44100 Hz, 240 at 48000 Hz.
        const size_t ms5 = size_t(wav.rate) / 200;
        EXPECT_GT(rms(0, ms5), 1500.0) << "starts with silence";
        if (s.music) {
            // No gap anywhere: every second carries sound.
            for (size_t sec = 0; sec + 1 <= frames / size_t(wav.rate); ++sec) {
                // Only whole seconds are measured: a track of 30.5 s is checked for seconds 0 to
                // 29, and the rest is too short for a full window.
                EXPECT_GT(rms(sec * size_t(wav.rate), size_t(wav.rate)), 2000.0) << "quiet at second " << sec;
            }
            // It loops without a click: the step from the last frame to the first is no
            // bigger than the steps inside the music.
            std::vector<int> steps;
            // Starting at ch makes i - ch the previous sample of the same channel. The stride of 7
            // thins the work, and being odd it alternates between left and right in stereo.
            for (size_t i = ch; i < wav.samples.size(); i += 7) {
                steps.push_back(std::abs(int(wav.samples[i]) - int(wav.samples[i - ch])));
            }
            std::sort(steps.begin(), steps.end());
            // The step that 99.9 percent of the others do not exceed, so a few sharp attacks
            // cannot raise the limit. 378000 steps give index 377622, with 377 entries above it.
            int p999 = steps[steps.size() * 999 / 1000];
            for (size_t c = 0; c < ch; ++c) {
                // Compares like with like: size - ch + c is channel c of the last frame.
                int wrap = std::abs(int(wav.samples[c]) - int(wav.samples[wav.samples.size() - ch + c]));
                EXPECT_LE(wrap, p999) << "click at the loop point, channel " << c;
            }
        } else {
            // A one-shot ends at rest, so cutting it off or replaying it does not click.
            EXPECT_LT(rms(frames - ms5, ms5), 1500.0) << "ends abruptly";
        }
    }
}
