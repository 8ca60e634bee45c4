#pragma once
// The stb_image side of the picture readers (DirectXTex.cpp). Only platform/ sees it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

enum class StbFamily {
    Wic,       // PNG, JPEG, BMP, GIF
    Targa,
    Radiance,  // .hdr
};

struct StbPicture {
    int width = 0;
    int height = 0;
    int frames = 0;  // GIF frames; 1 for everything else
    struct FreeBlock {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    // frames x height x width x 4 bytes, top row first, straight alpha; malloc'd, so
    // stb's own result is handed on as it is.
    std::unique_ptr<std::uint8_t, FreeBlock> rgba;
    std::size_t size = 0;
};

// Decodes data when it is a picture of that family. Fails (false, out untouched) on
// anything else: another format, broken or cut-short data, a side over maxSide, or
// more than maxBytes of RGBA. allFrames takes every frame of a GIF, else the first.
// Radiance pictures are linear light clamped to 0..1 and stored as 8-bit RGBA.
bool StbDecode(StbFamily family, const std::uint8_t* data, std::size_t size, bool allFrames,
               int maxSide, std::size_t maxBytes, StbPicture& out);
