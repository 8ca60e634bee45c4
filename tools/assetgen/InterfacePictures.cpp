// Pictures of the screens around the play: icons, button plates, boards, the oxygen
// gauge and progress track, and every text picture. Anything the game tints is white or
// light grey with a dark rim, so the tint shows and the shape still reads.

#include "Pictures.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

using namespace pal;
constexpr float kPi = 3.14159265358979f;
constexpr float kTau = 2.0f * kPi;

// ---------------------------------------------------------------- icons (64 grid x 4)

// Finishes a 64 x 64 glyph: a soft grey underside for shape, a dark rim unless it glows.
Image FinishIcon(Image g, bool rim = true)
{
    // The second pass works on the result of the first, so the rim grows to two pixels as long as
    // kInk itself is above half alpha. Leaving diagonals out the second time softens the corners.
    // Glyphs need two clear pixels around them, or the rim is cut off at the canvas edge.
    if (rim) {
        g.Outline(kInk, true);
        g.Outline(kInk);
    }
    Image big = g.Upscaled(4);
    return big;
}

// Draws the face shared by ClockRunning and ClockStopped and leaves the middle free for their
// symbol. It does not finish the icon: the symbol must be in place before FinishIcon adds the rim,
// so that it gets one too.
void Stopwatch(Image& g)
{
    g.Rect(28, 4, 36, 9, kWhite);
    g.Rect(30, 8, 34, 13, kLight);
    g.Line(47, 13, 51, 17, 4, kLight);
    g.Ring(32, 36, 19, 25, kWhite);
    g.Ring(32, 36, 19, 20.5f, kLight);
    // Twelve 2 x 2 hour marks at radius 16, just inside the ring's inner edge at 19. The first, at
    // angle 0, covers x 47 to 48 and y 35 to 36.
    for (int i = 0; i < 12; ++i) {
        float a = kTau * i / 12.0f;
        g.Rect(int(32 + 16 * std::cos(a)) - 1, int(36 + 16 * std::sin(a)) - 1, int(32 + 16 * std::cos(a)) + 1,
               int(36 + 16 * std::sin(a)) + 1, kLight);
    }
}

Image ClockRunning()
{
    Image g(64, 64);
    Stopwatch(g);
    g.Triangle({26, 26}, {26, 46}, {43, 36}, kWhite);   // play: the clock runs, the game goes on
    return FinishIcon(g);
}

Image ClockStopped()
{
    Image g(64, 64);
    Stopwatch(g);
    g.Rect(24, 27, 30, 46, kWhite);
    g.Rect(34, 27, 40, 46, kWhite);
    return FinishIcon(g);
}

Image Hourglass()
{
    Image g(64, 64);
    g.Rect(14, 6, 50, 12, kWhite);
    g.Rect(14, 52, 50, 58, kWhite);
    // One six-point outline makes both bulbs; the two points at y = 32 pinch it to a neck four
    // pixels wide.
    g.Polygon({{18, 12}, {46, 12}, {34, 32}, {46, 52}, {18, 52}, {30, 32}}, Hex(0xB0B8C8));
    g.Polygon({{22, 14}, {42, 14}, {32, 28}}, kWhite);
    g.Polygon({{32, 38}, {42, 50}, {22, 50}}, kWhite);
    // The falling stream starts at the tip of the upper sand and runs into the lower heap, tying
    // the two triangles together.
    g.Rect(31, 28, 33, 44, kWhite);
    // The rim is turned off for this icon, so FinishIcon only enlarges it.
    return FinishIcon(g, false);
}

Image StarOrb()
{
    Image g(64, 64);
    std::vector<Vec> star;
    // Even corners lie at radius 27 and odd ones at 11, which makes five points. Starting at -kPi
    // / 2 puts the first at the top, (32, 6), because y grows downwards.
    for (int i = 0; i < 10; ++i) {
        float a = -kPi / 2 + kTau * i / 10.0f;
        float r = i % 2 ? 11.0f : 27.0f;
        star.push_back({32 + r * std::cos(a), 33 + r * std::sin(a)});
    }
    g.Polygon(star, kWhite);
    g.Circle(32, 33, 7, Hex(0xFFFFFF));
    g.Circle(28, 28, 3, kLight);
    return FinishIcon(g);
}

