// Pictures of the play world: the astronaut and its companion, every enemy and trap,
// the panel tile, the portal, crystals, plants, spikes, the backdrop and the effects.
// Sprites are drawn on a coarse grid and scaled up, so they stay crisp pixel art when
// the game shows them small with point sampling.

#include "Pictures.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

using namespace pal;
constexpr float kPi = 3.14159265358979f;
// One full turn in radians. Rows count downward, so a positive sine points down the picture.
constexpr float kTau = 2.0f * kPi;

// ---------------------------------------------------------------- backdrop

Image SpaceField(int w, int h, int scale, uint32_t seed, Rgba deep, Rgba nebulaA, Rgba nebulaB, int stars)
{
    // The field is drawn on a grid scale times smaller and enlarged at the end. w and h should be
    // multiples of scale, since the division drops any remainder and the result would come out
    // smaller.
    int gw = w / scale, gh = h / scale;
    Image g(gw, gh, deep);
    // Two nebula layers, banded and dithered for a pixel-art wash without a focal point.
    g.ForEach([&](int x, int y, Rgba& c) {
        // One noise cell spans 64 grid pixels, so the clouds are broad compared with the stars.
        float fx = float(x) / 64.0f, fy = float(y) / 64.0f;
        float a = Fbm(fx, fy, seed, 5, 0);
        // The second layer uses another seed and an offset position, so its clouds do not follow
        // those of the first.
        float b = Fbm(fx + 17.3f, fy - 5.1f, seed + 7, 5, 0);
        // Cuts off the lower part of the noise and stretches the rest: 0.45 and below gives 0, 0.6
        // gives 0.45, and about 0.78 and above gives 1. Raising the offset leaves more empty sky.
        float ta = std::clamp((a - 0.45f) * 3.0f, 0.0f, 1.0f);
        float tb = std::clamp((b - 0.5f) * 3.0f, 0.0f, 1.0f);
        float d = Bayer4(x, y);
        // Rounds to thirds with the dither threshold deciding the direction. For ta = 0.45 the sum
        // is 1.35 + d, so pixels with d below 0.65 get 1/3 and the others 2/3. As d stays below 1,
        // a full value never exceeds 1.
        float qa = std::floor(ta * 3.0f + d) / 3.0f;
        float qb = std::floor(tb * 3.0f + d) / 3.0f;
        c = Mix(c, nebulaA, qa * 0.55f);
        c = Mix(c, nebulaB, qb * 0.45f);
    });
    Rng rng(seed);
    for (int i = 0; i < stars; ++i) {
        // Stars draw their numbers from one sequence, so an extra or removed draw in this loop
        // moves all the stars after it.
        int x = rng.Int(0, gw - 1), y = rng.Int(0, gh - 1);
        float kind = rng.Unit();
        // About 70 in 100 stars are dim dots, 23 are bright dots and 7 are small crosses with a
        // white or warm core.
        if (kind < 0.7f) {
            g.Set(x, y, Mix(deep, Hex(0x9AA4D0), rng.Range(0.35f, 0.8f)));
        } else if (kind < 0.93f) {
            g.Set(x, y, rng.Unit() < 0.5f ? Hex(0xFFFFFF) : Hex(0xCFE8FF));
        } else {
            Rgba core = rng.Unit() < 0.6f ? Hex(0xFFFFFF) : Hex(0xFFE9B0);
            Rgba arm = Mix(deep, core, 0.55f);
            g.Set(x, y, core);
            g.Set(x - 1, y, arm);
            g.Set(x + 1, y, arm);
            g.Set(x, y - 1, arm);
            g.Set(x, y + 1, arm);
        }
    }
    return g.Upscaled(scale);
}

Image Backdrop()
{
    // At scale 3 the grid is 640 x 360, which divides evenly and comes back as 1920 x 1080.
    return SpaceField(1920, 1080, 3, 11, Hex(0x0C0D22), Hex(0x3A1F5E), Hex(0x0F4257), 1500);
}

// ---------------------------------------------------------------- the astronaut

// 32 x 32, facing right, mid-jump. `light` washes it toward white-blue for the warp.
Image Astronaut(float light = 0.0f)
{
    // Painted from back to front, each shape covering the earlier ones: pack, rear limbs, torso,
    // front limbs, helmet. Moving a call changes what overlaps what.
    Image g(32, 32);
    Rgba suit = kWhite, shade = kLight, dark = kGrey;
    // Backpack.
    g.Rect(8, 11, 13, 21, shade);
    g.Rect(8, 19, 13, 21, dark);
    g.Rect(9, 12, 11, 14, kOrange);
    // Back leg, then back arm.
    g.Line(14, 21, 12, 26, 4, shade);
    g.Line(12, 26, 10, 29, 4, dark);
    g.Line(13.5f, 14, 10.5f, 18.5f, 3.2f, shade);
    // Torso.
    g.Rect(12, 12, 21, 23, suit);
    g.Rect(12, 21, 21, 23, shade);
    g.Rect(14, 16, 19, 18, kRed);
    g.Set(18, 16, kYellow);
    // Front leg: knee up.
    g.Line(18, 21, 21.5f, 24, 4, suit);
    g.Line(21.5f, 24, 20.5f, 28.5f, 4, suit);
    g.Rect(18, 28, 24, 31, dark);
    // Front arm reaching up and forward.
    g.Line(19, 14, 23.5f, 10.5f, 3.4f, suit);
    g.Circle(24.5f, 9.5f, 2.0f, shade);
    // Helmet and visor.
    g.Circle(16.5f, 7.5f, 7.2f, suit);
    // A slightly darker ellipse low on the helmet shades it; the visor goes on afterwards in two
    // blues, the smaller and lighter one shifted up and right.
    g.Ellipse(16.0f, 9.5f, 6.0f, 3.5f, Mix(suit, shade, 0.4f));
    g.Ellipse(19.3f, 7.6f, 4.3f, 3.4f, kNavy);
    g.Ellipse(19.8f, 7.2f, 3.2f, 2.4f, kBlue);
    g.Rect(20, 5, 22, 6, kCyan);
    g.Set(22, 6, kWhite);
    g.Rect(12, 2, 14, 3, kWhite);
    g.Rect(14, 0, 15, 2, dark);      // antenna
    g.Set(14, 0, kOrange);
    if (light > 0) {
        g.ForEach([&](int, int, Rgba& c) {
            // Clear pixels are skipped because Mix blends alpha as well; washing them would fill
            // the square around the figure with a half-opaque block.
            if (c.a) {
                c = Mix(c, Hex(0xE6F4FF), light);
            }
        });
    }
    // Comes last on purpose: the outline wraps whatever is opaque by now, and it keeps its full
    // dark colour because the wash has already been applied.
    g.Outline(kInk);
    return g;
}

Image AstroJump()
{
    // 32 grid pixels times 15 make a 480 x 480 picture, the same size as one frame of the ladder
    // sheet.
    return Astronaut().Upscaled(15);
}

// Two frames of the astronaut dissolving into the portal's beam.
Image AstroLadder()
{
    Image sheet(960, 480);
    for (int f = 0; f < 2; ++f) {
        Image g = Astronaut(0.55f);
        Image beam(32, 32);
        for (int y = 0; y < 32; ++y) {
            // Scan lines drift upward between the two frames.
            bool gap = ((y + f * 2) % 4) == 0;
            // Frame 0 has its gaps in rows 0, 4, 8 and so on, frame 1 in rows 2, 6, 10. With a
            // period of 4 the shift of 2 alternates the lines evenly.
            for (int x = 0; x < 32; ++x) {
                Rgba c = g.Get(x, y);
                if (c.a && gap) {
                    // A body pixel on a gap row is replaced by half-transparent light, so the
                    // figure looks cut into strips; its silhouette stays the same.
                    c = WithAlpha(Hex(0xBFE9FF), 0.55f);
                }
                beam.Set(x, y, c);
            }
        }
        // Sparks rising around the body.
        Rng rng(91 + f);
        // Sparks land only on clear pixels, so they never spoil the body and fewer than 14 may
        // show. One in three tries is pure white.
        for (int i = 0; i < 14; ++i) {
            int x = rng.Int(6, 27), y = rng.Int(1, 30);
            if (beam.Get(x, y).a == 0) {
                beam.Set(x, y, i % 3 ? Hex(0xDFF6FF) : Hex(0xFFFFFF));
            }
        }
        // The right bound is exclusive, so these are single-column rails at x = 5 and x = 26,
        // blended over any spark already there.
        beam.Rect(5, 0, 6, 32, WithAlpha(Hex(0xBFE9FF), 0.35f));
        beam.Rect(26, 0, 27, 32, WithAlpha(Hex(0xBFE9FF), 0.35f));
        sheet.Paste(beam.Upscaled(15), f * 480, 0, false);
    }
    return sheet;
}

// ---------------------------------------------------------------- the heal companion

