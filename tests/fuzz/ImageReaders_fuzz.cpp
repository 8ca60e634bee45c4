// Any bytes at all go through every picture reader: each either fails with nothing
// held or hands back a texture whose images all lie inside its own pixel block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/DirectXTex.h"

using namespace DirectX;

namespace {

void Check(HRESULT hr, const TexMetadata& md, const ScratchImage& image) {
    if (FAILED(hr)) {
        if (image.GetImageCount() != 0 || image.GetPixels() != nullptr) std::abort();
        return;
    }
    if (md.width == 0 || md.height == 0 || md.width > 16384 || md.height > 16384) std::abort();
    if (image.GetImageCount() != md.arraySize * md.mipLevels) std::abort();
    const std::uint8_t* begin = image.GetPixels();
    const std::uint8_t* end = begin + image.GetPixelsSize();
    for (std::size_t i = 0; i < image.GetImageCount(); ++i) {
        const Image& im = image.GetImages()[i];
        if (im.pixels < begin || im.pixels + im.slicePitch > end) std::abort();
        if (im.slicePitch != im.rowPitch * im.height || im.rowPitch != im.width * 4) std::abort();
    }
    // Touch every byte so the sanitizers see any hole.
    unsigned sum = 0;
    for (const std::uint8_t* p = begin; p < end; ++p) sum += *p;
    if (sum == 0xFFFFFFFFu) std::abort();

    // Small results also go through the mip chain.
    if (md.mipLevels == 1 && md.width * md.height * md.arraySize <= 4096) {
        ScratchImage chain;
        if (FAILED(GenerateMipMaps(image.GetImages(), image.GetImageCount(), md, TEX_FILTER_DEFAULT, 0, chain))) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        TexMetadata md;
        ScratchImage image;
        Check(LoadFromWICMemory(data, size, WIC_FLAGS_ALL_FRAMES, &md, image), md, image);
    }
    {
        TexMetadata md;
        ScratchImage image;
        Check(LoadFromWICMemory(data, size, WIC_FLAGS_NONE, &md, image), md, image);
    }
    {
        TexMetadata md;
        ScratchImage image;
        Check(LoadFromDDSMemory(data, size, DDS_FLAGS_NONE, &md, image), md, image);
    }
    {
        TexMetadata md;
        ScratchImage image;
        Check(LoadFromTGAMemory(data, size, &md, image), md, image);
    }
    {
        TexMetadata md;
        ScratchImage image;
        Check(LoadFromHDRMemory(data, size, &md, image), md, image);
    }
    return 0;
}