Image MenuList()
{
    Image g(64, 64);
    for (int i = 0; i < 3; ++i) {
        // Rows start at 14, 29 and 44 and are 8 high, so the last ends at 52 and gaps of seven
        // rows stay open even after the rim.
        int y = 14 + i * 15;
        g.Rect(10, y, 18, y + 8, kWhite);
        g.Rect(23, y, 55, y + 8, kWhite);
        g.Rect(23, y + 6, 55, y + 8, kLight);
    }
    return FinishIcon(g);
}

Image Trash()
{
    Image g(64, 64);
    g.Rect(24, 6, 40, 11, kWhite);
    g.Rect(10, 11, 54, 18, kWhite);
    // The body starts three rows below the lid. The rim's two passes close that gap, so it shows
    // as a dark line between lid and can rather than as a hole.
    g.Polygon({{14, 21}, {50, 21}, {46, 58}, {18, 58}}, kWhite);
    for (int i = 0; i < 3; ++i) {
        // The grooves, at x 21, 30 and 39, stay inside the body even where it tapers. They are
        // opaque, so Outline leaves them alone.
        g.Rect(21 + i * 9, 26, 25 + i * 9, 53, Hex(0x9AA0B0));
    }
    return FinishIcon(g);
}

Image Medal()
{
    Image g(64, 64);
    g.Polygon({{16, 2}, {28, 2}, {38, 28}, {28, 30}}, kLight);
    g.Polygon({{48, 2}, {36, 2}, {26, 28}, {36, 30}}, kWhite);
    // Drawn after the ribbons so that the disc, whose top is at y = 24, hides their lower ends.
    g.Circle(32, 42, 18, kWhite);
    g.Ring(32, 42, 13, 15, kLight);
    std::vector<Vec> star;
    for (int i = 0; i < 10; ++i) {
        float a = -kPi / 2 + kTau * i / 10.0f;
        float r = i % 2 ? 4.5f : 10.0f;
        star.push_back({32 + r * std::cos(a), 43 + r * std::sin(a)});
    }
    g.Polygon(star, kLight);
    return FinishIcon(g);
}

Image House()
{
    Image g(64, 64);
    g.Polygon({{32, 6}, {60, 32}, {4, 32}}, kWhite);
    g.Rect(12, 30, 52, 58, kWhite);
    // The chimney's foot at y = 22 just reaches the roof slope, which is at about 21.8 where x =
    // 49. A shorter chimney would leave a notch at its right side.
    g.Rect(42, 10, 49, 22, kWhite);
    g.Rect(27, 40, 37, 58, Hex(0x8A90A0));
    g.Rect(14, 30, 50, 33, kLight);
    return FinishIcon(g);
}

Image Check()
{
    Image g(64, 64);
    g.Ring(32, 32, 22, 29, kWhite);
    // Both strokes share the point (29, 42), and the round ends of Line make the joint smooth. The
    // tick stays within about 20 pixels of the centre, clear of the ring that begins at 22.
    g.Line(20, 33, 29, 42, 7, kWhite);
    g.Line(29, 42, 45, 22, 7, kWhite);
    return FinishIcon(g);
}

Image Cross()
{
    Image g(64, 64);
    g.Line(14, 14, 50, 50, 11, kWhite);
    g.Line(50, 14, 14, 50, 11, kWhite);
    return FinishIcon(g);
}

Image Speaker()
{
    Image g(64, 64);
    g.Rect(6, 24, 18, 40, kWhite);
    g.Polygon({{16, 24}, {32, 10}, {32, 54}, {16, 40}}, kWhite);
    for (int i = 0; i < 2; ++i) {
        // The two sound waves cover radii 12 to 17 and 22 to 27 around (33, 32). The slope limit
        // of 1.3 keeps them in a wedge of about 52 degrees above and below the axis, on the right
        // side only.
        float r0 = 12.0f + i * 10.0f;
        g.ForEach([&](int x, int y, Rgba& c) {
            float dx = x + 0.5f - 33, dy = y + 0.5f - 32;
            float r = std::sqrt(dx * dx + dy * dy);
            if (dx > 0 && std::fabs(dy) < dx * 1.3f && r >= r0 && r <= r0 + 5) {
                c = kWhite;
            }
        });
    }
    return FinishIcon(g);
}

