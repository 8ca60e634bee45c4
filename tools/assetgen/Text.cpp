/*
 * Turns a UTF-8 string into a filled and outlined picture in stages: glyph coverage, a distance
 * field around the ink, then two paints into the image. Label finds a size by measuring trial
 * renders, then hands it to StampText, which renders once more and lays the outline down before
 * the fill so that the fill can blend over it. A coverage mask is what passes between the stages.
 * A mask of zero width stands for a font that did not load or a text without ink, and StampText
 * then draws nothing.
 */
#include "Text.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace assetgen {

// stbtt_fontinfo keeps a pointer into data, so the bytes must live as long as info and must not be
// reallocated once stbtt_InitFont has run.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

Font::Font(const std::string& path) : m_impl(std::make_unique<Impl>())
{
    std::ifstream in(path, std::ios::binary);
    m_impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The emptiness test comes first so that an unreadable file never reaches the parser with no
    // bytes behind the pointer.
    m_ok = !m_impl->data.empty() &&
           stbtt_InitFont(&m_impl->info, m_impl->data.data(), stbtt_GetFontOffsetForIndex(m_impl->data.data(), 0)) != 0;
}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Font::~Font() = default;

// Decodes UTF-8 by taking the payload bits of the lead byte and adding six bits per following
// byte. For C3 A9 the lead gives 3, and (3 << 6) | 0x29 is 0xE9. A sequence cut off by the end of
// the string yields the bits read so far.
static std::vector<int> Codepoints(const std::string& s)
{
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int cp = c, extra = 0;
        if (c >= 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        }
        ++i;
        for (int k = 0; k < extra && i < s.size(); ++k, ++i) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        }
        out.push_back(cp);
    }
    return out;
}

