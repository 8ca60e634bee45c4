#pragma once
// A screen's whole draw sequence as a table: one row per draw, or per run of draws
// alike (a star field, a trail), in drawing order, each with the texture slot it
// sampled, its source rectangle in texels, where it landed, its colour and its blend.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/ZqDirect3D.h"
#include "framework/ZqTexture.h"
#include "tests/framework/SpriteDraws.h"

namespace drawtable {

using DirectX::SimpleMath::Color;
using spritedraws::Blend;

// A texture table of small white pictures, all kSide texels square, so that a draw's
// source rectangle reads back in texels and its texture tells its slot. The table is
// its own, or the game's, filled in place so that the game's own hand-over is drawn.
class PictureTable {
public:
    static constexpr int kSlots = 126;
    static constexpr int kSide = 2;
    static constexpr int kWhite = -2;  // the framework's own white picture: boxes and circles
    using Slots = std::array<ZqTexture, kSlots>;

    bool Create() { return Fill(slots); }
    bool Fill(Slots& table) {
        m_table = &table;
        const std::uint32_t white[kSide * kSide] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        D3D11_SUBRESOURCE_DATA data{};
        data.pSysMem = white;
        data.SysMemPitch = kSide * 4;
        for (ZqTexture& t : table) {
            t.Release();
            if (!t.Create(kSide, kSide, DXGI_FORMAT_R8G8B8A8_UNORM, 1, &data)) return false;
        }
        return true;
    }
    void Release() {
        for (ZqTexture& t : *m_table) t.Release();
    }
    const ZqTexture* operator[](int slot) const { return &(*m_table)[static_cast<std::size_t>(slot)]; }
    // The slot a draw sampled; kWhite for the white picture, -1 for anything else.
    int SlotOf(const spritedraws::Sprite& sprite) const {
        for (std::size_t i = 0; i < m_table->size(); ++i) {
            if ((*m_table)[i].m_resource && sprite.texture == (*m_table)[i].m_resource) return static_cast<int>(i);
        }
        const auto& white = ZqDirect3D::GetInstance().m_whiteTexture;
        if (white && sprite.texture == white->m_resource) return kWhite;
        return -1;
    }

    Slots slots;

private:
    Slots* m_table = &slots;
};

// One number, or a closed range for what a frame leaves to chance.
struct Range {
    float lo = 0, hi = 0;
    Range(float v) : lo(v), hi(v) {}  // implicit: a plain number is the common case
    Range(float l, float h) : lo(l), hi(h) {}
    bool Holds(float v, float slack) const { return v >= lo - slack && v <= hi + slack; }
};

inline std::ostream& operator<<(std::ostream& os, const Range& r) {
    if (r.lo == r.hi) return os << r.lo;
    return os << r.lo << ".." << r.hi;
}

struct Texels {
    float x, y, w, h;
};
struct Place {
    Range x, y;  // the centre on the screen, screen-centred pixels, y up
    Range w, h;  // negative when mirrored
};
struct Tint {
    Tint(const Color& c) : r(c.x), g(c.y), b(c.z), a(c.w) {}  // implicit, as Range
    Tint(Range red, Range green, Range blue, Range alpha) : r(red), g(green), b(blue), a(alpha) {}
    Range r, g, b, a;
};

// Every draw of a row lands on its place in its colour, each number held to its value
// or its range.
struct Row {
    const char* name;
    int count;  // draws in a row that the row stands for
    int slot;
    Texels source;  // all 0 for boxes and circles
    Place place;
    Tint colour;
    Blend blend;
};

inline bool Near(float a, float b) { return std::fabs(a - b) <= 1e-3f; }

template <typename T>
std::string Text(const T& x, const T& y, const T& w, const T& h) {
    std::ostringstream os;
    os << "(" << x << ", " << y << ", " << w << ", " << h << ")";
    return os.str();
}

// What in one draw differs from its row; empty when nothing does.
inline std::string Mismatch(const spritedraws::Sprite& d, const Row& row, const PictureTable& table) {
    std::ostringstream os;
    const int slot = table.SlotOf(d);
    if (slot != row.slot) os << " slot " << slot << " not " << row.slot << ";";
    if (d.blend != row.blend) os << " blend " << d.blend << " not " << row.blend << ";";
    const float side = static_cast<float>(PictureTable::kSide);
    const Texels s{d.uMin * side, d.vMin * side, (d.uMax - d.uMin) * side, (d.vMax - d.vMin) * side};
    if (!Near(s.x, row.source.x) || !Near(s.y, row.source.y) || !Near(s.w, row.source.w) ||
        !Near(s.h, row.source.h)) {
        os << " source " << Text(s.x, s.y, s.w, s.h) << " not "
           << Text(row.source.x, row.source.y, row.source.w, row.source.h) << ";";
    }
    const float x = d.ScreenX(), y = d.ScreenY(), w = d.ScreenWidth(), h = d.ScreenHeight();
    const Place& want = row.place;
    const float near = 1e-3f;
    if (!want.x.Holds(x, near) || !want.y.Holds(y, near) || !want.w.Holds(w, near) || !want.h.Holds(h, near)) {
        os << " place " << Text(x, y, w, h) << " not " << Text(want.x, want.y, want.w, want.h) << ";";
    }
    const Color& c = d.colour;
    const Tint& t = row.colour;
    const float exact = 1e-6f;
    if (!t.r.Holds(c.x, exact) || !t.g.Holds(c.y, exact) || !t.b.Holds(c.z, exact) || !t.a.Holds(c.w, exact)) {
        os << " colour " << Text(c.x, c.y, c.z, c.w) << " not " << Text(t.r, t.g, t.b, t.a) << ";";
    }
    return os.str();
}

// The draws against the rows, in order. Each differing draw is named with its row and
// what differs; after ten the rest is not compared.
inline void ExpectDraws(const std::vector<spritedraws::Sprite>& draws, const std::vector<Row>& rows,
                        const PictureTable& table) {
    std::size_t expected = 0;
    for (const Row& row : rows) expected += static_cast<std::size_t>(row.count);
    EXPECT_EQ(draws.size(), expected) << "draws in the whole sequence";
    std::size_t next = 0;
    int failures = 0;
    for (const Row& row : rows) {
        for (int k = 0; k < row.count; ++k, ++next) {
            const std::string where = std::string(row.name) + (row.count > 1 ? " #" + std::to_string(k) : "") +
                                      " (draw " + std::to_string(next) + ")";
            if (next >= draws.size()) {
                ADD_FAILURE() << where << " was not drawn";
                return;
            }
            const std::string mismatch = Mismatch(draws[next], row, table);
            if (mismatch.empty()) continue;
            ADD_FAILURE() << where << ":" << mismatch;
            if (++failures == 10) {
                ADD_FAILURE() << "ten draws differ; the rest is not compared";
                return;
            }
        }
    }
}

}  // namespace drawtable