// Drawn untinted over a pinkish plate: a white arrow with a cyan heart.
Image Arrow(bool up)
{
    Image g(64, 64);
    g.Polygon({{32, 6}, {58, 34}, {42, 34}, {42, 58}, {22, 58}, {22, 34}, {6, 34}}, kWhite);
    g.Polygon({{32, 14}, {48, 30}, {38, 30}, {38, 52}, {26, 52}, {26, 30}, {16, 30}}, Hex(0xBFF6FF));
    g.Rect(28, 32, 36, 50, kCyan);
    Image out = FinishIcon(g);
    // The down arrow is the finished up arrow mirrored top to bottom, so a change to the shape
    // reaches both.
    return up ? out : out.FlippedY();
}

// ---------------------------------------------------------------- plates and boards

// A white rounded bar with a bevel, on a transparent canvas (drawn on a k-texel grid).
Image Plate(int w, int h, int x0, int y0, int x1, int y1, int k, bool chevrons = false)
{
    // Sizes and box corners arrive in final texels and are divided by k, with fractions dropped.
    // Keep w and h multiples of k, or the enlarged picture comes out smaller than asked. A 400 x
    // 360 plate with k = 4 is drawn as 100 x 90, its bar running from (2, 32) to (97, 57).
    Image g(w / k, h / k);
    int bx0 = x0 / k, by0 = y0 / k, bx1 = x1 / k, by1 = y1 / k;
    // The height limit stops the corner circles from outgrowing a thin bar: a bar 25 high keeps
    // radius 6, one 12 high would get 4.
    float r = std::min(6.0f, (by1 - by0) / 3.0f);
    // The two rectangles and four circles overlap, so c has to be opaque; a translucent colour
    // would build up where they cross.
    auto rounded = [&](int a0, int b0, int a1, int b1, float rad, Rgba c) {
        g.Rect(int(a0 + rad), b0, int(a1 - rad), b1, c);
        g.Rect(a0, int(b0 + rad), a1, int(b1 - rad), c);
        g.Circle(a0 + rad, b0 + rad, rad, c);
        g.Circle(a1 - rad, b0 + rad, rad, c);
        g.Circle(a0 + rad, b1 - rad, rad, c);
        g.Circle(a1 - rad, b1 - rad, rad, c);
    };
    rounded(bx0, by0, bx1, by1, r, Hex(0x9AA0B0));
    // Stopping two rows short leaves the darker grey showing as the bottom edge. The white layer
    // after it covers only the upper half, which gives the bevel.
    rounded(bx0, by0, bx1, by1 - 2, r, Hex(0xE8EBF0));
    rounded(bx0 + 1, by0 + 1, bx1 - 1, by0 + (by1 - by0) / 2, r * 0.8f, kWhite);
    g.Rect(bx0 + int(r), by1 - 4, bx1 - int(r), by1 - 3, Hex(0xC8CCD6));
    // Corner studs.
    g.Rect(bx0 + 3, (by0 + by1) / 2 - 1, bx0 + 5, (by0 + by1) / 2 + 1, Hex(0xB0B6C4));
    g.Rect(bx1 - 5, (by0 + by1) / 2 - 1, bx1 - 3, (by0 + by1) / 2 + 1, Hex(0xB0B6C4));
    if (chevrons) {
        for (int i = 0; i < 3; ++i) {
            // Each chevron is a pair of lines meeting at cx + 3, so it points right. With bx1 = 97
            // they start at x 83, 79 and 75, clear of the right stud.
            int cx = bx1 - 14 - i * 4, cy = (by0 + by1) / 2;
            g.Line(float(cx), float(cy - 3), float(cx + 3), float(cy), 1.2f, Hex(0xB0B6C4));
            g.Line(float(cx + 3), float(cy), float(cx), float(cy + 3), 1.2f, Hex(0xB0B6C4));
        }
    }
    // Outlining before the enlargement makes the rim k texels thick, in step with the rest of the
    // grid. The bar must leave at least one clear grid pixel on each side for it.
    g.Outline(Hex(0x2A2E3E));
    return g.Upscaled(k);
}