Image Companion()
{
    // Ten frames side by side. The motions use sines of f / 10 of a turn, so the step from frame 9
    // back to frame 0 is as even as the others.
    Image sheet(320, 32);
    for (int f = 0; f < 10; ++f) {
        Image g(32, 32);
        float bob = std::sin(kTau * f / 10.0f);
        float cy = 14.0f + bob;
        Rgba body = Hex(0x9CF0C8), shade = Hex(0x4FC49A), glow = Hex(0xFFF3A0);
        // Tentacles sway a little.
        for (int t = 0; t < 3; ++t) {
            float x = 12.0f + t * 4.0f;
            // The 1.7 radian offset per tentacle keeps the three from swaying in step.
            float sway = std::sin(kTau * f / 10.0f + t * 1.7f) * 1.2f;
            g.Line(x, cy + 5, x + sway, cy + 11, 2.0f, shade);
        }
        g.Circle(16, cy, 8.0f, body);
        // The shade ellipse is mostly covered again by the lighter one below, which leaves a thin
        // darker crescent under the face.
        g.Ellipse(16, cy + 3.5f, 7.0f, 3.5f, shade);
        g.Ellipse(16, cy + 1.0f, 7.6f, 4.5f, body);
        g.Ellipse(13.5f, cy - 4.0f, 3.0f, 1.6f, Hex(0xE0FFF0));
        // Eyes look to the right, the way it faces.
        g.Ellipse(17.5f, cy - 0.5f, 2.0f, 2.6f, kWhite);
        g.Ellipse(22.0f, cy - 0.5f, 1.8f, 2.4f, kWhite);
        // Rect takes whole pixels, so the pupils and mouth are floored from cy and jump by a pixel
        // as the body bobs, while the curved shapes use the fraction.
        g.Rect(18, int(std::floor(cy - 1)), 19, int(std::floor(cy + 1)), kInk);
        g.Rect(22, int(std::floor(cy - 1)), 23, int(std::floor(cy + 1)), kInk);
        g.Rect(19, int(std::floor(cy + 3)), 22, int(std::floor(cy + 4)), shade);
        // Antenna with a glowing tip.
        g.Line(15, cy - 7, 13, cy - 11, 1.2f, shade);
        // The glow radius alternates between 1.6 and 1.9, a quick pulse that also loops because
        // the frame count is even.
        g.Circle(12.5f, cy - 11.5f, 1.6f + 0.3f * float(f % 2), glow);
        g.Outline(Hex(0x1B4D3E));
        sheet.Paste(g, f * 32, 0, false);
    }
    return sheet;
}

// ---------------------------------------------------------------- walking shooters

// The walk phase of frame k of an 11-frame strip: frames 1..9 are one loop, frame 10
// repeats frame 1 and frame 0 repeats frame 9, so the game's 1..9(..10) cycle is smooth.
float WalkPhase(int k)
{
    // Frame 5 gives 4 / 9, for example. The divisor is 9 and not 8 because a phase of 1 would be
    // phase 0 again, and the loop would stall for one frame.
    int p = k == 0 ? 8 : (k == 10 ? 0 : k - 1);
    return float(p) / 9.0f;
}

// Draws two legs half a turn apart. The hip position comes from the caller, which raises it with
// the body's bob so that legs and body stay joined.
void Legs(Image& g, float phase, float hipX, float hipY, float spread, Rgba leg, Rgba foot)
{
    for (int side = 0; side < 2; ++side) {
        float a = kTau * phase + side * kPi;
        float fx = hipX + std::sin(a) * spread;
        // The foot rises while the cosine is positive, which is when its sine, and so its x, is
        // growing. It is lifted on the way forward and stays on the ground on the way back, as a
        // walk to the right needs. At phase 0 the first foot is 2.5 up and the second is down.
        float lift = std::max(0.0f, std::cos(a)) * 2.5f;
        float fy = 29.0f - lift;
        // The second leg is mixed with ink to tell it from the first, and its hip is set 3 pixels
        // further back.
        g.Line(hipX + (side ? -1.5f : 1.5f), hipY, fx, fy - 1.0f, 3.0f, side ? Mix(leg, kInk, 0.3f) : leg);
        // The foot reaches 3.5 ahead of the ankle and 1.5 behind, so the toes point right.
        g.Rect(int(fx - 1.5f), int(fy - 1.5f), int(fx + 3.5f), int(fy + 1.5f), side ? Mix(foot, kInk, 0.3f) : foot);
    }
}

// '<': a one-eyed violet gunner with a long barrel.
Image GunnerFrame(int k)
{
    Image g(32, 32);
    float ph = WalkPhase(k);
    // The absolute sine peaks twice in a cycle, once for each stride. At k = 3 the phase is 2 / 9
    // and the bob is about 0.98, so the body stands nearly a pixel higher.
    float bob = std::fabs(std::sin(kTau * ph)) * 1.0f;
    Legs(g, ph, 15, 22 - bob, 4.0f, Hex(0x6B3FA0), Hex(0x3D2466));
    float cy = 14 - bob;
    g.Ellipse(15, cy, 8.5f, 8.0f, Hex(0x9E62D8));
    g.Ellipse(14, cy + 4, 7.0f, 3.5f, Hex(0x7A47B4));
    g.Ellipse(12.5f, cy - 4, 3.0f, 1.5f, Hex(0xC9A0F0));
    // Big single eye looking right.
    g.Circle(18, cy - 1, 4.2f, kWhite);
    g.Circle(19.5f, cy - 1, 2.2f, Hex(0xD03E3E));
    // The casts turn the bobbing height into whole rows, so the pupil and the blaster move in
    // pixel steps.
    g.Rect(20, int(cy - 2), 21, int(cy), kInk);
    // Antennae.
    g.Line(11, cy - 6, 8, cy - 11, 1.3f, Hex(0x7A47B4));
    g.Circle(8, cy - 11.5f, 1.6f, kYellow);
    // Long blaster in front.
    g.Rect(19, int(cy + 3), 30, int(cy + 6), kSteel);
    // The lighter top row goes over the barrel drawn just before it; the muzzle block follows and
    // covers the barrel's end.
    g.Rect(19, int(cy + 3), 30, int(cy + 4), kGrey);
    g.Rect(29, int(cy + 2), 31, int(cy + 7), kSlate);
    g.Outline(kInk);
    return g;
}

// '>': a green frog-like brawler with eyes on top and a short stubby blaster.
Image FrogFrame(int k)
{
    Image g(32, 32);
    float ph = WalkPhase(k);
    // Same walk as the gunner, with a larger bob and a wider stride for a hopping gait.
    float bob = std::fabs(std::sin(kTau * ph)) * 1.5f;
    Legs(g, ph, 16, 22 - bob, 5.0f, Hex(0x2E8A4E), Hex(0x1E5C36));
    float cy = 16 - bob;
    g.Ellipse(16, cy, 10.0f, 7.5f, Hex(0x5CCB5F));
    g.Ellipse(17, cy + 3, 7.0f, 4.0f, Hex(0xF2D48A));      // belly
    g.Ellipse(12, cy - 3, 3.5f, 1.6f, Hex(0x9CEB9C));
    // Two eyes on stalks, leaning forward.
    g.Circle(15, cy - 7, 3.2f, Hex(0x5CCB5F));
    // The right eye sits one pixel lower and is drawn after the left. The whites and pupils follow
    // both stalks so that neither stalk covers them.
    g.Circle(22, cy - 6, 3.2f, Hex(0x5CCB5F));
    g.Circle(15.5f, cy - 7.5f, 2.0f, kWhite);
    g.Circle(22.5f, cy - 6.5f, 2.0f, kWhite);
    g.Rect(16, int(cy - 8), 17, int(cy - 6), kInk);
    g.Rect(23, int(cy - 7), 24, int(cy - 5), kInk);
    // Wide mouth.
    g.Rect(19, int(cy + 1), 26, int(cy + 2), Hex(0x1E5C36));
    // Stubby blaster.
    g.Rect(22, int(cy + 3), 28, int(cy + 7), kOrange);
    g.Rect(27, int(cy + 2), 29, int(cy + 8), Hex(0xB13E53));
    g.Outline(kInk);
    return g;
}

// Takes the frame painter as a plain function pointer and calls it for 0 to 10. A painter must
// return a 32 x 32 image to fit its cell; 11 cells make 352.
Image WalkerStrip(Image (*frame)(int))
{
    Image sheet(352, 32);
    for (int k = 0; k < 11; ++k) {
        sheet.Paste(frame(k), k * 32, 0, false);
    }
    return sheet;
}

// ---------------------------------------------------------------- bat

