/*
 * Builds one large picture that shows the textures at the sizes and tints listed here, each with
 * its slot number underneath. Views gives the list in display order, with headings mixed in as
 * entries of slot -1. ContactSheet first lays the list out in rows, which yields the height, then
 * creates the sheet, tiles the backdrop and draws each entry through Draw or as text. The path in
 * an entry is the key into the picture map, so a wrong path shows as a magenta block and does not
 * stop the run.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

namespace {

// Factors for each channel, multiplied into the texel; the defaults of 1 leave it unchanged.
struct Tint {
    float r = 1, g = 1, b = 1, a = 1;
};

struct View {
    // A negative slot marks a heading: path then holds the title, dh the height it takes, and the
    // source rectangle is unused.
    int slot;
    std::string path;
    int sx, sy, sw, sh;   // source rectangle in texels
    int dw, dh;           // quad size on screen
    Tint tint;
    // True adds the colour to what is already there; false blends by alpha.
    bool add = false;
};

// Point-sampled, wrapping, alpha-tested draw of a source rectangle into a quad.
void Draw(Image& dst, const Image& src, const View& v, int ox, int oy)
{
    for (int y = 0; y < v.dh; ++y) {
        for (int x = 0; x < v.dw; ++x) {
            // Sampling at the pixel's centre keeps the steps even. With 32 texels on 64 pixels, x
            // = 1 gives 1.5 * 32 / 64 = 0.75, texel 0, and x = 2 gives 1.25, texel 1.
            int tx = v.sx + int((x + 0.5f) * v.sw / v.dw);
            int ty = v.sy + int((y + 0.5f) * v.sh / v.dh);
            // The second remainder brings negative values into range: for a width of 32, -1
            // becomes -1 + 32 = 31. The picture must not be empty, as its size is the divisor.
            tx = ((tx % src.W()) + src.W()) % src.W();
            ty = ((ty % src.H()) + src.H()) % src.H();
            Rgba t = src.Get(tx, ty);
            // The limit is 25.5, so alpha 25 is dropped and 26 drawn. It looks at the texel before
            // tinting, so a faint tint such as 0.3 does not make the whole picture vanish.
            if (t.a < 0.1f * 255.0f) {
                continue;
            }
            float r = t.r / 255.0f * v.tint.r, g = t.g / 255.0f * v.tint.g, b = t.b / 255.0f * v.tint.b;
            float a = t.a / 255.0f * v.tint.a;
            Rgba d = dst.Get(ox + x, oy + y);
            auto ch = [&](float s, uint8_t dd) {
                // The added colour is weighted by alpha too. A full channel at alpha 0.9 over 0.5
                // gives 1.4 when added, which the clamp cuts to 1, but 0.9 + 0.05 = 0.95 when
                // blended.
                float out = v.add ? dd / 255.0f + s * a : s * a + dd / 255.0f * (1 - a);
                return uint8_t(std::lround(std::clamp(out, 0.0f, 1.0f) * 255.0f));
            };
            // The result is stored opaque, since the source's alpha has already been used in the
            // blend.
            dst.Set(ox + x, oy + y, Rgba{ch(r, d.r), ch(g, d.g), ch(b, d.b), 255});
        }
    }
}

// These folders are the start of map keys and must match them letter for letter, including the
// double space in the wooden set's folder name.
const std::string kSpace = "Texture/Free Pixel Space Platform Pack/";
const std::string kAdv = "Texture/Pixel Adventure 1/";
const std::string kOurs = "Texture/0_Our Texture/";
const std::string kStr = "Texture/0_Our Texture/String/";
const std::string kRemodel = "Texture/1_Remodeling/";
const std::string kIcon = "Texture/ICON/";
const std::string kWood = "Texture/Fantasy Wooden GUI  Free/normal_ui_set A/";

const Tint kWhite{1, 1, 1, 1}, kYellow{1, 1, 0, 1}, kCyan{0, 1, 1, 1}, kRed{1, 0, 0, 1}, kMagenta{1, 0, 1, 1};

std::vector<View> Views()
{
    // The order of this list is the order on the sheet; the slot numbers are only labels and need
    // not rise.
    std::vector<View> v;
    // A heading starts a new section on a fresh row.
    auto section = [&](const std::string& title) { v.push_back({-1, title, 0, 0, 0, 0, 0, 40, kWhite, false}); };
    // The source offset comes last, so a view that starts away from the corner must also spell out
    // its tint and blend mode.
    auto add = [&](int slot, const std::string& path, int sw, int sh, int dw, int dh, Tint t = kWhite, bool additive = false,
                   int sx = 0, int sy = 0) { v.push_back({slot, path, sx, sy, sw, sh, dw, dh, t, additive}); };
    section("The astronaut, its warp and the heal companion");
    add(0, kSpace + "Astronaut/AstroJump.png", 480, 480, 70, 70);
    add(1, kSpace + "Astronaut/AstroLadder.png", 480, 480, 70, 70, {0.8f, 0.8f, 1, 0.8f});
    // The offset of 480 picks the second frame of the strip.
    add(1, kSpace + "Astronaut/AstroLadder.png", 480, 480, 70, 70, {0.4f, 0.4f, 1, 0.4f}, false, 480);
    // Shows every third frame, 0, 3, 6 and 9, starting at texels 0, 96, 192 and 288.
    for (int f = 0; f < 10; f += 3) {
        add(2, kAdv + "Main Characters/Pink Man/Idle (32x32).png", 32, 32, 64, 64, {1, 1, 1, 1}, false, 32 * f);
    }
    section("Blocks (red, cyan, white, magenta), portal, bullet, walkers, bat, crystal, trampoline, time stop, saw, skull");
    for (Tint t : {kRed, kCyan, kWhite, kMagenta}) {
        add(4, kSpace + "Tiles/TileFull.png", 540, 540, 68, 64, t);
    }
    add(5, kSpace + "Portal/PortalOn.png", 540, 540, 128, 128);
    add(6, kOurs + "Bullet/AlienBullet.png", 250, 250, 32, 32, {0.7f, 0.1f, 0.1f, 1});
    for (int k = 0; k < 11; k += 2) {
        add(7, kAdv + "Main Characters/Mask Dude/Run (32x32).png", 32, 32, 64, 64, kWhite, false, 32 * k);
    }
    for (int k = 0; k < 11; k += 2) {
        add(8, kAdv + "Main Characters/Ninja Frog/Run (32x32).png", 32, 32, 64, 64, kWhite, false, 32 * k);
    }
    // The bat's frames are 46 by 30 in two rows: frames 0, 2, 4 and 6 from the upper one, then 0,
    // 3 and 6 from the row that starts at texel 30.
    for (int k = 0; k < 8; k += 2) {
        add(9, kRemodel + "Enemies/Bat.png", 46, 30, 92, 60, {1, 0.5f, 1, 1}, false, 46 * k, 0);
    }
    for (int k = 0; k < 7; k += 3) {
        add(9, kRemodel + "Enemies/Bat.png", 46, 30, 92, 60, {1, 0.5f, 1, 1}, false, 46 * k, 30);
    }
    add(10, kSpace + "Crystals/Crystal_01.png", 480, 480, 64, 64);
    add(11, kOurs + "Effect/Electric Effect/Electric.png", 32, 32, 96, 96, kWhite, true);
    for (int k = 0; k < 7; k += 2) {
        add(12, kAdv + "Traps/Trampoline/Jump (28x28).png", 28, 28, 64, 64, kWhite, false, 28 * k);
    }
    add(13, kIcon + "62-01.png", 255, 255, 100, 100, {0.5f, 1, 0, 0.7f}, true);
    add(14, kIcon + "72-01.png", 255, 255, 50, 50, {1, 1, 0, 1});
    // Starts at frame 1, so the saw is shown with frames 1, 4, 7 and 10.
    for (int k = 1; k < 11; k += 3) {
        add(15, kAdv + "Traps/Saw/On (38x38).png", 38, 38, 96, 96, kWhite, false, 38 * k);
    }
    for (int k : {0, 3, 8, 10, 12}) {
        // The later frames are drawn larger: 0 and 3 at 54, frame 8 at 54 + 20 = 74, frame 10 at
        // 54 + 60 = 114 and frame 12 at 162.
        int s = k == 12 ? 162 : (k >= 8 ? 54 + (k - 7) * 20 : 54);
        add(16, kRemodel + "Skull/Skull.png", 52, 54, s, s, kWhite, false, 52 * k);
    }
    section("Black hole, half size");
    for (int k = 0; k < 4; ++k) {
        // The four frames form a two by two grid: the remainder gives the column and the quotient
        // the row, so k = 2 starts at (0, 512).
        add(17, kRemodel + "BlackHole/BlackHole.png", 512, 512, 300, 300, {1, 0.1f, 1, 1}, true, 512 * (k % 2), 512 * (k / 2));
    }
    section("Spikes and plants");
    add(18, kSpace + "Spikes/Spike_03.png", 480, 480, 64, 64);
    // Only the columns from 180 to 469 are taken, and that upright strip is stretched to a square.
    add(19, kSpace + "Spikes/Spike_02.png", 290, 480, 64, 64, kWhite, false, 180);
    add(20, kSpace + "Spikes/Spike_05.png", 290, 480, 64, 64, kWhite, false, 180);
    add(21, kSpace + "Spikes/Spike_04.png", 480, 480, 64, 64);
    add(22, kSpace + "Spikes/Spike_01.png", 860, 860, 83, 83, kWhite, false, 100, 100);
    const char* plants[] = {"GrassDown_01", "GrassDown_02", "GrassUp", "GreenBush", "GreenTree_01", "GreenTree_02"};
    for (int i = 0; i < 6; ++i) {
        // The slot follows from the place in the array, 23 to 28, so reordering the names would
        // change the labels.
        add(23 + i, kSpace + "Plants/" + plants[i] + ".png", 480, 480, 64, 64);
    }
    add(29, kSpace + "Plants/GreenTree_03.png", 960, 960, 128, 128);
    const char* violets[] = {"VioletMushroom_01", "VioletMushroom_02", "VioletTree_01", "VioletTree_02", "VioletTree_03"};
    for (int i = 0; i < 5; ++i) {
        // Slots 30 to 34, again by place in the array; 29 is the larger tree added just before.
        add(30 + i, kSpace + "Plants/" + violets[i] + ".png", 480, 480, 64, 64);
    }
    section("Effects, oxygen gauge, progress track, key hints, digits");
    add(35, kOurs + "Effect/Jet Effect/Octagon.png", 32, 32, 32, 32, {0.1f, 0.1f, 1, 1});
    add(35, kOurs + "Effect/Jet Effect/Octagon.png", 32, 32, 40, 40, {0.5f, 0.1f, 0.6f, 0.6f});
    add(36, kOurs + "Effect/Heal Effect/Heal.png", 250, 250, 16, 16, kWhite, true);
    add(36, kOurs + "Effect/Heal Effect/Heal.png", 250, 250, 48, 48, kWhite, true);
    add(37, kOurs + "Effect/Star Effect/octagon.png", 32, 32, 5, 5, {0.8f, 0.9f, 1, 0.7f}, true);
    add(37, kOurs + "Effect/Star Effect/octagon.png", 32, 32, 32, 32, {1, 1, 0, 0.7f}, true);
    add(38, kOurs + "Effect/Shower Effect/octagon.png", 32, 32, 32, 32, {0.4f, 1, 0.8f, 0.5f}, true);
    add(39, kOurs + "Effect/Damage Effect/Circle.png", 500, 500, 58, 58, {1, 0, 0, 0.9f}, true);
    add(40, kOurs + "Effect/Damage Effect/Light.png", 500, 500, 39, 39, {1, 0, 0, 0.9f}, true);
    add(41, kOurs + "Effect/Damage Effect/Radial.png", 500, 500, 117, 117, {1, 0, 0, 0.9f}, true);
    add(42, kOurs + "UI/Oxygen.png", 400, 400, 32, 32, {1, 1, 1, 0.3f});
    add(42, kOurs + "UI/Oxygen.png", 400, 400, 48, 48, {1, 1, 1, 0.3f});
    add(43, kOurs + "UI/OxygenGage.png", 1000, 200, 300, 40);
    add(44, kOurs + "UI/OxygenFrame.png", 1016, 216, 407, 44);
    add(45, kOurs + "UI/MapFrame.png", 100, 500, 50, 500, kRed);
    add(46, kStr + "MButton.png", 895, 149, 162, 27, {1, 1, 0, 0.9f});
    add(47, kStr + "SpaceButton.png", 1300, 150, 236, 27, {1, 1, 0, 0.9f});
    for (int d = 0; d <= 9; ++d) {
        // Digit d has slot 48 + d, so the ten digits fill 48 to 57.
        add(48 + d, kStr + std::to_string(d) + ".png", 110, 150, 30, 60, {1, 1, 1, 0.9f});
    }
    for (int d = 0; d <= 9; d += 3) {
        add(48 + d, kStr + std::to_string(d) + ".png", 110, 150, 55, 75, kYellow);
    }
    add(58, kStr + "colon.png", 150, 150, 30, 30, {1, 1, 1, 0.9f});
    add(58, kStr + "colon.png", 150, 150, 50, 50, {0.3f, 0.3f, 0.3f, 1});
    section("Button plates and icons");
    add(59, kRemodel + "Button/Platform_01.png", 400, 360, 400, 360, kCyan);
    add(59, kRemodel + "Button/Platform_01.png", 400, 360, 100, 200, {1, 0.3f, 0.3f, 1});
    add(61, kRemodel + "Button/Platform_03.png", 250, 260, 250, 260, kCyan);
    add(62, kRemodel + "Button/Platform_04.png", 400, 360, 200, 180);
    add(63, kRemodel + "Button/Platform_05.png", 400, 300, 600, 500, kCyan);
    add(64, kIcon + "11-01.png", 255, 255, 153, 153, {1, 1, 0, 0.8f});
    add(65, kIcon + "16-01.png", 255, 255, 102, 102, {1, 1, 0, 0.8f});
    add(66, kIcon + "95-01.png", 255, 255, 128, 128, kYellow);
    // The type is written out because a bare brace list inside this list would have no type to
    // deduce.
    for (Tint t : {kRed, Tint{0, 1, 0, 1}, Tint{0, 0, 1, 1}}) {
        add(67, kIcon + "103-01.png", 256, 256, 77, 77, t);
    }
    add(68, kIcon + "3-01.png", 255, 255, 102, 102, kYellow);
    add(69, kIcon + "15-01.png", 256, 256, 51, 51, kCyan);
    add(70, kIcon + "18-01.png", 256, 256, 51, 51, kCyan);
    add(71, kIcon + "11-01.png", 255, 255, 127, 127, {0, 1, 0, 0.7f});
    add(72, kIcon + "65-01.png", 255, 255, 127, 127, {1, 0, 0, 0.7f});
    add(73, kIcon + "25-01.png", 255, 255, 128, 128, kYellow);
    add(74, kIcon + "31-01.png", 255, 255, 100, 100);
    add(75, kIcon + "32-01.png", 255, 255, 100, 100);
    // One row for each text picture. A slot may appear twice when the same picture is shown in
    // another size or tint.
    struct T { int slot; const char* file; int sw, sh, dw, dh; Tint t; };
    const T texts[] = {
        {76, "Menu.png", 600, 150, 200, 50, kYellow}, {77, "Start.png", 600, 150, 200, 50, kYellow},
        {77, "Start.png", 600, 150, 171, 42, kYellow}, {78, "GameTitle.png", 650, 300, 325, 150, kYellow},
        {79, "Copyright2021.png", 1200, 150, 300, 30, kWhite}, {80, "GameScreen.png", 450, 150, 200, 50, kYellow},
        {81, "Save.png", 600, 150, 200, 50, kWhite}, {82, "Load.png", 600, 150, 200, 50, kWhite},
        {83, "Trophy.png", 750, 150, 200, 50, kYellow}, {84, "TitleScreen.png", 600, 149, 200, 50, kYellow},
        {85, "Yes.png", 300, 150, 100, 50, kYellow}, {86, "No.png", 450, 150, 100, 50, kYellow},
        {87, "QuestionMoveTitle.png", 895, 75, 600, 70, kWhite}, {88, "QuestionMoveGame.png", 895, 81, 600, 70, kWhite},
        {89, "QuestionSave.png", 895, 81, 600, 70, kWhite}, {90, "QuestionLoad.png", 895, 81, 600, 70, kWhite},
        {99, "StageClear.png", 895, 128, 447, 64, kWhite}, {100, "Next.png", 300, 150, 130, 60, kCyan},
        {101, "ClearTime.png", 750, 150, 150, 50, kYellow}, {102, "Rank.png", 450, 150, 150, 40, kYellow},
        {103, "S.png", 125, 150, 50, 40, kCyan}, {103, "S.png", 125, 150, 62, 75, kMagenta},
        {104, "A.png", 125, 150, 50, 40, kRed}, {105, "B.png", 125, 150, 50, 40, {0.1f, 0.1f, 0.9f, 0.9f}},
        {106, "C.png", 125, 150, 50, 40, kMagenta}, {107, "D.png", 125, 150, 50, 40, {0, 1, 0.5f, 0.9f}},
        {108, "E.png", 125, 150, 62, 75, {0.8f, 0.5f, 0, 0.9f}}, {111, "Stage.png", 600, 150, 250, 70, kWhite},
        {112, "Back.png", 300, 150, 100, 50, kWhite}, {113, "MaxRank.png", 900, 150, 450, 75, kWhite},
        {114, "Reset.png", 600, 150, 200, 50, kYellow}, {115, "Sound.png", 600, 150, 200, 50, kYellow},
        {116, "SettingSound.png", 900, 150, 450, 75, kWhite}, {117, "Plus.png", 150, 150, 51, 51, {1, 0.3f, 0.4f, 1}},
        {118, "Minus.png", 150, 150, 51, 51, {1, 0.3f, 0.4f, 1}},
        {119, "QuestionDelete.png", 1440, 131, 576, 52, kWhite}, {120, "QuestionReallyGood.png", 1440, 131, 576, 52, kWhite},
        {121, "Cancel.png", 750, 150, 187, 37, kYellow}, {122, "Escape.png", 600, 150, 200, 50, kYellow},
        {122, "Escape.png", 600, 150, 200, 50, {0.5f, 0.5f, 0.5f, 0.5f}},
        {123, "MasterZelrin.png", 1050, 150, 350, 50, kYellow}, {124, "ItemCollector.png", 1350, 150, 385, 50, kYellow},
        {125, "FastForwardWithLeftClick.png", 1200, 150, 300, 38, kWhite},
    };
    section("Text pictures, in their tints");
    for (const T& t : texts) {
        // Text pictures are read from their top left corner and blended, so the table has no
        // offset or blend mode.
        add(t.slot, kStr + t.file, t.sw, t.sh, t.dw, t.dh, t.t);
    }
    section("Boards");
    add(109, kWood + "UI board Small Set.png", 721, 289, 600, 150);
    add(109, kWood + "UI board Small Set.png", 721, 289, 100, 100);
    add(110, kWood + "UI board Large  parchment.png", 864, 553, 500, 180);
    section("Full-screen pictures, half size");
    add(3, kSpace + "Background/SpaceBackGround.png", 1920, 1080, 960, 540);
    add(95, kOurs + "End Credit/Back/EndRollBack.png", 1280, 720, 640, 360);
    for (const char* p : {"Congratulation", "EndRoll1", "EndRoll2", "EndRoll3"}) {
        // The digit at index 7 of the EndRoll names gives slots 96 to 98. The test for 'C' must
        // come first, as the other name has a letter there.
        add(p[0] == 'C' ? 94 : 96 + (p[7] - '1'), kOurs + "End Credit/Phrase/" + p + ".png", 1280, 720, 640, 360);
    }
    return v;
}

} // namespace

// Works in two passes because the sheet's height is known only after the last entry has been
// placed.
Image ContactSheet(const std::map<std::string, Image>& pictures, const Font& font)
{
    const int width = 1920, pad = 14, labelH = 26;  // the backdrop's width: no seam across
    std::vector<View> views = Views();
    // Flow layout.
    struct Placed {
        // Points into views, which must stay alive and unchanged in size until drawing is done.
        const View* v;
        int x, y;
    };
    std::vector<Placed> placed;
    // Here x is the next free left edge, y the top of the current row and rowH its tallest picture
    // so far.
    int x = pad, y = pad, rowH = 0;
    for (const View& v : views) {
        // Even a picture 5 pixels wide gets 40, which leaves room for the number below it.
        int w = std::max(v.dw, 40);
        if (v.slot < 0) {
            // Past the margin means the row above holds pictures and must be closed first. At the
            // top of the sheet, or right after another heading, y is already free.
            if (x > pad) {
                y += rowH + labelH + pad;
            }
            placed.push_back({&v, pad, y});
            x = pad;
            y += v.dh;
            rowH = 0;
            continue;
        }
        // Starts a new row when the picture and its right margin do not fit: at x = 1800 a width
        // of 128 needs 1942, more than 1920.
        if (x + w + pad > width) {
            x = pad;
            y += rowH + labelH + pad;
            rowH = 0;
        }
        placed.push_back({&v, x, y});
        x += w + pad;
        rowH = std::max(rowH, v.dh);
    }
    // The loop closes a row only when another follows, so the last row's height and label are
    // added here.
    int height = y + rowH + labelH + pad;
    Image sheet(width, height, Hex(0x0C0D22));
    auto bg = pictures.find("Texture/Free Pixel Space Platform Pack/Background/SpaceBackGround.png");
    // Without the backdrop the sheet keeps its plain fill.
    if (bg != pictures.end()) {
        // The steps are the picture's own size, so it must not be zero or the loops would never
        // end.
        for (int ty = 0; ty < height; ty += bg->second.H()) {
            for (int tx = 0; tx < width; tx += bg->second.W()) {
                sheet.Paste(bg->second, tx, ty, false);
            }
        }
    }
    TextStyle small;
    small.outlineFraction = 0.12f;
    TextStyle heading;
    heading.top = Hex(0xFFE27A);
    heading.bottom = Hex(0xFFC040);
    for (const Placed& p : placed) {
        if (p.v->slot < 0) {
            // Rendered once just to learn its width: half of that goes into the position below, so
            // titles of different length line up at the left.
            Font::Mask m = font.Render(p.v->path, 26, 1.0f);
            StampText(sheet, font, p.v->path, p.x + m.w * 0.5f + 4, p.y + 18.0f, 26, 1.0f, heading);
            continue;
        }
        auto it = pictures.find(p.v->path);
        if (it == pictures.end()) {
            // The block has the size planned for the picture, so a missing one does not shift the
            // layout.
            sheet.Rect(p.x, p.y, p.x + p.v->dw, p.y + p.v->dh, Hex(0xFF00FF)); // missing: loud
        } else {
            Draw(sheet, it->second, *p.v, p.x, p.y);
        }
        // The 13 pixels are half of labelH, which places the number in the strip kept free below
        // each picture.
        StampText(sheet, font, std::to_string(p.v->slot), p.x + 12.0f, p.y + p.v->dh + 13.0f, 18, 1.0f, small);
    }
    return sheet;
}

} // namespace assetgen
