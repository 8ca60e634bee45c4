#pragma once
// The table of every picture the game reads: its path under Assets/ and the code that
// draws it. Paths keep the game's blanks and case exactly.

#include "Image.h"
#include "Text.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Picture {
    std::string path;                  // relative to Assets/, e.g. "Texture/ICON/3-01.png"
    std::function<Image()> draw;
};

std::vector<Picture> WorldPictures();                  // characters, enemies, tiles, plants, effects
std::vector<Picture> InterfacePictures(const Font& font); // icons, plates, boards, gauges, text

// Shared palette: a small, cool science-fiction set.
namespace pal {
constexpr Rgba kInk = Hex(0x1A1C2C);      // outlines
constexpr Rgba kNavy = Hex(0x29366F);
constexpr Rgba kBlue = Hex(0x3B5DC9);
constexpr Rgba kSky = Hex(0x41A6F6);
constexpr Rgba kCyan = Hex(0x73EFF7);
constexpr Rgba kWhite = Hex(0xF4F4F4);
constexpr Rgba kLight = Hex(0xC8CCD6);
constexpr Rgba kGrey = Hex(0x94B0C2);
constexpr Rgba kSteel = Hex(0x566C86);
constexpr Rgba kSlate = Hex(0x333C57);
constexpr Rgba kRed = Hex(0xB13E53);
constexpr Rgba kOrange = Hex(0xEF7D57);
constexpr Rgba kYellow = Hex(0xFFCD75);
constexpr Rgba kLime = Hex(0xA7F070);
constexpr Rgba kGreen = Hex(0x38B764);
constexpr Rgba kTeal = Hex(0x257179);
constexpr Rgba kViolet = Hex(0x8B4FC9);
constexpr Rgba kPurple = Hex(0x5D275D);
constexpr Rgba kPink = Hex(0xF28CD8);
} // namespace pal

} // namespace assetgen