// One 46 x 30 bat frame, facing left. Light colours: the game tints it pink.
Image BatFlying(int f)
{
    Image g(46, 30);
    Rgba body = Hex(0xF0ECF6), wing = Hex(0xC6BCD8), wingDark = Hex(0x9A8CB4);
    // Eight frames cover one full beat, so frame 7 leads back into frame 0.
    float a = std::sin(kTau * f / 8.0f);           // +1 wings up, -1 wings down
    // The body sinks a pixel as the wings go up and rises as they go down.
    float cx = 23, cy = 15 + a * 1.0f;
    // side is -1 for the left wing and +1 for the right. It multiplies the horizontal offsets, so
    // one set of numbers makes both wings.
    for (int side = -1; side <= 1; side += 2) {
        float tipX = cx + side * 21.0f, tipY = cy - a * 11.0f;
        float midX = cx + side * 12.0f, midY = cy - a * 6.0f - 2.0f;
        g.Polygon({{cx + side * 3.0f, cy - 3}, {midX, midY - 2}, {tipX, tipY}, {midX + side * 2.0f, cy + 3 - a * 3.0f},
                   {cx + side * 3.0f, cy + 4}}, wing);
        g.Line(cx + side * 3.0f, cy - 2, tipX, tipY, 1.2f, wingDark);
        g.Line(midX, midY, midX - side * 1.0f, cy + 2 - a * 2.0f, 1.0f, wingDark);
        // Scallops bitten out of the trailing edge, between the wing's fingers.
        Vec from{cx + side * 3.0f, cy + 4}, to{tipX, tipY};
        Vec mid{midX + side * 2.0f, cy + 3 - a * 3.0f};
        // Whole part and fraction of t pick the place: 0.5 is halfway from the root to the middle
        // finger, 1.5 halfway from there to the tip.
        for (float t : {0.5f, 1.5f}) {
            if (t > 1 && a < -0.2f) {
                continue;   // a lowered wing is too thin to bite twice
            }
            Vec p0 = t < 1 ? from : mid, p1 = t < 1 ? mid : to;
            float u = t - std::floor(t);
            float px = p0.x + (p1.x - p0.x) * u, py = p0.y + (p1.y - p0.y) * u + 0.8f;
            for (int y = int(py) - 3; y <= int(py) + 3; ++y) {
                for (int x = int(px) - 3; x <= int(px) + 3; ++x) {
                    // Keeps the bite round, with a radius of about 2.4, which fits inside the box
                    // of 3 pixels each way.
                    if ((x + 0.5f - px) * (x + 0.5f - px) + (y + 0.5f - py) * (y + 0.5f - py) <= 6.0f) {
                        // Set overwrites the pixel, whereas blending a clear colour would leave
                        // the wing as it was. The bites come before the body and the outline, so
                        // they cannot cut into the body and the outline follows the scalloped
                        // edge.
                        g.Set(x, y, kClear);
                    }
                }
            }
        }
    }
    g.Ellipse(cx, cy + 1, 5.0f, 6.0f, body);
    // Head to the left: ears, orange-yellow eyes (yellow under the pink tint), a fang.
    g.Circle(cx - 3, cy - 3, 4.0f, body);
    g.Triangle({cx - 6, cy - 5}, {cx - 5, cy - 10}, {cx - 3, cy - 6}, body);
    g.Triangle({cx - 2, cy - 6}, {cx + 0, cy - 10}, {cx + 1, cy - 5}, body);
    g.Rect(int(cx - 6), int(cy - 4), int(cx - 4), int(cy - 2), Hex(0xFFE030));
    g.Rect(int(cx - 3), int(cy - 4), int(cx - 1), int(cy - 2), Hex(0xFFE030));
    g.Set(int(cx - 6), int(cy - 3), kInk);
    g.Set(int(cx - 3), int(cy - 3), kInk);
    g.Set(int(cx - 5), int(cy), kWhite);
    g.Rect(int(cx - 3), int(cy + 7), int(cx - 2), int(cy + 9), wingDark);
    g.Rect(int(cx + 1), int(cy + 7), int(cx + 2), int(cy + 9), wingDark);
    g.Outline(Hex(0x2A1B3D));
    return g;
}

// Hanging upside down from the top edge, wrapped in its wings. Frames 0..2 have the
// eyes opening (it wakes by counting down), 3..6 sleep with a slow breath.
Image BatHanging(int f)
{
    Image g(46, 30);
    Rgba body = Hex(0xF0ECF6), wing = Hex(0xC6BCD8), wingDark = Hex(0x9A8CB4);
    // Seven frames make one sway, matching the seven different hanging poses.
    float sway = std::sin(kTau * f / 7.0f) * 0.8f;
    float cx = 23 + sway;
    // Claws hooked over the ceiling.
    g.Rect(20, 0, 22, 3, wingDark);
    g.Rect(25, 0, 27, 3, wingDark);
    // Odd frames are half a pixel wider at the sides, which reads as breathing.
    float breath = (f % 2) ? 0.5f : 0.0f;
    // Wings folded round the body like a cloak, scalloped at the edges.
    g.Polygon({{cx - 3, 2}, {cx + 3, 2}, {cx + 8 + breath, 8}, {cx + 7 + breath, 16}, {cx + 4, 20},
               {cx - 4, 20}, {cx - 7 - breath, 16}, {cx - 8 - breath, 8}}, wing);
    g.Line(cx - 5, 4, cx - 6, 17, 1.0f, wingDark);
    g.Line(cx + 5, 4, cx + 6, 17, 1.0f, wingDark);
    g.Line(cx - 2, 5, cx - 2, 18, 1.0f, wingDark);
    g.Line(cx + 2, 5, cx + 2, 18, 1.0f, wingDark);
    g.Ellipse(cx, 11, 2.5f, 6.0f, body);
    // The head hangs at the bottom, ears pointing down, a little to the left it faces.
    float hx = cx - 1, hy = 22;
    g.Circle(hx, hy, 5.0f, body);
    g.Triangle({hx - 5, hy + 1}, {hx - 5, hy + 8}, {hx - 2, hy + 3}, body);
    g.Triangle({hx + 2, hy + 3}, {hx + 4, hy + 8}, {hx + 5, hy + 1}, body);
    // Frame 0 gives 3, frame 1 gives 2, frame 2 gives 1, and later frames give 0.
    int open = f <= 2 ? 3 - f : 0;   // 3 wide open .. 0 shut
    Rgba eye = Hex(0xFFE030);
    for (int e = 0; e < 2; ++e) {
        int ex = int(hx) - 4 + e * 4;
        int ey = int(hy);
        if (open == 0) {
            g.Rect(ex, ey, ex + 3, ey + 1, wingDark);
        } else {
            // An eye opened to 2 or 3 is two rows tall, at 1 it is a single row. The ink pixel on
            // its left edge is the pupil.
            g.Rect(ex, ey - (open > 1 ? 1 : 0), ex + 3, ey + 1, eye);
            g.Set(ex, ey, kInk);
        }
    }
    g.Set(int(hx) - 3, int(hy) - 3, kInk);  // upside-down mouth
    g.Set(int(hx) - 2, int(hy) - 3, kInk);
    g.Outline(Hex(0x2A1B3D));
    return g;
}

// Two rows of eight 46 x 30 cells, with flying on top and hanging below. There are seven hanging
// poses, so the eighth cell repeats pose 6.
Image Bat()
{
    Image sheet(368, 60);
    for (int f = 0; f < 8; ++f) {
        sheet.Paste(BatFlying(f), f * 46, 0, false);
        sheet.Paste(BatHanging(std::min(f, 6)), f * 46, 30, false);
    }
    return sheet;
}

// ---------------------------------------------------------------- saw

Image Saw()
{
    Image sheet(418, 38);
    for (int k = 0; k < 11; ++k) {
        // Four-fold blade turned by a ninth of its symmetry per frame (see WalkPhase).
        float angle = WalkPhase(k) * (kTau / 4.0f);
        Image g(38, 38);
        float c = 19.0f;
        std::vector<Vec> star;
        // Must be a multiple of 4. The strip turns the blade by a quarter turn per loop, and the
        // teeth line up with themselves only if a quarter turn holds a whole number of them, here
        // 3.
        const int teeth = 12;
        for (int i = 0; i < teeth * 2; ++i) {
            float a = angle + kTau * i / (teeth * 2);
            float r = (i % 2) ? 13.5f : 18.0f;
            // Even points are tips at radius 18 and odd points are valleys at 13.5. Only the tips
            // are turned ahead by 0.12 radians, which makes the teeth lean.
            float skew = (i % 2) ? 0.0f : 0.12f;  // hooked teeth
            star.push_back({c + r * std::cos(a + skew), c + r * std::sin(a + skew)});
        }
        g.Polygon(star, kLight);
        g.Circle(c, c, 13.0f, kGrey);
        g.Ring(c, c, 11.0f, 12.5f, kWhite);
        for (int h = 0; h < 4; ++h) {
            // The four holes sit 45 degrees away from the four spokes. Both sets repeat every
            // quarter turn, which the loop relies on.
            float a = angle + kTau * h / 4.0f + kPi / 4.0f;
            g.Circle(c + 7.0f * std::cos(a), c + 7.0f * std::sin(a), 2.3f, kSlate);
            float b = angle + kTau * h / 4.0f;
            g.Line(c + 4.0f * std::cos(b), c + 4.0f * std::sin(b), c + 10.0f * std::cos(b), c + 10.0f * std::sin(b), 1.4f, kWhite);
        }
        g.Circle(c, c, 4.0f, kOrange);
        g.Circle(c, c, 2.0f, kSlate);
        g.Outline(kInk);
        sheet.Paste(g, k * 38, 0, false);
    }
    return sheet;
}