// Works in two passes, pen positions first and glyphs second, because the canvas width is known
// only after the whole text has been measured.
Font::Mask Font::Render(const std::string& utf8, float pixelHeight, float xScale) const
{
    Mask mask;
    if (!m_ok) {
        return mask;
    }
    const stbtt_fontinfo* f = &m_impl->info;
    float sy = stbtt_ScaleForPixelHeight(f, pixelHeight);
    float sx = sy * xScale;
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(f, &ascent, &descent, &gap);
    std::vector<int> cps = Codepoints(utf8);

    // Lay out on a generous canvas, then crop to the ink.
    float pen = 0;
    std::vector<float> xs;
    for (size_t i = 0; i < cps.size(); ++i) {
        int adv, lsb;
        stbtt_GetCodepointHMetrics(f, cps[i], &adv, &lsb);
        xs.push_back(pen);
        pen += adv * sx;
        if (i + 1 < cps.size()) {
            pen += stbtt_GetCodepointKernAdvance(f, cps[i], cps[i + 1]) * sx;
        }
    }
    int pad = 4;
    // The extra pixelHeight leaves room for a last glyph whose ink reaches past its advance. On
    // the next line descent is negative, so ascent - descent is the full height.
    int cw = int(std::ceil(pen)) + 2 * pad + int(pixelHeight);
    int chh = int(std::ceil((ascent - descent) * sy)) + 2 * pad;
    std::vector<float> canvas(size_t(cw) * chh, 0.0f);
    float baseline = pad + ascent * sy;
    std::vector<unsigned char> glyph;
    for (size_t i = 0; i < cps.size(); ++i) {
        float x = pad + xs[i];
        // The fraction of x goes to the rasteriser and the whole part into ox. With x = 10.25 the
        // glyph is drawn shifted by 0.25 and placed from column 10 + x0.
        float shiftX = x - std::floor(x);
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBoxSubpixel(f, cps[i], sx, sy, shiftX, 0, &x0, &y0, &x1, &y1);
        int gw = x1 - x0, gh = y1 - y0;
        // A space has an empty box; its advance is already in xs, so skipping it keeps the gap.
        if (gw <= 0 || gh <= 0) {
            continue;
        }
        glyph.assign(size_t(gw) * gh, 0);
        stbtt_MakeCodepointBitmapSubpixel(f, glyph.data(), gw, gh, gw, sx, sy, shiftX, 0, cps[i]);
        int ox = int(std::floor(x)) + x0, oy = int(std::lround(baseline)) + y0;
        for (int y = 0; y < gh; ++y) {
            for (int gx = 0; gx < gw; ++gx) {
                int px = ox + gx, py = oy + y;
                if (px >= 0 && py >= 0 && px < cw && py < chh) {
                    float& d = canvas[size_t(py) * cw + px];
                    // Neighbouring glyphs can overlap after kerning, so coverage is summed and
                    // capped at 1.
                    d = std::min(1.0f, d + glyph[size_t(y) * gw + gx] / 255.0f);
                }
            }
        }
    }
    // The bounds start inside out; maxX is still -1 after the scan if no pixel had ink.
    int minX = cw, minY = chh, maxX = -1, maxY = -1;
    for (int y = 0; y < chh; ++y) {
        for (int x = 0; x < cw; ++x) {
            if (canvas[size_t(y) * cw + x] > 0.0f) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return mask;
    }
    mask.w = maxX - minX + 1;
    mask.h = maxY - minY + 1;
    mask.cover.resize(size_t(mask.w) * mask.h);
    for (int y = 0; y < mask.h; ++y) {
        for (int x = 0; x < mask.w; ++x) {
            mask.cover[size_t(y) * mask.w + x] = canvas[size_t(y + minY) * cw + x + minX];
        }
    }
    return mask;
}

// One-dimensional squared distance transform: the lower envelope of parabolas.
static void Edt1(const double* f, double* d, int n, std::vector<int>& v, std::vector<double>& z)
{
    // v lists the parabolas on the envelope by their apex, and parabola v[k] is lowest between
    // z[k] and z[k + 1]. Needs n >= 1, and d must not alias f, because f is still read while d is
    // being written.
    constexpr double kInf = 1e30;
    v.assign(size_t(n), 0);
    z.assign(size_t(n) + 1, 0.0);
    int k = 0;
    z[0] = -kInf;
    z[1] = kInf;
    // Position where the parabolas of q and p meet: with f zero at 0 and 4 it is 16 / 8 = 2,
    // halfway.
    auto cross = [&](int q, int p) { return ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * (q - p)); };
    for (int q = 1; q < n; ++q) {
        double s = cross(q, v[size_t(k)]);
        // Drops parabolas that the new one hides completely. z[0] is -kInf, below any crossing of
        // the values used here, so k never falls under 0.
        while (s <= z[size_t(k)]) {
            --k;
            s = cross(q, v[size_t(k)]);
        }
        ++k;
        v[size_t(k)] = q;
        z[size_t(k)] = s;
        z[size_t(k) + 1] = kInf;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[size_t(k) + 1] < q) {
            ++k;
        }
        int p = v[size_t(k)];
        d[q] = double(q - p) * double(q - p) + f[p];
    }
}

// Squared distance of every pixel of a W x H field (the mask inset by r) to the ink.
static std::vector<double> InkDistance(const Font::Mask& m, int r, int W, int H)
{
    // Large but finite, so that the differences in Edt1 stay exact and two columns without ink
    // still meet halfway.
    constexpr double kFar = 1e10;
    std::vector<double> grid(size_t(W) * H, kFar);
    for (int y = 0; y < m.h; ++y) {
        for (int x = 0; x < m.w; ++x) {
            if (m.At(x, y) >= 0.5f) {
                grid[size_t(y + r) * W + x + r] = 0.0;
            }
        }
    }
    std::vector<int> v;
    std::vector<double> z, in(size_t(std::max(W, H))), out(size_t(std::max(W, H)));
    // Columns first, then rows: the row pass takes the squared vertical distances as its f and
    // adds the squared horizontal ones, which gives the full squared distance.
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) {
            in[size_t(y)] = grid[size_t(y) * W + x];
        }
        Edt1(in.data(), out.data(), H, v, z);
        for (int y = 0; y < H; ++y) {
            grid[size_t(y) * W + x] = out[size_t(y)];
        }
    }
    for (int y = 0; y < H; ++y) {
        Edt1(&grid[size_t(y) * W], out.data(), W, v, z);
        std::copy(out.begin(), out.begin() + W, grid.begin() + ptrdiff_t(y) * W);
    }
    return grid;
}

