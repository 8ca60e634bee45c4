#pragma once
// The texture kit: picture readers, mip chains and texture creation, on stb_image and
// our own DDS reader. Every reader hands back 8-bit RGBA (DXGI_FORMAT_R8G8B8A8_UNORM),
// straight alpha, top row first: PNG, JPEG, BMP and GIF through the WIC reader, TGA,
// Radiance HDR (linear light clamped to 0..1, then 8 bits), and uncompressed DDS.
// Pictures over 16384 texels a side or 256 MiB of RGBA are refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/D3D11.h"
#include "platform/WinTypes.h"

namespace DirectX {

enum TEX_DIMENSION : std::uint32_t {
    TEX_DIMENSION_TEXTURE1D = 2,
    TEX_DIMENSION_TEXTURE2D = 3,
    TEX_DIMENSION_TEXTURE3D = 4,
};

enum WIC_FLAGS : std::uint32_t {
    WIC_FLAGS_NONE = 0,
    WIC_FLAGS_ALL_FRAMES = 0x10,  // every frame of a GIF as one array slice each
};

enum DDS_FLAGS : std::uint32_t {
    DDS_FLAGS_NONE = 0,
};

enum TGA_FLAGS : std::uint32_t {
    TGA_FLAGS_NONE = 0,
};

enum TEX_FILTER_FLAGS : std::uint32_t {
    TEX_FILTER_DEFAULT = 0,  // a 2 x 2 box filter
};

struct TexMetadata {
    std::size_t width = 0;
    std::size_t height = 0;
    std::size_t depth = 0;
    std::size_t arraySize = 0;
    std::size_t mipLevels = 0;
    std::uint32_t miscFlags = 0;
    std::uint32_t miscFlags2 = 0;
    DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
    TEX_DIMENSION dimension = TEX_DIMENSION_TEXTURE2D;

    // Index of (mip, item) in a ScratchImage's images: items in turn, each with its mips.
    std::size_t ComputeIndex(std::size_t mip, std::size_t item, std::size_t slice) const;
};

struct Image {
    std::size_t width = 0;
    std::size_t height = 0;
    DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
    std::size_t rowPitch = 0;
    std::size_t slicePitch = 0;
    std::uint8_t* pixels = nullptr;
};

// Owns the pixels of every image of one texture (2D, with array items and mips).
class ScratchImage {
public:
    ScratchImage() = default;
    ScratchImage(const ScratchImage&) = delete;
    ScratchImage& operator=(const ScratchImage&) = delete;
    ScratchImage(ScratchImage&& other) noexcept;
    ScratchImage& operator=(ScratchImage&& other) noexcept;
    ~ScratchImage() = default;

    // mipLevels 0 asks for the full chain down to 1 x 1.
    HRESULT Initialize2D(DXGI_FORMAT format, std::size_t width, std::size_t height,
                         std::size_t arraySize, std::size_t mipLevels);
    void Release();

    const TexMetadata& GetMetadata() const { return m_metadata; }
    const Image* GetImage(std::size_t mip, std::size_t item, std::size_t slice) const;
    const Image* GetImages() const { return m_count ? m_images.get() : nullptr; }
    std::size_t GetImageCount() const { return m_count; }
    std::uint8_t* GetPixels() const { return m_pixels.get(); }
    std::size_t GetPixelsSize() const { return m_size; }

    struct FreeBlock {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    using Block = std::unique_ptr<std::uint8_t, FreeBlock>;

private:
    // The readers hand over the block a decoder filled (malloc'd, exactly the size of
    // one mip per item) instead of copying it into fresh pages.
    friend HRESULT AdoptPixels(ScratchImage& image, std::size_t width, std::size_t height, std::size_t arraySize,
                               Block pixels, std::size_t size);
    HRESULT Build(DXGI_FORMAT format, std::size_t width, std::size_t height, std::size_t arraySize,
                  std::size_t mipLevels, Block adopted, std::size_t adoptedSize);

    TexMetadata m_metadata;
    std::unique_ptr<Image[]> m_images;
    std::size_t m_count = 0;
    Block m_pixels;
    std::size_t m_size = 0;
};

// Stands in for the imaging component's metadata callback; nothing calls it.
using WICMetadataCallback = void (*)(void* queryReader);

// Each reader fails cleanly (a failing HRESULT, image left empty) on a missing file
// and on anything it does not read: another format, cut-short or broken data, a
// picture too large. Paths are UTF-16.
HRESULT LoadFromWICFile(const WCHAR* file, WIC_FLAGS flags, TexMetadata* metadata, ScratchImage& image,
                        WICMetadataCallback getMQR = nullptr);
HRESULT LoadFromDDSFile(const WCHAR* file, DDS_FLAGS flags, TexMetadata* metadata, ScratchImage& image);
HRESULT LoadFromTGAFile(const WCHAR* file, TexMetadata* metadata, ScratchImage& image);
HRESULT LoadFromTGAFile(const WCHAR* file, TGA_FLAGS flags, TexMetadata* metadata, ScratchImage& image);
HRESULT LoadFromHDRFile(const WCHAR* file, TexMetadata* metadata, ScratchImage& image);

// The same readers over bytes in memory.
HRESULT LoadFromWICMemory(const void* source, std::size_t size, WIC_FLAGS flags, TexMetadata* metadata,
                          ScratchImage& image, WICMetadataCallback getMQR = nullptr);
HRESULT LoadFromDDSMemory(const void* source, std::size_t size, DDS_FLAGS flags, TexMetadata* metadata,
                          ScratchImage& image);
HRESULT LoadFromTGAMemory(const void* source, std::size_t size, TexMetadata* metadata, ScratchImage& image);
HRESULT LoadFromHDRMemory(const void* source, std::size_t size, TexMetadata* metadata, ScratchImage& image);

// Builds levels mips (0: the full chain) from the top level of each array item.
// srcImages are the nimages images that metadata describes; only 8-bit RGBA and BGRA
// are filtered.
HRESULT GenerateMipMaps(const Image* srcImages, std::size_t nimages, const TexMetadata& metadata,
                        TEX_FILTER_FLAGS filter, std::size_t levels, ScratchImage& mipChain);
HRESULT GenerateMipMaps(const Image& baseImage, TEX_FILTER_FLAGS filter, std::size_t levels,
                        ScratchImage& mipChain, bool allow1D = false);

// A 2D texture with one subresource per image (item by item, each with its mips).
HRESULT CreateTextureEx(ID3D11Device* device, const Image* srcImages, std::size_t nimages,
                        const TexMetadata& metadata, D3D11_USAGE usage, unsigned int bindFlags,
                        unsigned int cpuAccessFlags, unsigned int miscFlags, bool forceSRGB,
                        ID3D11Resource** texture);

}  // namespace DirectX