// ---------------------------------------------------------------- skull

// wake 0 calm .. 1 fully angry; bob is the idle breath.
Image SkullFrame(float wake, float bob, float eyeGlow)
{
    Image g(52, 54);
    Rgba bone = Hex(0xEEE8D8), boneShade = Hex(0xC4B89E), socket = Hex(0x2A1B2E);
    float cy = 22 + bob;
    // The jaw drops by up to 5 pixels as wake goes from 0 to 1; everything on the jaw adds this
    // offset.
    float jaw = wake * 5.0f;
    // Jaw first, behind the face.
    g.Rect(16, int(cy + 16 + jaw), 36, int(cy + 22 + jaw), boneShade);
    g.Rect(17, int(cy + 15 + jaw), 35, int(cy + 17 + jaw), bone);
    for (int t = 0; t < 5; ++t) {
        // Teeth are 2 wide at a pitch of 3, with one extra pixel after the second: they start at x
        // = 18, 21, 25, 28 and 31. The upper row uses the same formula, so the two rows line up.
        g.Rect(18 + t * 3 + (t > 1 ? 1 : 0), int(cy + 14 + jaw), 20 + t * 3 + (t > 1 ? 1 : 0), int(cy + 16 + jaw), kWhite);
    }
    // The dark mouth appears once the jaw has opened by more than a pixel and fills the rows
    // between the upper teeth and the lowered jaw.
    if (jaw > 1.0f) {
        g.Rect(17, int(cy + 14), 35, int(cy + 14 + jaw), Hex(0x5A1020));
    }
    // Cranium and cheeks.
    g.Circle(26, cy, 17.0f, bone);
    g.Rect(15, int(cy + 4), 38, int(cy + 15), bone);
    g.Ellipse(26, cy + 12, 12.0f, 4.0f, boneShade);
    g.Rect(18, int(cy + 11), 35, int(cy + 14), bone);
    for (int t = 0; t < 5; ++t) {
        g.Rect(18 + t * 3 + (t > 1 ? 1 : 0), int(cy + 12), 20 + t * 3 + (t > 1 ? 1 : 0), int(cy + 15), kWhite);
    }
    g.Ellipse(19, cy - 8, 5.0f, 3.0f, kWhite);
    // Eye sockets: round and calm, slanting as it wakes.
    for (int side = -1; side <= 1; side += 2) {
        float ex = 26 + side * 7.0f, ey = cy + 2;
        g.Ellipse(ex, ey, 5.0f, 5.2f - wake, socket);
        // Not reached by the first waking frame, whose wake is exactly 0.2; the brow starts with
        // the next one.
        if (wake > 0.2f) {
            g.Triangle({ex - side * 6.0f, ey - 6.0f - wake}, {ex + side * 6.0f, ey - 2.0f - wake * 2.0f},
                       {ex + side * 6.0f, ey - 7.0f - wake * 2.0f}, bone);
            // The outer end of the brow line sinks from ey - 3.5 toward ey - 2 as wake grows, so
            // it cuts into the socket.
            g.Line(ex - side * 6.0f, ey - 5.5f, ex + side * 5.0f, ey - 3.5f + wake * 1.5f, 1.6f, boneShade);
        }
        // The eye light goes from violet to red and grows with wake, while eyeGlow lets the idle
        // frames pulse without changing colour.
        Rgba glow = Mix(Hex(0x8B4FC9), Hex(0xFF3030), wake);
        g.Circle(ex + 0.5f, ey, 1.4f + eyeGlow + wake * 1.2f, glow);
        if (wake > 0.5f) {
            g.Set(int(ex), int(ey) - 1, Hex(0xFFE0A0));
        }
    }
    // Nose.
    g.Triangle({24, cy + 10}, {28, cy + 10}, {26, cy + 6}, socket);
    // Cracks grow with its anger.
    if (wake > 0.6f) {
        g.Line(31, cy - 15, 33, cy - 10, 1.0f, boneShade);
        g.Line(33, cy - 10, 31, cy - 7, 1.0f, boneShade);
    }
    g.Outline(Hex(0x2A1B2E));
    return g;
}

// Cells 0 to 7 are idle, 8 to 11 wake in steps of 0.2 up to 0.8, and 12 is fully awake.
Image Skull()
{
    Image sheet(676, 54);
    for (int k = 0; k < 13; ++k) {
        Image f;
        if (k <= 7) {
            // Cell 7 repeats cell 6, so the idle motion has seven distinct steps, which is why t
            // divides the turn by 7.
            int i = std::min(k, 6);
            float t = kTau * i / 7.0f;
            // The sine reaches 0.3 for steps 1, 2 and 3 (0.78, 0.97, 0.43), so the head is one
            // pixel higher there and at rest in the others. The whole-pixel bob keeps the shapes
            // crisp, and the glow follows the sine smoothly.
            f = SkullFrame(0.0f, std::sin(t) >= 0.3f ? -1.0f : 0.0f, 0.4f + 0.4f * std::sin(t));
        } else if (k <= 11) {
            f = SkullFrame(float(k - 7) / 5.0f, 0.0f, 0.6f);
        } else {
            f = SkullFrame(1.0f, 0.0f, 1.0f);
        }
        sheet.Paste(f, k * 52, 0, false);
    }
    return sheet;
}


// ---------------------------------------------------------------- trampoline

// Seven 28 x 28 frames standing on the bottom edge: rest, squash, then the throw.
Image Trampoline()
{
    Image sheet(196, 28);
    // Row of the pad's top in each frame, where a larger number is lower. The pad is pressed down
    // to 19 in frame 2 and thrown up to 6 in frame 4, then settles near its resting 13.
    static const int padY[7] = {13, 17, 19, 11, 6, 9, 12};
    for (int f = 0; f < 7; ++f) {
        Image g(28, 28);
        int py = padY[f];
        g.Rect(3, 24, 25, 27, kSteel);
        g.Rect(3, 24, 25, 25, kGrey);
        // Two zigzag springs from the base to the pad.
        for (int s = 0; s < 2; ++s) {
            float x = s ? 18.0f : 9.0f;
            // The springs run from the underside of the pad to the base, so they stretch and
            // shrink with padY: 2 rows tall in frame 2 and 15 in frame 4.
            float top = float(py + 3), bottom = 24.0f;
            int zig = 4;
            for (int i = 0; i < zig; ++i) {
                float y0 = bottom - (bottom - top) * i / zig, y1 = bottom - (bottom - top) * (i + 1) / zig;
                // The sign flips with i so that each piece starts on the side where the one before
                // it ended, giving an unbroken zigzag.
                g.Line(x + (i % 2 ? 2.5f : -2.5f), y0, x + (i % 2 ? -2.5f : 2.5f), y1, 1.4f, kLight);
            }
        }
        g.Rect(2, py, 26, py + 3, Hex(0xE04050));
        g.Rect(2, py, 26, py + 1, Hex(0xFF8A8A));
        g.Rect(1, py + 1, 3, py + 3, Hex(0xB13E53));
        g.Rect(25, py + 1, 27, py + 3, Hex(0xB13E53));
        // The frame with the pad at its highest gets three white flecks just above it.
        if (f == 4) {
            g.Set(5, py - 2, kWhite);
            g.Set(14, py - 3, kWhite);
            g.Set(22, py - 2, kWhite);
        }
        g.Outline(kInk);
        sheet.Paste(g, f * 28, 0, false);
    }
    return sheet;
}

// ---------------------------------------------------------------- black hole

