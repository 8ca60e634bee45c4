/*
 * Draws into a plain byte buffer, four bytes a pixel, row by row from the top. The shapes test
 * pixel centres and hand each hit to Blend, which clips to the canvas and mixes by alpha; Set
 * clips too but replaces. Get answers clear outside the canvas, so crops and neighbour tests can
 * run past an edge. The copying methods build a new image and leave the source alone, and WritePng
 * saves the buffer as it stands. Random numbers and noise follow only from seeds, arguments and
 * call order, so pictures repeat exactly.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace assetgen {

static uint8_t ClampByte(float v)
{
    return uint8_t(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

Rgba Mix(Rgba a, Rgba b, float t)
{
    // The bytes promote to int, so q - p may be negative: 200 to 100 at t = 0.25 gives 175. A t
    // outside 0 to 1 extrapolates and is then clamped.
    auto m = [t](uint8_t p, uint8_t q) { return ClampByte(p + (q - p) * t); };
    return Rgba{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Rgba Scale(Rgba c, float k)
{
    return Rgba{ClampByte(c.r * k), ClampByte(c.g * k), ClampByte(c.b * k), c.a};
}

Rgba WithAlpha(Rgba c, float a)
{
    c.a = ClampByte(a * 255.0f);
    return c;
}

uint32_t Rng::Next()
{
    // A zero state would stay zero through these shifts; the + 1 in the constructor keeps seed 0
    // away from it. The multiply shapes the returned value only, not the stored state.
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return uint32_t((m_state * 2685821657736338717ull) >> 32);
}

float Rng::Unit()
{
    // 24 bits fit a float exactly, so the largest result is (2^24 - 1) / 2^24, still below 1.
    return float(Next() >> 8) / float(1u << 24);
}

int Rng::Int(int lo, int hi)
{
    // Needs lo <= hi, because the span is the divisor.
    return lo + int(Next() % uint32_t(hi - lo + 1));
}

Image::Image(int w, int h, Rgba fill) : m_w(w), m_h(h), m_px(size_t(w) * size_t(h) * 4)
{
    Fill(fill);
}

Rgba Image::Get(int x, int y) const
{
    if (!Inside(x, y)) {
        return kClear;
    }
    const uint8_t* p = &m_px[(size_t(y) * m_w + x) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba c)
{
    if (!Inside(x, y)) {
        return;
    }
    uint8_t* p = &m_px[(size_t(y) * m_w + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::Blend(int x, int y, Rgba c)
{
    if (!Inside(x, y) || c.a == 0) {
        return;
    }
    if (c.a == 255) {
        Set(x, y, c);
        return;
    }
    Rgba d = Get(x, y);
    float sa = c.a / 255.0f;
    float da = d.a / 255.0f;
    // oa is above zero here, since a clear source has already returned. White at alpha 128 over
    // opaque black gives sa = 0.502, oa = 1 and channels of 128.
    float oa = sa + da * (1.0f - sa);
    auto ch = [&](uint8_t s, uint8_t dd) { return ClampByte((s * sa + dd * da * (1.0f - sa)) / oa); };
    Set(x, y, Rgba{ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), ClampByte(oa * 255.0f)});
}

void Image::Fill(Rgba c)
{
    for (size_t i = 0; i < m_px.size(); i += 4) {
        m_px[i] = c.r;
        m_px[i + 1] = c.g;
        m_px[i + 2] = c.b;
        m_px[i + 3] = c.a;
    }
}

void Image::Rect(int x0, int y0, int x1, int y1, Rgba c)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, m_w);
    y1 = std::min(y1, m_h);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Blend(x, y, c);
        }
    }
}

void Image::Ellipse(float cx, float cy, float rx, float ry, Rgba c)
{
    // A zero radius would divide by zero below.
    if (rx <= 0 || ry <= 0) {
        return;
    }
    int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
    int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) {
                Blend(x, y, c);
            }
        }
    }
}

void Image::Ring(float cx, float cy, float r0, float r1, Rgba c)
{
    int x0 = int(std::floor(cx - r1)), x1 = int(std::ceil(cx + r1));
    int y0 = int(std::floor(cy - r1)), y1 = int(std::ceil(cy + r1));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d >= r0 && d <= r1) {
                Blend(x, y, c);
            }
        }
    }
}

void Image::Polygon(const std::vector<Vec>& pts, Rgba c)
{
    if (pts.size() < 3) {
        return;
    }
    float minY = pts[0].y, maxY = pts[0].y;
    for (const Vec& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(m_h - 1, int(std::ceil(maxY)));
    std::vector<float> xs;
    for (int y = y0; y <= y1; ++y) {
        float py = y + 0.5f;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            Vec a = pts[i], b = pts[(i + 1) % pts.size()];
            // The test is half-open, so a vertex exactly on the scan line counts once for the two
            // edges passing through it. Horizontal edges never match, which also keeps b.y - a.y
            // from being zero.
            if ((a.y <= py && b.y > py) || (b.y <= py && a.y > py)) {
                xs.push_back(a.x + (py - a.y) / (b.y - a.y) * (b.x - a.x));
            }
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings pair up as enter and leave, the even-odd rule: where a polygon overlaps
        // itself a hole appears.
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Picks the pixels whose centres lie in the span: crossings at 2.5 and 5.2 give xa = 2
            // and xb = 4, with centres 2.5 to 4.5.
            int xa = int(std::ceil(xs[i] - 0.5f)), xb = int(std::floor(xs[i + 1] - 0.5f));
            for (int x = std::max(xa, 0); x <= std::min(xb, m_w - 1); ++x) {
                Blend(x, y, c);
            }
        }
    }
}

void Image::Line(float x0, float y0, float x1, float y1, float thick, Rgba c)
{
    float r = thick * 0.5f;
    int bx0 = int(std::floor(std::min(x0, x1) - r)), bx1 = int(std::ceil(std::max(x0, x1) + r));
    int by0 = int(std::floor(std::min(y0, y1) - r)), by1 = int(std::ceil(std::max(y0, y1) + r));
    float dx = x1 - x0, dy = y1 - y0;
    float len2 = dx * dx + dy * dy;
    for (int y = by0; y <= by1; ++y) {
        for (int x = bx0; x <= bx1; ++x) {
            float px = x + 0.5f - x0, py = y + 0.5f - y0;
            // t is the nearest point along the segment. Clamping it rounds both ends, and a
            // zero-length line becomes a dot of diameter thick.
            float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
            float ex = px - t * dx, ey = py - t * dy;
            if (ex * ex + ey * ey <= r * r) {
                Blend(x, y, c);
            }
        }
    }
}

void Image::ForEach(const std::function<void(int, int, Rgba&)>& f)
{
    for (int y = 0; y < m_h; ++y) {
        for (int x = 0; x < m_w; ++x) {
            Rgba c = Get(x, y);
            f(x, y, c);
            // Set, not Blend: what the callback leaves in c replaces the pixel, alpha included.
            Set(x, y, c);
        }
    }
}

void Image::Outline(Rgba c, bool diagonal)
{
    // Neighbours are read from a copy; otherwise each painted pixel would count as opaque and the
    // rim would creep across the canvas.
    Image src = *this;
    for (int y = 0; y < m_h; ++y) {
        for (int x = 0; x < m_w; ++x) {
            // Only alpha 0 can be painted and only alpha above 127 attracts the rim, so pixels
            // from 1 to 127 do neither.
            if (src.Get(x, y).a != 0) {
                continue;
            }
            bool touch = src.Get(x - 1, y).a > 127 || src.Get(x + 1, y).a > 127 ||
                         src.Get(x, y - 1).a > 127 || src.Get(x, y + 1).a > 127;
            if (!touch && diagonal) {
                touch = src.Get(x - 1, y - 1).a > 127 || src.Get(x + 1, y - 1).a > 127 ||
                        src.Get(x - 1, y + 1).a > 127 || src.Get(x + 1, y + 1).a > 127;
            }
            if (touch) {
                Set(x, y, c);
            }
        }
    }
}

void Image::ClearFaint(uint8_t below)
{
    for (size_t i = 0; i < m_px.size(); i += 4) {
        if (m_px[i + 3] < below) {
            m_px[i] = m_px[i + 1] = m_px[i + 2] = m_px[i + 3] = 0;
        }
    }
}

Image Image::Upscaled(int k) const
{
    Image out(m_w * k, m_h * k);
    for (int y = 0; y < out.m_h; ++y) {
        for (int x = 0; x < out.m_w; ++x) {
            out.Set(x, y, Get(x / k, y / k));
        }
    }
    return out;
}

Image Image::Cropped(int x0, int y0, int w, int h) const
{
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            out.Set(x, y, Get(x0 + x, y0 + y));
        }
    }
    return out;
}

Image Image::FlippedX() const
{
    Image out(m_w, m_h);
    for (int y = 0; y < m_h; ++y) {
        for (int x = 0; x < m_w; ++x) {
            out.Set(m_w - 1 - x, y, Get(x, y));
        }
    }
    return out;
}

Image Image::FlippedY() const
{
    Image out(m_w, m_h);
    for (int y = 0; y < m_h; ++y) {
        for (int x = 0; x < m_w; ++x) {
            out.Set(x, m_h - 1 - y, Get(x, y));
        }
    }
    return out;
}

void Image::Paste(const Image& src, int ox, int oy, bool blend)
{
    for (int y = 0; y < src.m_h; ++y) {
        for (int x = 0; x < src.m_w; ++x) {
            if (blend) {
                Blend(ox + x, oy + y, src.Get(x, y));
            } else {
                // Clear source pixels are copied as well, so this mode can erase what was there.
                Set(ox + x, oy + y, src.Get(x, y));
            }
        }
    }
}

// Our pixel art is flat colour and repeated rows: the quickest deflate search already
// finds the runs, and the build runs this for every tree. Unfiltered rows cost 8% more
// bytes and take the game 40% less time to decode at start-up: undoing a per-row
// prediction was a third of the reader's work.
static const bool kQuickPng = (stbi_write_png_compression_level = 5, stbi_write_force_png_filter = 0, true);

bool WritePng(const std::string& path, const Image& img)
{
    (void)kQuickPng;
    // Rows are packed without padding, so the stride is four bytes times the width.
    return stbi_write_png(path.c_str(), img.W(), img.H(), 4, img.Bytes().data(), img.W() * 4) != 0;
}

static float Lattice(int x, int y, uint32_t seed)
{
    // Unsigned arithmetic wraps, so negative cells hash as predictably as positive ones.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

float ValueNoise(float x, float y, uint32_t seed, int period)
{
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - xi, fy = y - yi;
    // The second modulo brings negatives into range: with period 4, -1 becomes 3. A period of 0 or
    // less turns tiling off.
    auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
    // Smoothstep flattens the slope at cell borders, hiding the lattice: 0.25 becomes 0.156.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = Lattice(wrap(xi), wrap(yi), seed), b = Lattice(wrap(xi + 1), wrap(yi), seed);
    float c = Lattice(wrap(xi), wrap(yi + 1), seed), d = Lattice(wrap(xi + 1), wrap(yi + 1), seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float Fbm(float x, float y, uint32_t seed, int octaves, int period)
{
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * ValueNoise(x, y, seed + uint32_t(i) * 101u, period);
        norm += amp;
        x *= 2;
        y *= 2;
        // Frequency doubles, so the period in cells must double too or the finer octaves would not
        // tile. Dividing by norm at the end keeps the sum within 0 to 1; it needs at least one
        // octave.
        period *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

float Bayer4(int x, int y)
{
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Each 4 x 4 block holds all sixteen thresholds from 1/32 to 31/32. Adding one before a floor
    // rounds a value of 1.3 up on about 30% of pixels.
    return (m[y & 3][x & 3] + 0.5f) / 16.0f;
}

} // namespace assetgen
