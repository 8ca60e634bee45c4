#pragma once
// Text pictures: a TrueType font from the system, rasterised with stb_truetype, filled
// with a light gradient and ringed with a dark outline so it reads on the space backdrop
// under any tint.

#include "Image.h"

#include <memory>
#include <string>
#include <vector>

namespace assetgen {

class Font {
public:
    // Loads the file; Ok() is false when it cannot be read or parsed.
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    bool Ok() const { return m_ok; }

    // Coverage (0..1) of the text's ink, tightly cropped. xScale < 1 narrows the glyphs.
    struct Mask {
        int w = 0, h = 0;
        std::vector<float> cover;
        float At(int x, int y) const
        {
            return (x < 0 || y < 0 || x >= w || y >= h) ? 0.0f : cover[size_t(y) * w + x];
        }
    };
    Mask Render(const std::string& utf8, float pixelHeight, float xScale) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    bool m_ok = false;
};

struct TextStyle {
    Rgba top = Hex(0xFFFFFF);       // fill at the top of the letters
    Rgba bottom = Hex(0xE4E4EC);    // fill at the bottom
    Rgba outline = Hex(0x14102A);
    float outlineFraction = 0.07f;  // outline radius as a share of the text height
};

// Stamps text centred on (cx, cy). pixelHeight is the font's em height in canvas pixels;
// xScale compensates for the way the picture is stretched on screen.
void StampText(Image& img, const Font& font, const std::string& utf8, float cx, float cy,
               float pixelHeight, float xScale, const TextStyle& style = {});

// A transparent w x h label shown on screen at screenW x screenH: the text fills about
// `fill` of the height and never more than 92 % of the width, and looks upright there.
Image Label(const Font& font, const std::string& utf8, int w, int h, float screenW, float screenH,
            float fill = 0.62f, const TextStyle& style = {});

} // namespace assetgen