Image BlackHole()
{
    // Four 512 x 512 frames in two rows of two; each is drawn at 256 and doubled.
    Image sheet(1024, 1024);
    const int n = 256;
    for (int f = 0; f < 4; ++f) {
        Image g(n, n);
        // A pattern with two arms repeats every half turn, so four steps of 45 degrees bring it
        // back to the start.
        float turn = -f * (kPi / 4.0f);   // two arms: a quarter turn per frame pair loops in 4
        g.ForEach([&](int x, int y, Rgba& c) {
            float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
            float r = std::sqrt(dx * dx + dy * dy) / (n / 2.0f);
            // r is 1 at the middle of each edge. The centre stays clear, and the limits also keep
            // the base of the power used for fall between 0 and 1; a negative base with a
            // fractional exponent gives NaN.
            if (r < 0.2f || r > 1.0f) {
                return;
            }
            float th = std::atan2(dy, dx);
            // Adding a multiple of log(r) to the angle winds the arms into a logarithmic spiral.
            // The factor 2 on the angle makes two arms, and 7 sets how tightly they wind.
            float arm = 0.5f + 0.5f * std::cos(2.0f * (th + turn) + 7.0f * std::log(r));
            arm = std::pow(arm, 2.5f);
            float fall = std::pow(1.0f - (r - 0.2f) / 0.8f, 1.6f);
            // A narrow bright ring around r = 0.27, just outside the clear centre.
            float disk = std::exp(-std::pow((r - 0.27f) / 0.05f, 2.0f));
            float v = std::clamp(arm * fall * 1.1f + disk * 1.1f, 0.0f, 1.0f);
            // Five brightness levels with dithered borders. The cut on the next line removes only
            // level 0, since the next level is 0.2.
            float q = std::floor(v * 5.0f + Bayer4(x, y) * 0.999f) / 5.0f;
            if (q <= 0.1f) {
                return;
            }
            c = Mix(Hex(0xC8B8FF), kWhite, q);
            // The level also sets the alpha, so dark parts of the swirl let the background
            // through.
            c.a = uint8_t(q * 255);
        });
        // f % 2 is the column and f / 2 the row, so the frames read left to right, then down.
        sheet.Paste(g.Upscaled(2), (f % 2) * 512, (f / 2) * 512, false);
    }
    return sheet;
}

// ---------------------------------------------------------------- tile, portal, crystal

Image TileFull()
{
    // A 27 x 27 panel enlarged to 540. Light edges at the top and left with dark ones at the
    // bottom and right make it look raised.
    Image g(27, 27, Hex(0xD3D7DF));
    Rgba hi = Hex(0xFFFFFF), mid = Hex(0xB9BEC9), lo = Hex(0x8E94A3), line = Hex(0x6A7080);
    g.Rect(0, 0, 27, 1, line);
    g.Rect(0, 26, 27, 27, line);
    g.Rect(0, 0, 1, 27, line);
    g.Rect(26, 0, 27, 27, line);
    g.Rect(1, 1, 26, 2, hi);
    g.Rect(1, 1, 2, 26, hi);
    g.Rect(1, 25, 26, 26, lo);
    g.Rect(25, 1, 26, 26, lo);
    // Inset panel.
    g.Rect(5, 5, 22, 22, mid);
    // The inset swaps the two edge colours, dark at the top and left, so it looks sunken.
    g.Rect(5, 5, 22, 6, lo);
    g.Rect(5, 5, 6, 22, lo);
    g.Rect(6, 21, 22, 22, hi);
    g.Rect(21, 6, 22, 22, hi);
    g.Rect(8, 12, 19, 13, lo);
    g.Rect(8, 14, 19, 15, hi);
    // Rivets.
    for (int y : {3, 23}) {
        for (int x : {3, 23}) {
            g.Set(x, y, lo);
            // A light pixel up and to the left of the dark one gives the rivet a highlight that
            // agrees with the lit edges.
            g.Set(x - 1, y - 1, hi);
        }
    }
    return g.Upscaled(20);
}

Image PortalOn()
{
    // 108 grid pixels times 5 make 540, the same size as the floor tile.
    const int n = 108;
    Image g(n, n);
    float c = n / 2.0f;
    g.ForEach([&](int x, int y, Rgba& col) {
        float dx = x + 0.5f - c, dy = y + 0.5f - c;
        float r = std::sqrt(dx * dx + dy * dy);
        float th = std::atan2(dy, dx);
        if (r < 40.0f) {
            // Three times the angle gives three arms, and the term in r bends them.
            float swirl = 0.5f + 0.5f * std::sin(3.0f * th + r * 0.28f);
            float t = std::floor((swirl * 0.6f + (1.0f - r / 40.0f) * 0.6f) * 4.0f + Bayer4(x, y) * 0.9f) / 4.0f;
            Rgba a = Hex(0x3A1F7A), b = Hex(0x7B5CF0), d = Hex(0xBFF6FF);
            // A gradient in two halves: dark violet to bright violet up to t = 0.5, then on to
            // pale cyan.
            col = t < 0.5f ? Mix(a, b, t * 2.0f) : Mix(b, d, (t - 0.5f) * 2.0f);
            col.a = 235;
        }
    });
    // Starts at radius 39 while the swirl ends at 40; the overlap leaves no gap between them. Each
    // brighter ring goes over the middle or the edge of a wider one.
    g.Ring(c, c, 39.0f, 44.0f, kCyan);
    g.Ring(c, c, 40.5f, 42.5f, kWhite);
    g.Ring(c, c, 44.0f, 50.0f, kSteel);
    g.Ring(c, c, 44.0f, 45.5f, kGrey);
    for (int i = 0; i < 8; ++i) {
        // Eight studs at radius 47, the middle of the steel ring from 44 to 50, turned by half a
        // step so that none lies straight up or sideways.
        float a = kTau * i / 8.0f + kPi / 8.0f;
        float x = c + 47.0f * std::cos(a), y = c + 47.0f * std::sin(a);
        g.Rect(int(x - 1.5f), int(y - 1.5f), int(x + 1.5f), int(y + 1.5f), i % 2 ? kYellow : kCyan);
    }
    g.Outline(kInk);
    return g.Upscaled(5);
}

Image Crystal()
{
    Image g(48, 48);
    // Draws one crystal standing on row base, w wide to each side and h tall, with its top moved
    // sideways by lean. The full shape is filled with mid, then the right part is covered with
    // dark and the left strip with light, so the order makes the facets.
    auto gem = [&](float cx, float base, float w, float h, float lean, Rgba light, Rgba mid, Rgba dark) {
        float top = base - h;
        Vec tip{cx + lean, top};
        Vec l0{cx - w, base}, r0{cx + w, base};
        // The shoulders sit 1.2 times w below the tip. For the large gem (base 46, w 7, h 36) the
        // tip is at row 10 and the shoulders at 18.4.
        Vec l1{cx - w + lean * 0.8f, top + w * 1.2f}, r1{cx + w + lean * 0.8f, top + w * 1.2f};
        g.Polygon({l0, l1, tip, r1, r0}, mid);
        g.Polygon({{cx - w * 0.2f, base}, {cx - w * 0.2f + lean * 0.8f, top + w * 1.2f}, tip, r1, r0}, dark);
        g.Polygon({l0, l1, tip, {cx - w * 0.35f + lean * 0.8f, top + w * 1.3f}, {cx - w * 0.35f, base}}, light);
        g.Line(cx - w * 0.6f + lean * 0.5f, top + w * 2.0f, cx - w * 0.6f + lean * 0.2f, base - 4, 1.0f, kWhite);
    };
    // The two small gems lean outward and come first, so the tall one stands in front. The slab
    // drawn after them covers their feet.
    gem(14, 45, 5, 20, -4, Hex(0xB8F8FF), Hex(0x4CC9F0), Hex(0x2A7BC4));
    gem(34, 45, 5, 18, 4, Hex(0xB8F8FF), Hex(0x4CC9F0), Hex(0x2A7BC4));
    gem(24, 46, 7, 36, 0, Hex(0xE0FFFF), Hex(0x73EFF7), Hex(0x3B8FD6));
    g.Ellipse(24, 46, 17, 2.5f, kSlate);
    g.Set(21, 14, kWhite);
    g.Set(22, 13, kWhite);
    g.Outline(Hex(0x14243E));
    return g.Upscaled(10);
}

// ---------------------------------------------------------------- spikes

// Spikes on a 48 x 48 grid pointing up from baseY.
Image FloorSpikes(int baseY, int height)
{
    Image g(48, 48);
    Rgba face = kLight, side = Hex(0x7D8598), plate = kSteel;
    // Four spikes, each 11 wide, fill columns 2 to 46. With baseY 34 and height 20 the tips are at
    // row 14.
    for (int i = 0; i < 4; ++i) {
        float x0 = 2.0f + i * 11.0f, x1 = x0 + 11.0f, mid = (x0 + x1) / 2.0f;
        g.Triangle({x0, float(baseY)}, {mid, float(baseY - height)}, {x1, float(baseY)}, face);
        // The right half of the spike is painted again in a darker tone, which gives it an edge
        // down the middle.
        g.Triangle({mid, float(baseY)}, {mid, float(baseY - height)}, {x1, float(baseY)}, side);
        g.Rect(int(mid) - 1, baseY - height + 1, int(mid), baseY - height + 3, kWhite);
    }
    // The plate is up to 4 rows deep; the min keeps it within the grid when baseY is close to the
    // bottom.
    g.Rect(0, baseY, 48, std::min(48, baseY + 4), plate);
    g.Rect(0, baseY, 48, baseY + 1, kGrey);
    g.Outline(kInk);
    return g;
}