// A plain panel that survives being squeezed to 4:1 or 1:1.
Image Board(int w, int h, int border, Rgba frame, Rgba frameLight, Rgba fill, Rgba fillLight)
{
    // Drawn at full size without a grid, each rectangle covering part of the last, so the order
    // matters. With border = 24 the dark edge is 6 wide, the frame runs from 6 to 24 and the fill
    // starts at 24.
    Image g(w, h);
    g.Rect(0, 0, w, h, kInk);
    g.Rect(border / 4, border / 4, w - border / 4, h - border / 4, frame);
    g.Rect(border / 4, border / 4, w - border / 4, border / 2, frameLight);
    g.Rect(border, border, w - border, h - border, fill);
    g.Rect(border, border, w - border, border + (h - 2 * border) / 3, fillLight);
    // The shadow under the frame comes after fillLight, which would otherwise paint over it.
    g.Rect(border, border, w - border, border + border / 4, Mix(fill, kInk, 0.5f));
    // Corner brackets.
    int c = border * 2;
    // Each corner gets one horizontal bar, 48 x 8 for a border of 24, placed inside the fill. The
    // right and bottom positions subtract the bar's own size so that it ends flush with the frame.
    for (int sx : {0, 1}) {
        for (int sy : {0, 1}) {
            int x = sx ? w - border - c : border, y = sy ? h - border - border / 3 : border;
            g.Rect(x, y, x + c, y + border / 3, frameLight);
        }
    }
    return g;
}

// ---------------------------------------------------------------- the heads-up display

Image OxygenBubble()
{
    Image g(100, 100);
    g.Circle(50, 50, 46, WithAlpha(Hex(0xBFEFFF), 0.3f));
    g.Ring(50, 50, 40, 47, Hex(0xE8FAFF));
    g.Ring(50, 50, 38, 40, WithAlpha(Hex(0x9AD8F0), 0.8f));
    // The angles pick the upper left, since y grows downwards and -kPi / 2 is straight up.
    // Assigning c replaces the translucent disc there, so the glint does not mix with it.
    g.ForEach([](int x, int y, Rgba& c) {
        float dx = x + 0.5f - 50, dy = y + 0.5f - 50;
        float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
        if (r > 28 && r < 34 && a > -2.6f && a < -1.7f) {
            c = kWhite;
        }
    });
    g.Circle(33, 34, 5, kWhite);
    return g.Upscaled(4);
}

Image OxygenGauge()
{
    Image g(1000, 200);
    static const uint32_t bands[] = {0xE8FCFF, 0xB8F4FF, 0x73EFF7, 0x73EFF7, 0x41A6F6, 0x41A6F6,
                                     0x41A6F6, 0x3B5DC9, 0x3B5DC9, 0x29366F};
    // Ten bands of 20 rows fill the 200 rows exactly, and the last row, 199, reads entry 9. A
    // taller canvas needs more entries or higher bands. Repeated colours make a band thicker.
    g.ForEach([](int, int y, Rgba& c) { c = Hex(bands[y / 20]); });
    return g;
}

Image OxygenFrame()
{
    // Eight pixels of frame on each side leave a clear opening of 1000 x 200, the size of the
    // OxygenGauge picture. Change the two together.
    Image g(1016, 216);
    const Rgba rings[8] = {kInk, kInk, kWhite, kWhite, kWhite, kLight, kGrey, kInk};
    // Ring i is a one-pixel rectangle inset by i, so the list of colours reads from the outside
    // in.
    for (int i = 0; i < 8; ++i) {
        g.Rect(i, i, 1016 - i, i + 1, rings[i]);
        g.Rect(i, 215 - i, 1016 - i, 216 - i, rings[i]);
        g.Rect(i, i, i + 1, 216 - i, rings[i]);
        g.Rect(1015 - i, i, 1016 - i, 216 - i, rings[i]);
    }
    return g;
}

Image MapFrame()
{
    Image g(25, 125);
    g.Rect(2, 2, 23, 123, WithAlpha(kLight, 0.35f));
    // The side bars start two pixels in from the top and bottom, and the end bars two in from the
    // sides. The 2 x 2 corners stay clear, so the frame looks slightly rounded.
    g.Rect(0, 2, 3, 123, kWhite);
    g.Rect(22, 2, 25, 123, kWhite);
    g.Rect(2, 0, 23, 3, kWhite);
    g.Rect(2, 122, 23, 125, kWhite);
    // Ten pairs of ticks, from y = 12 to y = 120, reach five pixels in from each side and leave
    // the middle open.
    for (int y = 12; y < 122; y += 12) {
        g.Rect(3, y, 8, y + 1, kLight);
        g.Rect(17, y, 22, y + 1, kLight);
    }
    return g.Upscaled(4);
}

// ---------------------------------------------------------------- text

Image Glyph(bool plus)
{
    Image g(30, 30);
    // Plus and minus share this bar, so the signs line up when one replaces the other.
    g.Rect(4, 12, 26, 18, kWhite);
    if (plus) {
        g.Rect(12, 4, 18, 26, kWhite);
    }
    g.Outline(kInk, true);
    return g.Upscaled(5);
}