void StampText(Image& img, const Font& font, const std::string& utf8, float cx, float cy,
               float pixelHeight, float xScale, const TextStyle& style)
{
    Font::Mask m = font.Render(utf8, pixelHeight, xScale);
    if (m.w == 0) {
        return;
    }
    // At least one pixel, so small text keeps an outline.
    int r = std::max(1, int(std::lround(pixelHeight * style.outlineFraction)));
    int ox = int(std::lround(cx - m.w * 0.5f)), oy = int(std::lround(cy - m.h * 0.5f));
    // Outline: every pixel within r of the ink, with hard edges so the alpha test keeps
    // it whole. Squared distances come from a separable distance transform.
    const int W = m.w + 2 * r, H = m.h + 2 * r;
    std::vector<double> dist = InkDistance(m, r, W, H);
    // r * r + r is close to (r + 0.5) squared and gives a rounder edge than r * r. For r = 3 the
    // limit is 12: offset (3, 1) with 10 is in, (3, 2) with 13 is out.
    const double limit = double(r * r + r);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (dist[size_t(y) * W + x] <= limit) {
                img.Blend(ox - r + x, oy - r + y, style.outline);
            }
        }
    }
    for (int y = 0; y < m.h; ++y) {
        Rgba fill = Mix(style.top, style.bottom, m.h > 1 ? float(y) / float(m.h - 1) : 0.0f);
        for (int x = 0; x < m.w; ++x) {
            float c = m.At(x, y);
            if (c > 0.0f) {
                // Blend the fill over the outline: soft inner edge, hard outer edge.
                Rgba under = img.Get(ox + x, oy + y);
                // Mix blends alpha too, so the fill borrows the alpha underneath; a half-covered
                // edge pixel then changes colour without thinning the outline.
                Rgba over = Mix(under, Rgba{fill.r, fill.g, fill.b, under.a}, c);
                over.a = std::max(under.a, uint8_t(c * 255.0f));
                img.Set(ox + x, oy + y, over);
            }
        }
    }
}

Image Label(const Font& font, const std::string& utf8, int w, int h, float screenW, float screenH,
            float fill, const TextStyle& style)
{
    Image img(w, h);
    // How much wider than authored the picture appears on screen.
    float stretch = (screenW / float(w)) / (screenH / float(h));
    // Undoes the stretch in advance. A 256 x 256 picture shown at 200 x 50 is stretched 4 times in
    // width, so the glyphs are drawn at 0.25 of their width.
    float xScale = 1.0f / stretch;
    // Size by the ink of a capital so every label of a height looks alike.
    float px = h * fill * 1.38f;
    Font::Mask cap = font.Render("H", px, xScale);
    if (cap.h > 0) {
        // Corrects the first guess by measurement: if 62 rows are wanted and the H came out 60
        // high, px grows by 62 / 60.
        px *= (h * fill) / float(cap.h);
    }
    Font::Mask m = font.Render(utf8, px, xScale);
    float margin = px * style.outlineFraction * 2.0f + 4.0f;
    // The margin allows for the outline on both sides. It is taken off the room before dividing,
    // so the ink alone is scaled to what remains.
    if (m.w > 0 && m.w + margin > w * 0.94f) {
        px *= (w * 0.94f - margin) / float(m.w);
    }
    // Still uses the mask measured before the width step, so a label over both limits is shrunk by
    // both factors.
    if (m.h > 0 && m.h + margin > h * 0.96f) {
        px *= (h * 0.96f - margin) / float(m.h);
    }
    StampText(img, font, utf8, w * 0.5f, h * 0.5f, px, xScale, style);
    img.ClearFaint();
    return img;
}

} // namespace assetgen