// Sideways spikes for the wall pieces: only texels x 180..469 are shown and they are
// squeezed 1.66x, so they are authored wide. Points to +x when pointRight.
Image WallSpikes(bool pointRight)
{
    Image img(480, 480);
    Rgba face = kLight, side = Hex(0x7D8598), plate = kSteel;
    // Base at the wall's face: x 189 for a wall on the left, 275 for a wall on the right.
    float base = pointRight ? 189.0f : 275.0f;
    // The sign of len carries the direction. The tips end at 189 + 95 = 284 or at 275 - 88 = 187,
    // both inside the shown columns.
    float len = pointRight ? 95.0f : -88.0f;
    float plateW = 14.0f;
    for (int i = 0; i < 3; ++i) {
        // Three spikes of 150 rows cover rows 16 to 466.
        float y0 = 16.0f + i * 150.0f, y1 = y0 + 150.0f, mid = (y0 + y1) / 2.0f;
        img.Triangle({base, y0}, {base + len, mid}, {base, y1}, face);
        img.Triangle({base, mid}, {base + len, mid}, {base, y1}, side);
        // For spikes pointing left base + len is the smaller number, so min and max put the bounds
        // in the order Rect expects.
        img.Rect(int(std::min(base + len * 0.85f, base + len)), int(mid - 8), int(std::max(base + len * 0.85f, base + len)), int(mid), kWhite);
    }
    if (pointRight) {
        img.Rect(180, 0, int(base), 480, plate);
    } else {
        img.Rect(int(base), 0, int(base + plateW), 480, plate);
    }
    // An outline thick enough to survive the squeeze (about 9 texels across).
    Image outline(480, 480);
    // The outline goes to its own image. Written into img, new ink would count as art for the next
    // pixels and the outline would spread on and on.
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 480; ++x) {
            if (img.Get(x, y).a) {
                continue;
            }
            bool near = false;
            for (int d = 1; d <= 12 && !near; d += 3) {
                // Looks 1, 4, 7 and 10 texels away to the sides but at most 7 up and down, because
                // the squeeze narrows the picture only in width.
                near = img.Get(x - d, y).a || img.Get(x + d, y).a || (d <= 7 && (img.Get(x, y - d).a || img.Get(x, y + d).a));
            }
            if (near) {
                outline.Set(x, y, kInk);
            }
        }
    }
    // The art goes over the ink, so the outline shows only around it.
    outline.Paste(img, 0, 0);
    // Nothing outside the part the game reads.
    outline.Rect(0, 0, 180, 480, kClear);
    outline.ForEach([](int x, int, Rgba& c) {
        if (x < 180 || x >= 470) {
            c = kClear;
        }
    });
    return outline;
}

// The moving spike block: a riveted ball with eight spikes, centred on texel (530, 530).
Image SpikeBall()
{
    Image g(96, 96);
    // Grid position 53 times 10 is texel 530. The centre lies off the middle of the 96 grid, so
    // the right and lower spikes limit the size: 53 + 42.5 is 95.5, just inside.
    float c = 53.0f;
    for (int i = 0; i < 8; ++i) {
        float a = kTau * i / 8.0f;
        // (ca, sa) points outward along the spike and (px, py) is at right angles to it, used to
        // set the two corners of its base.
        float ca = std::cos(a), sa = std::sin(a), px = -sa, py = ca;
        Vec tip{c + ca * 42.5f, c + sa * 42.5f};
        // The base lies at radius 28 and the ball drawn later has radius 33, so the ball hides the
        // joints. Painting the ball first would leave the bases visible.
        Vec b0{c + ca * 28 + px * 7, c + sa * 28 + py * 7}, b1{c + ca * 28 - px * 7, c + sa * 28 - py * 7};
        g.Triangle(b0, tip, b1, kLight);
        g.Triangle({c + ca * 28, c + sa * 28}, tip, b1, Hex(0x7D8598));
    }
    g.Circle(c, c, 33.0f, Hex(0x5B2A3A));
    g.Circle(c - 4, c - 4, 27.0f, Hex(0x7E3A4C));
    g.Ellipse(c - 12, c - 14, 8.0f, 5.0f, Hex(0xB0607A));
    g.Ring(c, c, 21.0f, 24.0f, Hex(0x3A1A26));
    for (int i = 0; i < 8; ++i) {
        // The rivets are turned by half a step and so sit between the spikes.
        float a = kTau * i / 8.0f + kPi / 8.0f;
        g.Circle(c + 28.5f * std::cos(a), c + 28.5f * std::sin(a), 1.8f, kGrey);
    }
    g.Circle(c, c, 9.0f, Hex(0x3A1A26));
    g.Circle(c, c, 6.5f, Hex(0xFF4040));
    g.Circle(c - 2, c - 2, 2.5f, Hex(0xFFC0B0));
    g.Outline(kInk);
    return g.Upscaled(10);
}

// ---------------------------------------------------------------- plants

Image HangingVines(uint32_t seed, Rgba leaf, Rgba leafLight, Rgba tip)
{
    Image g(48, 48);
    // The seed alone sets where the vines hang and how long they are, so the two calls with
    // different seeds give different curtains.
    Rng rng(seed);
    g.Rect(0, 0, 48, 2, Hex(0x2B5B3C));
    for (int v = 0; v < 6; ++v) {
        float x = 4.0f + v * 8.0f + rng.Range(-1.5f, 1.5f);
        int len = rng.Int(16, 40);
        for (int y = 1; y < len; ++y) {
            // The row drives the wave and v shifts it, so neighbouring vines do not bend alike.
            float wx = x + std::sin(y * 0.35f + v) * 1.5f;
            g.Rect(int(wx), y, int(wx) + 2, y + 1, leaf);
            // A leaf on rows 2, 7, 12 and so on, switching sides: row 2 gives -2, to the left of
            // the stem, and row 7 gives 1, to the right.
            if (y % 5 == 2) {
                int dir = (y / 5) % 2 ? 1 : -2;
                g.Rect(int(wx) + dir, y, int(wx) + dir + 2, y + 2, leafLight);
            }
        }
        // Repeats the wave formula at y = len so that the bud hangs from the end of the stem; the
        // added 1 centres it on the stem's two columns. A change to one formula must be made to
        // the other.
        g.Circle(x + std::sin(len * 0.35f + v) * 1.5f + 1.0f, float(len), 2.0f, tip);
    }
    g.Outline(Hex(0x10261A));
    return g.Upscaled(10);
}

Image GrassUp()
{
    Image g(48, 48);
    Rng rng(5);
    // Sixteen blades spaced 2.7 apart with a little jitter. Each blade takes its random numbers in
    // separate statements, which fixes their order; as arguments of one call the order would be up
    // to the compiler.
    for (int b = 0; b < 16; ++b) {
        float x = 3.0f + b * 2.7f + rng.Range(-1, 1);
        float h = rng.Range(12, 26);
        float lean = rng.Range(-4, 4);
        Rgba c = b % 3 == 0 ? pal::kLime : (b % 3 == 1 ? pal::kGreen : Hex(0x2E8A4E));
        // The roots lie on the bottom edge of the grid, so the tuft meets the ground without an
        // outline under it.
        g.Triangle({x - 1.5f, 48}, {x + lean, 48 - h}, {x + 1.5f, 48}, c);
    }
    g.Outline(Hex(0x10261A));
    return g.Upscaled(10);
}

Image GreenBush()
{
    Image g(48, 48);
    // Base at row 40: the floor below hides the lowest 16 px on screen.
    g.Circle(14, 31, 9, Hex(0x2E8A4E));
    g.Circle(33, 31, 9.5f, Hex(0x2E8A4E));
    g.Circle(24, 26, 12, pal::kGreen);
    // Fills the space under the round shapes and gives the bush a flat bottom, with row 40 as its
    // last row.
    g.Rect(6, 31, 42, 41, Hex(0x2E8A4E));
    g.Circle(19, 22, 5, pal::kLime);
    g.Circle(31, 27, 3.5f, pal::kLime);
    // The first element names the type and the bare braces after it are converted to it, so a new
    // entry needs only its two numbers.
    for (auto [x, y] : {std::pair{14, 29}, {28, 21}, {36, 33}, {22, 34}}) {
        g.Rect(x, y, x + 2, y + 2, pal::kPink);
    }
    g.Outline(Hex(0x10261A));
    return g.Upscaled(10);
}