// Two bold square dots: a font's colon is too fine to read at 30 x 30.
Image Colon()
{
    Image g(30, 30);
    // Four rows separate the dots. The rim takes one from each side, so two stay clear and the
    // dots do not merge.
    g.Rect(11, 5, 19, 13, kWhite);
    g.Rect(11, 17, 19, 25, kWhite);
    g.Rect(11, 11, 19, 13, kLight);
    g.Rect(11, 23, 19, 25, kLight);
    g.Outline(kInk, true);
    return g.Upscaled(5);
}

Image TitleLogo(const Font& font)
{
    Image img(650, 300);
    TextStyle style;
    style.outlineFraction = 0.06f;
    // As big as fits the width, with room for the rim.
    float px = 150;
    // This mask is only measured; StampText is given the text again at the final size.
    Font::Mask m = font.Render("Quelvaranthe", px, 0.92f);
    if (m.w > 0) {
        // Fits text plus rim into 600 of the 650 pixels. A mask 732 wide has a rim of 2 x 9 at 150
        // px, 750 in all, so px drops to 120. The limit of 1 keeps a narrow font from being
        // enlarged, and an empty mask leaves px unchanged.
        px *= std::min(1.0f, 600.0f / float(m.w + 2 * style.outlineFraction * px));
    }
    StampText(img, font, "Quelvaranthe", 325, 130, px, 0.92f, style);
    // A thin orbit line and a few stars under the name.
    img.Rect(70, 214, 580, 222, kInk);
    img.Rect(74, 216, 576, 220, kWhite);
    // The end blocks overlap the line's ends, so they are drawn after it, dark part first.
    for (int x : {60, 590}) {
        img.Rect(x - 14, 210, x + 14, 226, kInk);
        img.Rect(x - 10, 212, x + 10, 224, kWhite);
    }
    StampText(img, font, "a tower among the stars", 325, 262, 44, 1.0f, style);
    // Comes last, so that it also drops the nearly clear pixels that drawing the text may leave.
    img.ClearFaint();
    return img;
}

// A full-screen credits layer: centred lines of text. Each line: text, size, y.
struct Line {
    // The pointer is not owned; the pages pass string literals, which live as long as the program.
    const char* text;
    float size;
    float y;
};

Image CreditsPage(const Font& font, float centreX, std::initializer_list<Line> lines)
{
    Image img(1280, 720);
    for (const Line& l : lines) {
        StampText(img, font, l.text, centreX, l.y, l.size, 1.0f);
    }
    img.ClearFaint();
    return img;
}

Image EndRollBack()
{
    // Painted at half size and doubled to 1280 x 720. The fill colour does not last, because the
    // loop assigns every pixel.
    Image g(640, 360, Hex(0x140C26));
    g.ForEach([](int x, int y, Rgba& c) {
        float t = float(y) / 360.0f;
        c = Mix(Hex(0x0E0A20), Hex(0x2A1240), t);
        float n = Fbm(x / 50.0f, y / 50.0f, 77, 4, 0);
        // Cuts the noise into four levels, 0 to 1 in thirds, and dithers between them. Noise of
        // 0.6 scales to 1.35, so 6 of every 16 pixels take the second level and the others the
        // first. Noise below 0.45 adds nothing.
        float q = std::floor(std::clamp((n - 0.45f) * 3.0f, 0.0f, 1.0f) * 3.0f + Bayer4(x, y)) / 3.0f;
        c = Mix(c, Hex(0x5A2A70), q * 0.4f);
    });
    // The stars must follow the background pass, which would erase them. The fixed seed gives the
    // same sky each build, but adding or reordering a draw moves every later star.
    Rng rng(95);
    for (int i = 0; i < 500; ++i) {
        int x = rng.Int(0, 639), y = rng.Int(0, 359);
        g.Set(x, y, rng.Unit() < 0.8f ? Hex(0x9088B8) : kWhite);
    }
    return g.Upscaled(2);
}

} // namespace

