// Texture creation from scratch images, kept apart from the readers so those build
// and test without a device.
#include <vector>

#include "platform/DirectXTex.h"

namespace DirectX {
namespace {

// Maps the two 8-bit UNORM layouts to their sRGB twins and passes any other format through
// unchanged, so asking for sRGB on a format without a case here is no error.
DXGI_FORMAT MakeSrgb(DXGI_FORMAT format) {
    switch (format) {
    case DXGI_FORMAT_R8G8B8A8_UNORM: return DXGI_FORMAT_R8G8B8A8_UNORM_SRGB;
    case DXGI_FORMAT_B8G8R8A8_UNORM: return DXGI_FORMAT_B8G8R8A8_UNORM_SRGB;
    default: return format;
    }
}

}  // namespace

HRESULT CreateTextureEx(ID3D11Device* device, const Image* srcImages, std::size_t nimages,
                        const TexMetadata& metadata, D3D11_USAGE usage, unsigned int bindFlags,
                        unsigned int cpuAccessFlags, unsigned int miscFlags, bool forceSRGB,
                        ID3D11Resource** texture) {
    // The output is cleared before the remaining checks, so after any later failure the caller
    // holds null and not a stale pointer.
    if (texture == nullptr) return E_INVALIDARG;
    *texture = nullptr;
    if (device == nullptr || srcImages == nullptr || nimages == 0) return E_INVALIDARG;
    // Only plain 2D textures come out of our readers; volumes and cubes are not made.
    if (metadata.dimension != TEX_DIMENSION_TEXTURE2D || metadata.depth > 1) return E_NOTIMPL;
    // These bounds also keep the arithmetic below small: at most 2048 * 15 = 30720 subresources,
    // and sizes that fit a UINT. Fifteen levels are the full chain of a 16384 texel side, since
    // 16384 >> 14 is 1.
    if (metadata.width == 0 || metadata.height == 0 || metadata.width > 16384 || metadata.height > 16384 ||
        metadata.arraySize == 0 || metadata.arraySize > 2048 || metadata.mipLevels == 0 ||
        metadata.mipLevels > 15) {
        return E_INVALIDARG;
    }
    const std::size_t count = metadata.arraySize * metadata.mipLevels;
    if (nimages < count) return E_INVALIDARG;

    // One entry per subresource: the mips of item 0, then those of item 1, ...
    std::vector<D3D11_SUBRESOURCE_DATA> init(count);
    for (std::size_t item = 0; item < metadata.arraySize; ++item) {
        for (std::size_t mip = 0; mip < metadata.mipLevels; ++mip) {
            const std::size_t index = metadata.ComputeIndex(mip, item, 0);
            const Image& im = srcImages[index];
            // Each level halves the side, rounding down, and stops at 1: a width of 5 gives 5, 2,
            // 1, 1. An image of any other size is refused, because the device would read its
            // memory with the wrong extent.
            const std::size_t w = metadata.width >> mip ? metadata.width >> mip : 1;
            const std::size_t h = metadata.height >> mip ? metadata.height >> mip : 1;
            if (im.pixels == nullptr || im.width != w || im.height != h || im.format != metadata.format) {
                return E_INVALIDARG;
            }
            // Only the pointer is stored, so the source pixels must stay alive until
            // CreateTexture2D returns.
            init[index].pSysMem = im.pixels;
            init[index].SysMemPitch = static_cast<UINT>(im.rowPitch);
            init[index].SysMemSlicePitch = static_cast<UINT>(im.slicePitch);
        }
    }

    D3D11_TEXTURE2D_DESC desc{};
    desc.Width = static_cast<UINT>(metadata.width);
    desc.Height = static_cast<UINT>(metadata.height);
    desc.MipLevels = static_cast<UINT>(metadata.mipLevels);
    desc.ArraySize = static_cast<UINT>(metadata.arraySize);
    // The images were matched against the format before this switch. The bytes stay as they are;
    // only the way the texture's format interprets them changes.
    desc.Format = forceSRGB ? MakeSrgb(metadata.format) : metadata.format;
    desc.SampleDesc.Count = 1;
    desc.SampleDesc.Quality = 0;
    desc.Usage = usage;
    desc.BindFlags = bindFlags;
    desc.CPUAccessFlags = cpuAccessFlags;
    desc.MiscFlags = miscFlags;

    ID3D11Texture2D* tex = nullptr;
    HRESULT hr = device->CreateTexture2D(&desc, init.data(), &tex);
    if (FAILED(hr)) return hr;
    *texture = tex;
    return S_OK;
}

}  // namespace DirectX