Image GreenTree(int variant)
{
    // Variant 0 is a round-crowned tree; any other value gives the palm.
    Image g(48, 48);
    Rgba trunk = Hex(0x6B4A3A), trunkLight = Hex(0x8F6A52);
    if (variant == 0) {
        g.Rect(21, 24, 27, 48, trunk);
        g.Rect(21, 24, 23, 48, trunkLight);
        g.Circle(24, 16, 12, pal::kGreen);
        g.Circle(15, 22, 7, Hex(0x2E8A4E));
        g.Circle(33, 22, 7, Hex(0x2E8A4E));
        g.Circle(20, 11, 5, pal::kLime);
        g.Rect(26, 18, 28, 20, pal::kYellow);
        g.Rect(17, 24, 19, 26, pal::kYellow);
    } else {
        // A thin alien palm with three puff-balls.
        g.Line(24, 48, 22, 20, 3.0f, trunk);
        // Both side branches start on the trunk line and end just under a puff-ball, so moving a
        // ball means moving its branch too.
        g.Line(22, 30, 33, 18, 2.0f, trunk);
        g.Line(23, 34, 12, 24, 2.0f, trunk);
        for (auto [x, y, r] : {std::tuple{22.0f, 14.0f, 8.0f}, {34.0f, 14.0f, 6.0f}, {11.0f, 20.0f, 6.0f}}) {
            g.Circle(x, y, r, pal::kGreen);
            // Offset and size both scale with r, so the highlight sits at the upper left of each
            // ball whatever its size.
            g.Circle(x - r * 0.3f, y - r * 0.35f, r * 0.45f, pal::kLime);
        }
    }
    g.Outline(Hex(0x10261A));
    return g.Upscaled(10);
}

Image BigGreenTree()
{
    // Twice the grid of the other plants at the same enlargement of 10, so the picture is 960 x
    // 960 with equally large pixels.
    Image g(96, 96);
    Rgba trunk = Hex(0x6B4A3A), trunkLight = Hex(0x8F6A52);
    // Trunk base at row 72: the floor hides the lowest quarter.
    g.Polygon({{40, 74}, {43, 40}, {53, 40}, {57, 74}}, trunk);
    g.Rect(43, 42, 46, 72, trunkLight);
    g.Line(47, 50, 30, 36, 4, trunk);
    g.Line(50, 46, 68, 34, 4, trunk);
    // The crown is built from dark to light: three wide dark circles, then green ones a little
    // higher, then small lime ones. The dark rims left below act as shade.
    g.Circle(48, 28, 24, Hex(0x2E8A4E));
    g.Circle(28, 36, 15, Hex(0x2E8A4E));
    g.Circle(70, 36, 15, Hex(0x2E8A4E));
    g.Circle(48, 24, 19, pal::kGreen);
    g.Circle(30, 32, 10, pal::kGreen);
    g.Circle(66, 30, 11, pal::kGreen);
    g.Circle(41, 16, 8, pal::kLime);
    g.Circle(62, 24, 5, pal::kLime);
    g.Circle(26, 28, 4, pal::kLime);
    Rng rng(29);
    // The blossoms are placed at random, but from a fixed seed, so they land on the same spots at
    // each run.
    for (int i = 0; i < 10; ++i) {
        int x = rng.Int(26, 70), y = rng.Int(14, 44);
        g.Rect(x, y, x + 2, y + 2, i % 2 ? pal::kYellow : pal::kPink);
    }
    g.Outline(Hex(0x10261A));
    return g.Upscaled(10);
}

Image VioletMushroom(int variant)
{
    Image g(48, 48);
    Rgba cap = pal::kViolet, capDark = Hex(0x5D3A9B), spot = pal::kPink, stem = Hex(0xE8DCC8);
    if (variant == 0) {
        // One big cap; drawn 15 px low in game, so its foot sits at row 38.
        g.Rect(20, 24, 28, 39, stem);
        g.Rect(20, 24, 22, 39, Hex(0xFFF4E0));
        // The darker ellipse is lower and taller than the one drawn next, so a dark rim remains
        // under the cap.
        g.Ellipse(24, 22, 17, 11, capDark);
        g.Ellipse(24, 20, 17, 10, cap);
        g.Rect(8, 22, 41, 25, capDark);
        for (auto [x, y] : {std::pair{16, 16}, {27, 13}, {33, 19}, {21, 21}}) {
            g.Circle(float(x), float(y), 2.2f, spot);
        }
        g.Ellipse(18, 13, 4, 2, Hex(0xC29CF0));
    } else {
        // Each entry is centre column, height and cap radius. The stem runs from row 48 - h to the
        // bottom, and the cap, its dark underside and its spot scale with r.
        for (auto [x, h, r] : {std::tuple{14.0f, 16.0f, 7.0f}, {30.0f, 24.0f, 9.0f}, {40.0f, 11.0f, 5.0f}}) {
            g.Rect(int(x - 1.5f), int(48 - h), int(x + 2.5f), 48, stem);
            g.Ellipse(x, 48 - h, r, r * 0.65f, cap);
            g.Rect(int(x - r), int(48 - h), int(x + r), int(48 - h + 2), capDark);
            g.Circle(x - r * 0.3f, 48 - h - r * 0.25f, r * 0.25f, spot);
        }
    }
    g.Outline(Hex(0x1E1030));
    return g.Upscaled(10);
}

Image VioletTree(int variant)
{
    // Variant 0 is a round crown with hanging bulbs, 1 a tall curl, and any other value the
    // branching form.
    Image g(48, 48);
    Rgba trunk = Hex(0x4A2F6B), trunkLight = Hex(0x7A55A0), leaf = pal::kViolet, leafLight = Hex(0xC29CF0), bulb = pal::kPink;
    if (variant == 0) {
        g.Line(24, 48, 24, 22, 4, trunk);
        g.Line(23, 48, 23, 24, 1.2f, trunkLight);
        g.Ellipse(24, 17, 15, 11, leaf);
        g.Ellipse(21, 13, 8, 5, leafLight);
        for (auto [x, y] : {std::pair{14, 22}, {24, 26}, {34, 21}}) {
            // The bulb is centred 6 rows below the crown point and its thread is 5 long, so the
            // two touch.
            g.Line(float(x), float(y), float(x), float(y + 5), 1, trunkLight);
            g.Circle(float(x), float(y + 6), 1.8f, bulb);
        }
    } else if (variant == 1) {
        // A tall curl with glowing seed-bulbs.
        for (int i = 0; i < 26; ++i) {
            // t goes from 0 at the foot to 1 at the top, and the stem is a chain of 26 circles
            // shrinking from radius 3 to 1.8. They are about 1.5 rows apart, less than a radius,
            // so no gaps show.
            float t = i / 25.0f;
            float x = 24 + std::sin(t * 5.0f) * 6.0f * (1 - t * 0.3f), y = 47 - t * 38;
            g.Circle(x, y, 3.0f - t * 1.2f, trunk);
        }
        for (int i = 0; i < 5; ++i) {
            float y = 12.0f + i * 6.0f;
            // Solves y = 47 - 38t for t to find the stem's column at the leaf's height; row 12
            // gives t = 0.92. It leaves out the narrowing factor used for the stem, so the match
            // is approximate.
            float x = 24 + std::sin((47 - y) / 38.0f * 5.0f) * 6.0f;
            float dir = i % 2 ? 1.0f : -1.0f;
            g.Ellipse(x + dir * 6, y, 5, 2.5f, leaf);
            g.Circle(x + dir * 10, y + 1, 1.8f, bulb);
        }
        g.Circle(27, 8, 4, leafLight);
    } else {
        // Coral-like branches.
        g.Line(24, 48, 24, 30, 4, trunk);
        g.Line(24, 34, 12, 18, 3, trunk);
        g.Line(24, 32, 36, 14, 3, trunk);
        g.Line(24, 30, 24, 10, 3, trunk);
        g.Line(14, 21, 8, 14, 2, trunk);
        g.Line(34, 18, 41, 12, 2, trunk);
        // These points lie at or within a pixel of the branch ends above, so the knots hide the
        // line ends.
        for (auto [x, y] : {std::pair{12, 17}, {36, 13}, {24, 9}, {8, 13}, {41, 11}}) {
            g.Circle(float(x), float(y), 3.2f, leaf);
            g.Circle(float(x) - 0.8f, float(y) - 0.8f, 1.4f, bulb);
        }
        g.Line(23, 46, 23, 31, 1.0f, trunkLight);
    }
    g.Outline(Hex(0x1E1030));
    return g.Upscaled(10);
}

// ---------------------------------------------------------------- bullets and effects

Image AlienBullet()
{
    // A light hull with a smaller white one inside, and three short streaks at its left end. 25
    // grid pixels become 250.
    Image g(25, 25);
    g.Polygon({{3, 12.5f}, {9, 8}, {17, 8.5f}, {23, 12.5f}, {17, 16.5f}, {9, 17}}, kLight);
    g.Polygon({{6, 12.5f}, {10, 10}, {17, 10.5f}, {21, 12.5f}, {17, 14.5f}, {10, 15}}, kWhite);
    g.Rect(1, 12, 4, 13, kGrey);
    g.Rect(2, 10, 5, 11, kGrey);
    g.Rect(2, 14, 5, 15, kGrey);
    g.Outline(Hex(0x303030));
    return g.Upscaled(10);
}

