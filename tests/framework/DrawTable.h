#pragma once
// A whole screen's draws as a table, one row a draw: the picture's slot, the source
// rectangle in texels, where the quad lands on the screen, its colour and its blend.
// A screen's test writes the rows it expects and compares them with what was drawn.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "framework/ZqDirect3D.h"
#include "framework/ZqSpriteShader.h"
#include "framework/ZqTexture.h"
#include "platform/TestSeam.h"
#include "tests/framework/SpriteDraws.h"

namespace drawtable {

// The slot column for a draw that sampled no table picture.
constexpr int kBox = -2;      // the device's white picture, behind filled boxes
constexpr int kUnknown = -1;  // a picture outside the table

// A value the row expects: one number, or a closed range where the frame is random.
struct Range {
    float lo = 0, hi = 0;
    Range(float v) : lo(v), hi(v) {}  // implicit: a plain number is the common case
    Range(float l, float h) : lo(l), hi(h) {}
    bool Holds(float v) const
    {
        // Float rounding only: a pixel or a hundredth of a colour off is a fault.
        const float slack = 1e-3f + 1e-5f * std::fmax(std::fabs(lo), std::fabs(hi));
        return v >= lo - slack && v <= hi + slack;
    }
};

struct Source {
    float x, y, w, h;  // texels of the picture
};
// The quad on the screen: its centre and size in screen-centred pixels (y up). A
// mirrored quad has a negative width.
struct Place {
    Range x, y, w, h;
};
struct Tint {
    Range r, g, b, a;
};

struct Row {
    const char* name;
    int count;  // consecutive draws alike
    int slot;
    Source source;
    Place place;
    Tint colour;
    spritedraws::Blend blend;
};

// One recorded draw, read back into the row's terms.
struct Drawn {
    int slot = kUnknown;
    Source source{};
    float x = 0, y = 0, w = 0, h = 0;
    DirectX::SimpleMath::Color colour;
    spritedraws::Blend blend = spritedraws::Blend::Other;
};

// White 1 x 1 pictures standing in for the whole texture table, so a texel is one
// unit of the source rectangle. The slots that the game never loads stay empty.
class StandIns {
public:
    bool Fill(std::array<ZqTexture, 126>& table)
    {
        m_table = &table;
        const std::uint32_t white = 0xFFFFFFFFu;
        D3D11_SUBRESOURCE_DATA data{};
        data.pSysMem = &white;
        data.SysMemPitch = 4;
        for (size_t slot = 0; slot < table.size(); ++slot) {
            table[slot].Release();
            if (slot == 60 || (slot >= 91 && slot <= 93)) continue;
            if (!table[slot].Create(1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, 1, &data)) return false;
        }
        return true;
    }
    int SlotOf(const ID3D11Texture2D* texture) const
    {
        if (!texture) return kUnknown;
        const ZqDirect3D& d3d = ZqDirect3D::GetInstance();
        if (d3d.m_whiteTexture && d3d.m_whiteTexture->m_resource == texture) return kBox;
        for (size_t slot = 0; m_table && slot < m_table->size(); ++slot) {
            if ((*m_table)[slot].m_resource == texture) return static_cast<int>(slot);
        }
        return kUnknown;
    }
    // Every recorded draw of the sprite programs, in order: quads, boxes and circles alike,
    // each read as the rectangle its vertices span.
    std::vector<Drawn> Read(const std::vector<testseam::DrawRecord>& records) const
    {
        std::vector<Drawn> drawn;
        for (const testseam::DrawRecord& r : records) {
            if (r.vertexCount == 0 || r.stride != sizeof(ZqSpriteShader::Vertex)) continue;
            std::vector<ZqSpriteShader::Vertex> v(r.vertexCount);
            std::memcpy(v.data(), r.vertices.data(), v.size() * sizeof v[0]);
            float left = v[0].x, right = v[0].x, bottom = v[0].y, top = v[0].y;
            float uMin = v[0].u, uMax = v[0].u, vMin = v[0].v, vMax = v[0].v;
            for (const ZqSpriteShader::Vertex& p : v) {
                left = std::fmin(left, p.x);
                right = std::fmax(right, p.x);
                bottom = std::fmin(bottom, p.y);
                top = std::fmax(top, p.y);
                uMin = std::fmin(uMin, p.u);
                uMax = std::fmax(uMax, p.u);
                vMin = std::fmin(vMin, p.v);
                vMax = std::fmax(vMax, p.v);
            }
            cbSprite block;
            if (r.constants.size() >= sizeof block) std::memcpy(&block, r.constants.data(), sizeof block);
            const DirectX::SimpleMath::Matrix& m = block.g_mTransform;
            Drawn d;
            d.slot = SlotOf(r.texture);
            // The stand-ins are one texel wide, so u and v count texels.
            d.source = {uMin, vMin, uMax - uMin, vMax - vMin};
            const float cx = (left + right) * 0.5f;
            const float cy = (bottom + top) * 0.5f;
            d.x = cx * m.m[0][0] + cy * m.m[1][0] + m.m[3][0];
            d.y = cx * m.m[0][1] + cy * m.m[1][1] + m.m[3][1];
            // Lengths of the edges after the matrix, signed by the mirroring.
            const float sx = std::hypot(m.m[0][0], m.m[0][1]) * (m.m[0][0] < 0 ? -1.0f : 1.0f);
            const float sy = std::hypot(m.m[1][0], m.m[1][1]) * (m.m[1][1] < 0 ? -1.0f : 1.0f);
            d.w = (right - left) * sx;
            d.h = (top - bottom) * sy;
            d.colour = spritedraws::ColourOf(r);
            d.blend = spritedraws::BlendOf(r.blend);
            drawn.push_back(d);
        }
        return drawn;
    }

private:
    const std::array<ZqTexture, 126>* m_table = nullptr;
};

inline std::string Describe(const Drawn& d)
{
    char text[256];
    std::snprintf(text, sizeof text, "slot %d source (%g, %g, %g, %g) at (%g, %g) size %g x %g colour (%g, %g, %g, %g)",
                  d.slot, d.source.x, d.source.y, d.source.w, d.source.h, d.x, d.y, d.w, d.h, d.colour.x, d.colour.y,
                  d.colour.z, d.colour.w);
    std::ostringstream out;
    out << text << " blend " << d.blend;
    return out.str();
}

inline std::ostream& operator<<(std::ostream& os, const Range& r)
{
    if (r.lo == r.hi) return os << r.lo;
    return os << r.lo << ".." << r.hi;
}

inline std::string Describe(const Row& row)
{
    std::ostringstream out;
    out << "slot " << row.slot << " source (" << row.source.x << ", " << row.source.y << ", " << row.source.w << ", "
        << row.source.h << ") at (" << row.place.x << ", " << row.place.y << ") size " << row.place.w << " x "
        << row.place.h << " colour (" << row.colour.r << ", " << row.colour.g << ", " << row.colour.b << ", "
        << row.colour.a << ") blend " << row.blend;
    return out.str();
}

// Every column of every row against the draws, in order; a failure names the row and
// the draw within it, and says what was drawn there.
inline void ExpectScreen(const std::vector<Drawn>& drawn, const std::vector<Row>& rows)
{
    size_t expected = 0;
    for (const Row& row : rows) expected += static_cast<size_t>(row.count);
    EXPECT_EQ(drawn.size(), expected) << "draws on the screen";
    size_t i = 0;
    int failures = 0;
    for (const Row& row : rows) {
        for (int k = 0; k < row.count; ++k, ++i) {
            if (i >= drawn.size() || failures >= 12) return;
            const Drawn& d = drawn[i];
            const bool same = d.slot == row.slot && d.source.x == row.source.x && d.source.y == row.source.y &&
                              d.source.w == row.source.w && d.source.h == row.source.h && row.place.x.Holds(d.x) &&
                              row.place.y.Holds(d.y) && row.place.w.Holds(d.w) && row.place.h.Holds(d.h) &&
                              row.colour.r.Holds(d.colour.x) && row.colour.g.Holds(d.colour.y) &&
                              row.colour.b.Holds(d.colour.z) && row.colour.a.Holds(d.colour.w) &&
                              d.blend == row.blend;
            if (!same) {
                ++failures;
                ADD_FAILURE() << "draw " << i << ", " << row.name << " " << k + 1 << " of " << row.count
                              << "\n  drawn    " << Describe(d) << "\n  expected " << Describe(row);
            }
        }
    }
}

}  // namespace drawtable
