#pragma once
// The stb_image side of the picture readers (DirectXTex.cpp). Only platform/ sees it.
#include <cstddef>
#include <cstdint>
#include <vector>

enum class StbFamily {
    Wic,       // PNG, JPEG, BMP, GIF
    Targa,
    Radiance,  // .hdr
};

struct StbPicture {
    int width = 0;
    int height = 0;
    int frames = 0;                 // GIF frames; 1 for everything else
    std::vector<std::uint8_t> rgba;  // frames x height x width x 4, top row first, straight alpha
};

// Decodes data when it is a picture of that family. Fails (false, out untouched) on
// anything else: another format, broken or cut-short data, a side over maxSide, or
// more than maxBytes of RGBA. allFrames takes every frame of a GIF, else the first.
// Radiance pictures are linear light clamped to 0..1 and stored as 8-bit RGBA.
bool StbDecode(StbFamily family, const std::uint8_t* data, std::size_t size, bool allFrames,
               int maxSide, std::size_t maxBytes, StbPicture& out);