// Builds the list of pictures without drawing them: each entry pairs a file path with a function
// that makes the image when called. A new picture needs a drawing function and one entry here.
std::vector<Picture> InterfacePictures(const Font& font)
{
    // File names are appended directly, so each prefix must keep its closing slash, and the double
    // space in the wooden set's folder is part of the path.
    const std::string str = "Texture/0_Our Texture/String/";
    const std::string ui = "Texture/0_Our Texture/UI/";
    const std::string icon = "Texture/ICON/";
    const std::string button = "Texture/1_Remodeling/Button/";
    const std::string wood = "Texture/Fantasy Wooden GUI  Free/normal_ui_set A/";
    const std::string credit = "Texture/0_Our Texture/End Credit/";
    // The functions keep this pointer and not a copy of the font, so the font must outlive the
    // returned list.
    const Font* f = &font;

    // Labels: file, text, canvas, on-screen size.
    struct L {
        const char* file;
        const char* text;
        int w, h;
        float sw, sh;
        float fill;
    };
    static const L labels[] = {
        {"MButton.png", "M : Menu", 895, 150, 162, 27, 0.62f},
        {"SpaceButton.png", "SPACE : Jump", 1300, 150, 236, 27, 0.62f},
        {"Menu.png", "Menu", 600, 150, 200, 50, 0.62f},
        {"Start.png", "Start", 600, 150, 200, 50, 0.62f},
        {"Copyright2021.png", "\xC2\xA9 2021 Quelvaranthe", 1200, 150, 300, 30, 0.55f},
        {"GameScreen.png", "Back to Game", 450, 150, 200, 50, 0.6f},
        {"Save.png", "Save", 600, 150, 200, 50, 0.62f},
        {"Load.png", "Load", 600, 150, 200, 50, 0.62f},
        {"Trophy.png", "Trophies", 750, 150, 200, 50, 0.62f},
        {"TitleScreen.png", "Title Screen", 600, 150, 200, 50, 0.6f},
        {"Yes.png", "Yes", 300, 150, 100, 50, 0.62f},
        {"No.png", "No", 450, 150, 100, 50, 0.62f},
        {"QuestionMoveTitle.png", "Return to the title screen?", 895, 75, 600, 70, 0.6f},
        {"QuestionMoveGame.png", "Return to the game?", 895, 81, 600, 70, 0.6f},
        {"QuestionSave.png", "Save your progress?", 895, 81, 600, 70, 0.6f},
        {"QuestionLoad.png", "Load saved progress?", 895, 81, 600, 70, 0.6f},
        {"StageClear.png", "Stage Clear!", 895, 128, 447, 64, 0.62f},
        {"Next.png", "Next", 300, 150, 130, 60, 0.62f},
        {"ClearTime.png", "Time", 750, 150, 150, 50, 0.62f},
        {"Rank.png", "Rank", 450, 150, 150, 40, 0.62f},
        {"Stage.png", "Stage", 600, 150, 250, 70, 0.62f},
        {"Back.png", "Back", 300, 150, 100, 50, 0.62f},
        {"MaxRank.png", "Best Rank", 900, 150, 450, 75, 0.62f},
        {"Reset.png", "Reset", 600, 150, 200, 50, 0.62f},
        {"Sound.png", "Sound", 600, 150, 200, 50, 0.62f},
        {"SettingSound.png", "Music Volume", 900, 150, 450, 75, 0.62f},
        {"QuestionDelete.png", "Delete all records (ranks and items)?", 1440, 131, 576, 52, 0.6f},
        {"QuestionReallyGood.png", "Are you really sure?", 1440, 131, 576, 52, 0.6f},
        {"Cancel.png", "Cancel", 750, 150, 187, 37, 0.62f},
        {"Escape.png", "Escape", 600, 150, 200, 50, 0.62f},
        {"MasterZelrin.png", "Master Zelrin", 1050, 150, 350, 50, 0.62f},
        {"ItemCollector.png", "Item Collector", 1350, 150, 385, 50, 0.62f},
        {"FastForwardWithLeftClick.png", "Left click: fast forward", 1200, 150, 400, 50, 0.55f},
    };

    std::vector<Picture> out;
    for (const L& l : labels) {
        // The row is captured by value because the function runs after this loop has ended.
        out.push_back({str + l.file, [f, l] { return Label(*f, l.text, l.w, l.h, l.sw, l.sh, l.fill); }});
    }
    for (int d = 0; d <= 9; ++d) {
        out.push_back({str + std::to_string(d) + ".png", [f, d] {
                           return Label(*f, std::to_string(d), 110, 150, 110, 150, 0.74f);
                       }});
    }
    for (const char* r : {"S", "A", "B", "C", "D", "E"}) {
        out.push_back({str + r + ".png", [f, r] {
                           TextStyle st;
                           st.outlineFraction = 0.08f;
                           // The shown width is passed as 125 x 1.2 = 150, so a rank letter counts
                           // as square on screen although its canvas is narrower.
                           return Label(*f, r, 125, 150, 125 * 1.2f, 150, 0.72f, st);
                       }});
    }
    out.push_back({str + "GameTitle.png", [f] { return TitleLogo(*f); }});
    // Functions without parameters go into the list as they are; those that need a font or an
    // argument are wrapped in a lambda.
    out.push_back({str + "colon.png", Colon});
    out.push_back({str + "Plus.png", [] { return Glyph(true); }});
    out.push_back({str + "Minus.png", [] { return Glyph(false); }});

    out.push_back({icon + "62-01.png", Hourglass});
    out.push_back({icon + "72-01.png", StarOrb});
    out.push_back({icon + "11-01.png", ClockRunning});
    out.push_back({icon + "65-01.png", ClockStopped});
    out.push_back({icon + "16-01.png", MenuList});
    out.push_back({icon + "95-01.png", Trash});
    out.push_back({icon + "103-01.png", Medal});
    out.push_back({icon + "3-01.png", House});
    out.push_back({icon + "15-01.png", Check});
    out.push_back({icon + "18-01.png", Cross});
    out.push_back({icon + "25-01.png", Speaker});
    out.push_back({icon + "31-01.png", [] { return Arrow(true); }});
    out.push_back({icon + "32-01.png", [] { return Arrow(false); }});

    out.push_back({button + "Platform_01.png", [] { return Plate(400, 360, 10, 130, 390, 230, 4); }});
    out.push_back({button + "Platform_03.png", [] { return Plate(250, 260, 6, 88, 244, 174, 2); }});
    // Same canvas and bar as Platform_01, with chevrons added, so the two line up exactly.
    // Platform_03 uses k = 2 and has finer pixels.
    out.push_back({button + "Platform_04.png", [] { return Plate(400, 360, 10, 130, 390, 230, 4, true); }});
    out.push_back({button + "Platform_05.png", [] { return Plate(400, 300, 10, 100, 390, 200, 4); }});

    out.push_back({wood + "UI board Small Set.png", [] {
                       return Board(721, 289, 24, Hex(0x5F7FA8), Hex(0x9CC4E8), Hex(0x1D2B53), Hex(0x24366A));
                   }});
    // The two spaces in this file name are part of the path too.
    out.push_back({wood + "UI board Large  parchment.png", [] {
                       return Board(864, 553, 28, Hex(0x3E5478), Hex(0x9CC4E8), Hex(0x7C93B4), Hex(0x8DA4C4));
                   }});

    out.push_back({ui + "Oxygen.png", OxygenBubble});
    out.push_back({ui + "OxygenGage.png", OxygenGauge});
    out.push_back({ui + "OxygenFrame.png", OxygenFrame});
    out.push_back({ui + "MapFrame.png", MapFrame});

    out.push_back({credit + "Back/EndRollBack.png", EndRollBack});
    // The congratulation layer is shown 140 px right of centre: centre its text at 500.
    out.push_back({credit + "Phrase/Congratulation.png", [f] {
                       // 500 plus the shift of 140 gives 640, the middle of a 1280-wide screen.
                       // The other pages use 640 directly.
                       return CreditsPage(*f, 500, {{"Congratulations!", 120, 300}, {"You escaped the tower!", 60, 420}});
                   }});
    out.push_back({credit + "Phrase/EndRoll1.png", [f] {
                       return CreditsPage(*f, 640, {{"QUELVARANTHE", 96, 200},
                                                    {"Game Design & Programming", 52, 360},
                                                    {"The Quelvaranthe Team", 64, 440}});
                   }});
    out.push_back({credit + "Phrase/EndRoll2.png", [f] {
                       return CreditsPage(*f, 640, {{"Graphics", 52, 220},
                                                    {"drawn in code by the team", 60, 300},
                                                    {"Music & Sound", 52, 440},
                                                    {"composed in code by the team", 60, 520}});
                   }});
    out.push_back({credit + "Phrase/EndRoll3.png", [f] {
                       return CreditsPage(*f, 640, {{"Thank you for playing!", 96, 340}, {"See you among the stars.", 56, 460}});
                   }});
    return out;
}

} // namespace assetgen