// A white octagon on 32 x 32; `soft` fades its rim.
Image Octagon(float radius, float soft)
{
    Image g(32, 32);
    g.ForEach([&](int x, int y, Rgba& c) {
        float dx = std::fabs(x + 0.5f - 16), dy = std::fabs(y + 0.5f - 16);
        // The largest of the three distances is constant along an octagon: dx and dy give the
        // upright sides, and (dx + dy) * 0.7071 gives the diagonal ones at the same distance from
        // the centre.
        float d = std::max({dx, dy, (dx + dy) * 0.7071f});
        if (d > radius) {
            return;
        }
        // Fades over the outer soft pixels. With radius 15 and soft 10 it is opaque up to d = 5
        // and half clear at d = 10. The test on soft avoids dividing by zero.
        float a = soft > 0 ? std::clamp((radius - d) / soft, 0.0f, 1.0f) : 1.0f;
        // 0.12 is an alpha of about 30, above the cut of 26 that ClearFaint uses by default, so
        // the rim does not vanish in an alpha test.
        a = std::max(a, 0.12f);
        c = WithAlpha(kWhite, a);
    });
    return g;
}

Image Electric()
{
    Image g(32, 32);
    Rgba core = kWhite, edge = Hex(0xA8E4FF);
    // Draws all the wide pale segments before the thin white ones; done segment by segment, each
    // new pale end would cover the white line at the joint. Fewer than two points draw nothing.
    auto bolt = [&](std::vector<Vec> pts) {
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            g.Line(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, 3.0f, edge);
        }
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            g.Line(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, 1.2f, core);
        }
    };
    bolt({{3, 16}, {10, 12}, {14, 19}, {20, 11}, {24, 17}, {29, 14}});
    bolt({{16, 3}, {13, 9}, {18, 12}});
    bolt({{18, 21}, {15, 25}, {19, 29}});
    g.Circle(16, 16, 2.0f, core);
    return g;
}

Image Heal()
{
    Image g(25, 25);
    // Three crosses of shrinking size, each laid over the last, make a border, a body and a bright
    // core.
    g.Rect(8, 2, 17, 23, pal::kGreen);
    g.Rect(2, 8, 23, 17, pal::kGreen);
    g.Rect(10, 4, 15, 21, pal::kLime);
    g.Rect(4, 10, 21, 15, pal::kLime);
    g.Rect(11, 6, 14, 19, Hex(0xE8FFD8));
    g.Rect(6, 11, 19, 14, Hex(0xE8FFD8));
    return g.Upscaled(10);
}

// Shared painter for the damage effects: level returns a brightness for radius r and angle th, and
// it ends up in the alpha of plain white. r is 1 at the middle of an edge and about 1.41 in the
// corners, so level must cope with values above 1.
Image Glow(int size, const std::function<float(float r, float th)>& level)
{
    Image g(size, size);
    g.ForEach([&](int x, int y, Rgba& c) {
        float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
        float r = std::sqrt(dx * dx + dy * dy);
        float v = std::clamp(level(r, std::atan2(dy, dx)), 0.0f, 1.0f);
        // The clamp before this lets level return more than 1. Six dithered levels follow; the
        // lowest one kept is 1/6, since level 0 fails the next test.
        float q = std::floor(v * 6.0f + Bayer4(x, y) * 0.999f) / 6.0f;
        if (q > 0.1f) {
            c = WithAlpha(kWhite, q);
        }
    });
    return g;
}

Image DamageCircle()
{
    // A soft ring at r = 0.78 plus a faint fill inside it. At r = 0.4 the fill is 0.06, which
    // reaches the first level only where the dither threshold is above about 0.64, so it shows as
    // scattered dots.
    return Glow(125, [](float r, float) { return std::exp(-std::pow((r - 0.78f) / 0.1f, 2.0f)) * 1.1f + (r < 0.8f ? 0.15f * r : 0.0f); }).Upscaled(4);
}

Image DamageLight()
{
    return Glow(125, [](float r, float th) {
        // The max keeps the base from going negative in the corners, where a fractional power
        // would give NaN.
        float core = std::pow(std::max(0.0f, 1.0f - r), 2.2f) * 1.4f;
        // The absolute cosine of twice the angle is 1 along the two axes, and the power of 40
        // narrows it to four thin rays.
        float cross = std::pow(std::fabs(std::cos(2.0f * th)), 40.0f) * std::max(0.0f, 1.0f - r * 1.05f);
        return core + cross;
    }).Upscaled(4);
}

Image DamageRadial()
{
    return Glow(125, [](float r, float th) {
        // Twelve rays, since the cosine runs through twelve periods in a turn; the power of 6
        // thins them.
        float rays = std::pow(0.5f + 0.5f * std::cos(12.0f * th), 6.0f);
        float len = std::max(0.0f, 1.0f - r);
        // Rays fade to nothing at r = 1. They are halved close to the centre, where they crowd
        // together and would merge into a solid spot.
        return rays * len * 1.6f * (r > 0.12f ? 1.0f : 0.5f);
    }).Upscaled(4);
}

} // namespace

// Pairs each path with a painter and draws nothing itself; the work happens when draw is called.
// Painters without parameters are listed by name, and those that need arguments or a final flip or
// enlargement are wrapped in a lambda. WalkerStrip, FloorSpikes, WallSpikes and Octagon serve
// several entries, so a change to one of them alters more than one picture.
std::vector<Picture> WorldPictures()
{
    const std::string space = "Texture/Free Pixel Space Platform Pack/";
    const std::string adventure = "Texture/Pixel Adventure 1/";
    const std::string ours = "Texture/0_Our Texture/";
    const std::string remodel = "Texture/1_Remodeling/";
    return {
        {space + "Astronaut/AstroJump.png", AstroJump},
        {space + "Astronaut/AstroLadder.png", AstroLadder},
        {adventure + "Main Characters/Pink Man/Idle (32x32).png", Companion},
        {space + "Background/SpaceBackGround.png", Backdrop},
        {space + "Tiles/TileFull.png", TileFull},
        {space + "Portal/PortalOn.png", PortalOn},
        {ours + "Bullet/AlienBullet.png", AlienBullet},
        {adventure + "Main Characters/Mask Dude/Run (32x32).png", [] { return WalkerStrip(GunnerFrame); }},
        {adventure + "Main Characters/Ninja Frog/Run (32x32).png", [] { return WalkerStrip(FrogFrame); }},
        {remodel + "Enemies/Bat.png", Bat},
        {space + "Crystals/Crystal_01.png", Crystal},
        {ours + "Effect/Electric Effect/Electric.png", Electric},
        {adventure + "Traps/Trampoline/Jump (28x28).png", Trampoline},
        {adventure + "Traps/Saw/On (38x38).png", Saw},
        {remodel + "Skull/Skull.png", Skull},
        {remodel + "BlackHole/BlackHole.png", BlackHole},
        {space + "Spikes/Spike_03.png", [] { return FloorSpikes(34, 20).Upscaled(10); }},
        {space + "Spikes/Spike_02.png", [] { return WallSpikes(true); }},
        {space + "Spikes/Spike_05.png", [] { return WallSpikes(false); }},
        {space + "Spikes/Spike_04.png", [] { return FloorSpikes(34, 20).FlippedY().Upscaled(10); }},
        {space + "Spikes/Spike_01.png", SpikeBall},
        {space + "Plants/GrassDown_01.png", [] { return HangingVines(1, pal::kGreen, pal::kLime, pal::kLime); }},
        {space + "Plants/GrassDown_02.png", [] { return HangingVines(2, Hex(0x2E8A4E), pal::kGreen, pal::kPink); }},
        {space + "Plants/GrassUp.png", GrassUp},
        {space + "Plants/GreenBush.png", GreenBush},
        {space + "Plants/GreenTree_01.png", [] { return GreenTree(0); }},
        {space + "Plants/GreenTree_02.png", [] { return GreenTree(1); }},
        {space + "Plants/GreenTree_03.png", BigGreenTree},
        {space + "Plants/VioletMushroom_01.png", [] { return VioletMushroom(0); }},
        {space + "Plants/VioletMushroom_02.png", [] { return VioletMushroom(1); }},
        {space + "Plants/VioletTree_01.png", [] { return VioletTree(0); }},
        {space + "Plants/VioletTree_02.png", [] { return VioletTree(1); }},
        {space + "Plants/VioletTree_03.png", [] { return VioletTree(2); }},
        {ours + "Effect/Jet Effect/Octagon.png", [] { return Octagon(14.0f, 5.0f); }},
        {ours + "Effect/Heal Effect/Heal.png", Heal},
        {ours + "Effect/Star Effect/octagon.png", [] { return Octagon(13.0f, 3.0f); }},
        {ours + "Effect/Shower Effect/octagon.png", [] { return Octagon(15.0f, 10.0f); }},
        {ours + "Effect/Damage Effect/Circle.png", DamageCircle},
        {ours + "Effect/Damage Effect/Light.png", DamageLight},
        {ours + "Effect/Damage Effect/Radial.png", DamageRadial},
    };
}

} // namespace assetgen
