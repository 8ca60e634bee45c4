#pragma once
// A small RGBA canvas with the handful of primitives our pixel art is drawn with.
// Everything is straight (not premultiplied) alpha, 8 bits a channel.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba kClear{0, 0, 0, 0};

// Hex colour 0xRRGGBB with an optional alpha.
constexpr Rgba Hex(uint32_t rgb, uint8_t a = 255)
{
    return Rgba{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a};
}

Rgba Mix(Rgba a, Rgba b, float t);        // linear blend of every channel
Rgba Scale(Rgba c, float k);              // colour times k, alpha kept
Rgba WithAlpha(Rgba c, float a);

struct Vec {
    float x = 0, y = 0;
};

// Deterministic generator (xorshift64*), so the same source gives the same bytes.
class Rng {
public:
    explicit Rng(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t Next();
    float Unit();                           // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    int Int(int lo, int hi);                // [lo, hi]
private:
    uint64_t m_state;
};

class Image {
public:
    Image() = default;
    Image(int w, int h, Rgba fill = kClear);

    int W() const { return m_w; }
    int H() const { return m_h; }
    const std::vector<uint8_t>& Bytes() const { return m_px; }
    std::vector<uint8_t>& Bytes() { return m_px; }

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_w && y < m_h; }
    Rgba Get(int x, int y) const;
    void Set(int x, int y, Rgba c);
    void Blend(int x, int y, Rgba c);       // source over, straight alpha
    void Fill(Rgba c);

    // Shapes cover the pixels whose centres lie inside them and blend c over.
    void Rect(int x0, int y0, int x1, int y1, Rgba c);       // [x0, x1) x [y0, y1)
    void Ellipse(float cx, float cy, float rx, float ry, Rgba c);
    void Circle(float cx, float cy, float r, Rgba c) { Ellipse(cx, cy, r, r, c); }
    void Ring(float cx, float cy, float r0, float r1, Rgba c);
    void Polygon(const std::vector<Vec>& pts, Rgba c);
    void Line(float x0, float y0, float x1, float y1, float thick, Rgba c);
    void Triangle(Vec a, Vec b, Vec c, Rgba col) { Polygon({a, b, c}, col); }

    // Calls f for every pixel; f may change it.
    void ForEach(const std::function<void(int x, int y, Rgba& c)>& f);

    // Paints c on every clear pixel that touches an opaque one (4- or 8-neighbours).
    void Outline(Rgba c, bool diagonal = false);
    // Pixels whose alpha is below the game's alpha-test cut become fully clear.
    void ClearFaint(uint8_t below = 26);

    Image Upscaled(int k) const;                           // nearest neighbour
    Image Cropped(int x, int y, int w, int h) const;
    Image FlippedX() const;
    Image FlippedY() const;
    void Paste(const Image& src, int x, int y, bool blend = true);

private:
    int m_w = 0, m_h = 0;
    std::vector<uint8_t> m_px;
};

// Writes an 8-bit RGBA PNG (no colour-space chunks). Returns false on failure.
bool WritePng(const std::string& path, const Image& img);

// Smooth 2-D value noise in [0, 1], tileable over period p (in lattice cells).
float ValueNoise(float x, float y, uint32_t seed, int period);
float Fbm(float x, float y, uint32_t seed, int octaves, int period);

// 4 x 4 ordered-dither threshold in [0, 1) for a pixel.
float Bayer4(int x, int y);

} // namespace assetgen
