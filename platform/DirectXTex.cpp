/*
 * Turns WIC-family, Targa, Radiance and DDS pictures into 8-bit four-channel pixels held by a
 * ScratchImage, and builds mip chains from such images. The file loaders read the whole file into
 * memory and hand it to the memory loader for that format; DDS is parsed and unpacked here, while
 * the other formats go through StbDecode and have their finished buffer adopted. Both routes end
 * in ScratchImage::Build, which lays the images out in one block, item after item and mip after
 * mip, the order ComputeIndex also assumes. Loaders empty the target image before doing anything
 * else, whereas GenerateMipMaps replaces its target only once the new chain is complete.
 */
#include "platform/DirectXTex.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StbImage.h"
#include "platform/Utf.h"

namespace DirectX {
namespace {

// Win32 error codes in HRESULT form: 0x8007 in the upper half marks a Win32 failure and the lower
// half is the code, so 2 is "file not found". The set top bit is what makes FAILED true for them.
constexpr HRESULT kFileNotFound = static_cast<HRESULT>(0x80070002u);
constexpr HRESULT kInvalidData = static_cast<HRESULT>(0x8007000Du);
constexpr HRESULT kEndOfFile = static_cast<HRESULT>(0x80070026u);
constexpr HRESULT kNotSupported = static_cast<HRESULT>(0x80070032u);
constexpr HRESULT kOverflow = static_cast<HRESULT>(0x80070216u);

// D3D11's largest 2D texture. A picture's top level may take 256 MiB of RGBA and a
// whole scratch image (mips and array items included) 512 MiB: far above anything the
// game loads, low enough that a forged header cannot ask for gigabytes.
constexpr std::size_t kMaxSide = 16384;
// This bites before kMaxSide does on both axes at once: 8192 x 8192 x 4 is exactly 256 MiB and
// passes the DDS check, while 16384 x 16384 would need 1 GiB.
constexpr std::size_t kMaxPictureBytes = std::size_t{256} << 20;
constexpr std::size_t kMaxScratchBytes = std::size_t{512} << 20;
constexpr std::size_t kMaxArraySize = 2048;
constexpr std::size_t kMaxFileBytes = std::size_t{512} << 20;

// Zero means the format is not supported, and Build refuses it. GenerateMipMaps takes a result of
// 4 to mean four separate 8-bit channels, so a packed 32-bit format added here would be averaged
// wrongly there.
std::size_t BytesPerPixel(DXGI_FORMAT format) {
    switch (format) {
    case DXGI_FORMAT_R8G8B8A8_UNORM:
    case DXGI_FORMAT_R8G8B8A8_UNORM_SRGB:
    case DXGI_FORMAT_B8G8R8A8_UNORM:
    case DXGI_FORMAT_B8G8R8A8_UNORM_SRGB:
    case DXGI_FORMAT_B8G8R8X8_UNORM:
        return 4;
    default:
        return 0;
    }
}

// Counts the levels down to 1 x 1, halving each side with rounding down and holding it at 1. A 5 x
// 3 picture gives 5 x 3, 2 x 1 and 1 x 1, so 3. Callers reject zero sides themselves, since 0 x 0
// would still count as one level.
std::size_t FullChain(std::size_t width, std::size_t height) {
    std::size_t levels = 1;
    while (width > 1 || height > 1) {
        width = std::max<std::size_t>(1, width / 2);
        height = std::max<std::size_t>(1, height / 2);
        ++levels;
    }
    return levels;
}

// The shift needs mip to be smaller than the bit width of size_t. Callers ensure this by capping
// the level count with FullChain, which is at most 15 for a side of 16384.
std::size_t LevelSize(std::size_t size, std::size_t mip) {
    return std::max<std::size_t>(1, size >> mip);
}

// Counts 16-bit units, not characters, up to the terminator. The pointer must not be null, which
// ReadFile checks first.
std::size_t Length(const WCHAR* text) {
    std::size_t n = 0;
    while (text[n] != 0) ++n;
    return n;
}

// Reads a whole regular file; directories, missing files and oversized ones fail.
HRESULT ReadFile(const WCHAR* file, std::vector<std::uint8_t>& bytes) {
    if (file == nullptr || file[0] == 0) return E_INVALIDARG;
    // fopen takes a narrow path, so the UTF-16 name is converted to UTF-8 first.
    std::string path = Utf16ToUtf8(std::u16string_view(file, Length(file)));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return kFileNotFound;
    struct stat st {};
    HRESULT hr = S_OK;
    // Type and size are taken from the open handle, so they describe the very file that is read
    // below. The S_ISREG test is needed because opening a directory for reading can succeed on
    // POSIX systems.
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        hr = kFileNotFound;
    } else if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > kMaxFileBytes) {
        hr = kNotSupported;
    } else {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        // An empty file counts as a successful read here; the memory loaders then turn its zero
        // size into E_INVALIDARG. A file that yields fewer bytes than its reported size gives
        // kEndOfFile.
        if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) hr = kEndOfFile;
    }
    std::fclose(f);
    return hr;
}

// Shared path of the WIC, TGA and HDR loaders. The side and byte limits go into the decoder, and
// metadata is written only on success.
HRESULT FromStb(StbFamily family, const void* source, std::size_t size, bool allFrames,
                TexMetadata* metadata, ScratchImage& image) {
    image.Release();
    if (source == nullptr || size == 0) return E_INVALIDARG;
    StbPicture pic;
    if (!StbDecode(family, static_cast<const std::uint8_t*>(source), size, allFrames,
                   static_cast<int>(kMaxSide), kMaxPictureBytes, pic)) {
        return kInvalidData;
    }
    // Ownership of the decoded buffer moves into the Block, so the pixels are not copied. Each
    // frame becomes an array item, and Build compares pic.size with the size it computes from the
    // dimensions.
    const HRESULT hr = AdoptPixels(image, static_cast<std::size_t>(pic.width), static_cast<std::size_t>(pic.height),
                                   static_cast<std::size_t>(pic.frames), ScratchImage::Block(pic.rgba.release()),
                                   pic.size);
    if (FAILED(hr)) return hr;
    if (metadata) *metadata = image.GetMetadata();
    return S_OK;
}

// ---- DDS ------------------------------------------------------------------------

constexpr std::uint32_t kDdsMagic = 0x20534444;  // "DDS "
// Leaves out the 4-byte magic, so pixel data starts at byte 128, or at 148 when a DX10 header
// follows.
constexpr std::size_t kDdsHeaderSize = 124;
constexpr std::size_t kDx10HeaderSize = 20;
constexpr std::uint32_t kDdsdDepth = 0x800000;
constexpr std::uint32_t kCaps2Cubemap = 0x200;
constexpr std::uint32_t kCaps2Volume = 0x200000;
constexpr std::uint32_t kPfAlphaPixels = 0x1;
constexpr std::uint32_t kPfAlpha = 0x2;
constexpr std::uint32_t kPfFourCC = 0x4;
constexpr std::uint32_t kPfRgb = 0x40;
constexpr std::uint32_t kPfLuminance = 0x20000;
constexpr std::uint32_t kFourCCDx10 = 0x30315844;  // "DX10"
constexpr std::uint32_t kDx10Texture2D = 3;
constexpr std::uint32_t kDx10MiscCube = 0x4;

// Assembles the value byte by byte, so the result is little-endian on any host and p needs no
// alignment. The caller must have checked that four bytes are there.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// One channel of a packed pixel, as a contiguous bit mask.
struct Channel {
    // A zero mask means the channel is absent; shift and bits carry meaning only when the mask is
    // not zero.
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // Fails when the mask reaches past the pixel or has gaps. For 0x07E0 the shift is 5, v is 0x3F
    // and bits is 6; 0x3F & 0x40 is 0, so it is contiguous. For 0x5, 5 & 6 is 4, so it is refused.
    bool Set(std::uint32_t m, int pixelBits) {
        mask = m;
        // Must come before __builtin_ctz, whose result is undefined for zero.
        if (m == 0) return true;
        // The test for 32 comes first because shifting a 32-bit value by 32 is undefined.
        if (pixelBits < 32 && (m >> pixelBits) != 0) return false;
        shift = __builtin_ctz(m);
        std::uint32_t v = m >> shift;
        bits = __builtin_popcount(v);
        return (v & (v + 1)) == 0;  // contiguous
    }
    // Extracts the channel and brings it to 8 bits, or returns the caller's default when the pixel
    // has no such channel.
    std::uint8_t Get(std::uint32_t px, std::uint8_t absent) const {
        if (mask == 0) return absent;
        std::uint32_t v = (px & mask) >> shift;
        // Wide channels keep their top eight bits: a 10-bit 1023 becomes 1023 >> 2 = 255.
        if (bits >= 8) return static_cast<std::uint8_t>(v >> (bits - 8));
        // Narrow channels are scaled with rounding so that full intensity reaches 255. With 5
        // bits, top is 31 and 16 becomes (4080 + 15) / 31 = 132; a single bit becomes 0 or 255.
        std::uint32_t top = (1u << bits) - 1;
        return static_cast<std::uint8_t>((v * 255 + top / 2) / top);
    }
};

// Decides how channels reach RGB: one mask each, the red mask copied to all three, or black with
// only alpha read from the file.
enum class DdsLayout { Rgb, Luminance, AlphaOnly };

// Set layout and hasAlpha before calling Init, which reads both, and call Convert only after Init
// has returned true.
struct DdsPixels {
    int bytes = 0;  // per pixel
    DdsLayout layout = DdsLayout::Rgb;
    bool hasAlpha = false;
    Channel r, g, b, a;

    bool Init(int bitCount, std::uint32_t rm, std::uint32_t gm, std::uint32_t bm, std::uint32_t am) {
        // The bit count comes straight from the file. Allowing only these four keeps bytes between
        // 1 and 4, so a pixel fits the 32-bit value Convert builds.
        if (bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) return false;
        bytes = bitCount / 8;
        if (!r.Set(rm, bitCount) || !g.Set(gm, bitCount) || !b.Set(bm, bitCount)) return false;
        // Without hasAlpha the file's alpha mask is ignored, which makes every pixel opaque
        // whatever the mask says.
        if (!a.Set(hasAlpha ? am : 0, bitCount)) return false;
        // Each layout needs something to read: RGB is content with a single colour mask, luminance
        // needs the red one, and alpha-only needs alpha.
        switch (layout) {
        case DdsLayout::Rgb: return rm != 0 || gm != 0 || bm != 0;
        case DdsLayout::Luminance: return rm != 0;
        case DdsLayout::AlphaOnly: return hasAlpha && am != 0;
        }
        return false;
    }
    // Reads count * bytes from src and writes count * 4 to dst as one run without row padding, so
    // both buffers must be tightly packed.
    void Convert(const std::uint8_t* src, std::size_t count, std::uint8_t* dst) const {
        for (std::size_t i = 0; i < count; ++i, src += bytes, dst += 4) {
            std::uint32_t px = 0;
            // Pixels are little-endian: bytes 00 F8 give 0xF800, which is full red under the 5-6-5
            // masks.
            for (int k = 0; k < bytes; ++k) px |= static_cast<std::uint32_t>(src[k]) << (8 * k);
            // Missing alpha reads as opaque, while missing colours below read as 0.
            std::uint8_t alpha = a.Get(px, 255);
            switch (layout) {
            case DdsLayout::Rgb:
                dst[0] = r.Get(px, 0);
                dst[1] = g.Get(px, 0);
                dst[2] = b.Get(px, 0);
                break;
            case DdsLayout::Luminance:
                dst[0] = dst[1] = dst[2] = r.Get(px, 0);
                break;
            case DdsLayout::AlphaOnly:
                dst[0] = dst[1] = dst[2] = 0;
                break;
            }
            dst[3] = alpha;
        }
    }
};

// The few DXGI formats a DX10 header may name that we unpack; the numbers are the
// file format's, not our enum's.
bool Dx10Pixels(std::uint32_t format, DdsPixels& px) {
    // Init looks at layout, so it is set first. The masks apply to the little-endian pixel value,
    // which is why red, the first byte of R8G8B8A8, is 0x000000FF. The sRGB variants share the
    // masks of the plain ones, as bytes are moved without gamma conversion.
    px.layout = DdsLayout::Rgb;
    switch (format) {
    case 28:  // R8G8B8A8_UNORM
    case 29:  // R8G8B8A8_UNORM_SRGB
        px.hasAlpha = true;
        return px.Init(32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
    case 87:  // B8G8R8A8_UNORM
    case 91:  // B8G8R8A8_UNORM_SRGB
        px.hasAlpha = true;
        return px.Init(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    case 88:  // B8G8R8X8_UNORM
    case 93:  // B8G8R8X8_UNORM_SRGB
        // The fourth byte of an X8 format carries no alpha, so it is skipped and the output
        // becomes opaque.
        px.hasAlpha = false;
        return px.Init(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    case 85:  // B5G6R5_UNORM
        px.hasAlpha = false;
        return px.Init(16, 0xF800, 0x07E0, 0x001F, 0);
    case 86:  // B5G5R5A1_UNORM
        px.hasAlpha = true;
        return px.Init(16, 0x7C00, 0x03E0, 0x001F, 0x8000);
    default:
        return false;
    }
}

}  // namespace

// ---- TexMetadata, ScratchImage ----------------------------------------------------

std::size_t TexMetadata::ComputeIndex(std::size_t mip, std::size_t item, std::size_t slice) const {
    // The failure value is the largest size_t, so callers catch it with an ordinary "index >=
    // count" test.
    if (slice != 0 || mip >= mipLevels || item >= arraySize) return static_cast<std::size_t>(-1);
    // With 3 mips per item, mip 1 of item 2 is at 2 * 3 + 1 = 7. Build must fill its image array
    // in this same order.
    return item * mipLevels + mip;
}

ScratchImage::ScratchImage(ScratchImage&& other) noexcept { *this = std::move(other); }

ScratchImage& ScratchImage::operator=(ScratchImage&& other) noexcept {
    if (this != &other) {
        m_metadata = other.m_metadata;
        m_images = std::move(other.m_images);
        m_count = other.m_count;
        // The heap block changes owner but not address, so the pixel pointers inside the moved
        // images stay valid.
        m_pixels = std::move(other.m_pixels);
        m_size = other.m_size;
        // Plain values are not cleared by a move; without these resets the source would still
        // report images whose array is gone.
        other.m_metadata = TexMetadata{};
        other.m_count = 0;
        other.m_size = 0;
    }
    return *this;
}

// A null block makes Build allocate zeroed pixels. Passing 0 for mipLevels asks for the full
// chain.
HRESULT ScratchImage::Initialize2D(DXGI_FORMAT format, std::size_t width, std::size_t height,
                                   std::size_t arraySize, std::size_t mipLevels) {
    return Build(format, width, height, arraySize, mipLevels, nullptr, 0);
}

// Wraps finished RGBA pixels as single-level images. The block is taken by value, so it belongs to
// this call whether or not Build succeeds.
HRESULT AdoptPixels(ScratchImage& image, std::size_t width, std::size_t height, std::size_t arraySize,
                    ScratchImage::Block pixels, std::size_t size) {
    return image.Build(DXGI_FORMAT_R8G8B8A8_UNORM, width, height, arraySize, 1, std::move(pixels), size);
}

HRESULT ScratchImage::Build(DXGI_FORMAT format, std::size_t width, std::size_t height, std::size_t arraySize,
                            std::size_t mipLevels, Block adopted, std::size_t adoptedSize) {
    // Everything new is held in locals until the end, so any failure after this leaves an empty
    // image rather than a half-built one.
    Release();
    std::size_t bpp = BytesPerPixel(format);
    if (bpp == 0) return kNotSupported;
    if (width == 0 || height == 0 || arraySize == 0) return E_INVALIDARG;
    if (width > kMaxSide || height > kMaxSide || arraySize > kMaxArraySize) return kNotSupported;
    std::size_t full = FullChain(width, height);
    if (mipLevels == 0) mipLevels = full;
    if (mipLevels > full) return E_INVALIDARG;

    // Sides and counts are capped above, so no product here can wrap.
    std::size_t perItem = 0;
    // Sums one item's whole chain: 4 x 2 at 4 bytes per pixel gives 32 + 8 + 4 = 44 bytes.
    for (std::size_t mip = 0; mip < mipLevels; ++mip) {
        perItem += LevelSize(width, mip) * LevelSize(height, mip) * bpp;
    }
    if (perItem > kMaxScratchBytes / arraySize) return kOverflow;
    std::size_t total = perItem * arraySize;
    std::size_t count = arraySize * mipLevels;

    // Image pointers are laid over the block from computed sizes alone, so an adopted block of
    // another size would make them run past its end or miss pixels.
    if (adopted && adoptedSize != total) return E_FAIL;
    // calloc: fresh pages are already zero, so nothing touches them before the writer.
    Block pixels = adopted ? std::move(adopted) : Block(static_cast<std::uint8_t*>(std::calloc(total, 1)));
    // The nothrow form returns null, so this failure is reported as E_OUTOFMEMORY in the same way
    // as a failed calloc.
    std::unique_ptr<Image[]> images(new (std::nothrow) Image[count]);
    if (!pixels || !images) return E_OUTOFMEMORY;

    // One pointer walks the block while the loops hand out slices. Rows get no padding, which
    // LoadFromDDSMemory relies on when it converts a whole level in one run.
    std::uint8_t* p = pixels.get();
    for (std::size_t item = 0; item < arraySize; ++item) {
        for (std::size_t mip = 0; mip < mipLevels; ++mip) {
            Image& im = images[item * mipLevels + mip];
            im.width = LevelSize(width, mip);
            im.height = LevelSize(height, mip);
            im.format = format;
            im.rowPitch = im.width * bpp;
            im.slicePitch = im.rowPitch * im.height;
            im.pixels = p;
            p += im.slicePitch;
        }
    }
    m_metadata = TexMetadata{};
    m_metadata.width = width;
    m_metadata.height = height;
    m_metadata.depth = 1;
    m_metadata.arraySize = arraySize;
    m_metadata.mipLevels = mipLevels;
    m_metadata.format = format;
    m_metadata.dimension = TEX_DIMENSION_TEXTURE2D;
    m_images = std::move(images);
    m_count = count;
    m_pixels = std::move(pixels);
    m_size = total;
    return S_OK;
}

void ScratchImage::Release() {
    m_metadata = TexMetadata{};
    m_images.reset();
    m_count = 0;
    m_pixels.reset();
    m_size = 0;
}

// Returns null for anything out of range. An empty image has a count of 0, so it fails this test
// for every index.
const Image* ScratchImage::GetImage(std::size_t mip, std::size_t item, std::size_t slice) const {
    std::size_t index = m_metadata.ComputeIndex(mip, item, slice);
    if (index >= m_count) return nullptr;
    return &m_images[index];
}

// ---- Readers ----------------------------------------------------------------------

HRESULT LoadFromWICMemory(const void* source, std::size_t size, WIC_FLAGS flags, TexMetadata* metadata,
                          ScratchImage& image, WICMetadataCallback) {
    // The only flag examined asks for all frames, which come out as array items.
    return FromStb(StbFamily::Wic, source, size, (flags & WIC_FLAGS_ALL_FRAMES) != 0, metadata, image);
}

HRESULT LoadFromTGAMemory(const void* source, std::size_t size, TexMetadata* metadata, ScratchImage& image) {
    return FromStb(StbFamily::Targa, source, size, false, metadata, image);
}

// The result is 8-bit RGBA like that of the other loaders, so the file's floating-point range is
// not kept.
HRESULT LoadFromHDRMemory(const void* source, std::size_t size, TexMetadata* metadata, ScratchImage& image) {
    return FromStb(StbFamily::Radiance, source, size, false, metadata, image);
}

HRESULT LoadFromDDSMemory(const void* source, std::size_t size, DDS_FLAGS, TexMetadata* metadata,
                          ScratchImage& image) {
    image.Release();
    if (source == nullptr || size == 0) return E_INVALIDARG;
    const auto* bytes = static_cast<const std::uint8_t*>(source);
    // The size test comes first so that the magic and all fixed header fields below lie inside the
    // buffer.
    if (size < 4 + kDdsHeaderSize || ReadU32(bytes) != kDdsMagic) return kInvalidData;
    const std::uint8_t* h = bytes + 4;
    // Both structures store their own size: 124 for the header, and 32 for the pixel format block
    // that starts at offset 72.
    if (ReadU32(h) != kDdsHeaderSize || ReadU32(h + 72) != 32) return kInvalidData;
    std::uint32_t flags = ReadU32(h + 4);
    std::size_t height = ReadU32(h + 8);
    std::size_t width = ReadU32(h + 12);
    std::uint32_t depth = ReadU32(h + 20);
    std::size_t mipLevels = ReadU32(h + 24);
    std::uint32_t pfFlags = ReadU32(h + 76);
    std::uint32_t fourCC = ReadU32(h + 80);
    std::uint32_t caps2 = ReadU32(h + 108);
    std::size_t offset = 4 + kDdsHeaderSize;
    std::size_t arraySize = 1;

    // Only plain 2D textures go on. The depth field counts only when its flag is set, and a depth
    // of 1 is still flat.
    if ((caps2 & (kCaps2Cubemap | kCaps2Volume)) != 0 || ((flags & kDdsdDepth) != 0 && depth > 1)) {
        return kNotSupported;
    }
    DdsPixels px;
    if ((pfFlags & kPfFourCC) != 0) {
        // Block-compressed and float formats are not read here.
        if (fourCC != kFourCCDx10) return kNotSupported;
        // The extra header must fit before its fields are read; passing this also keeps size -
        // offset below from wrapping.
        if (size < offset + kDx10HeaderSize) return kInvalidData;
        const std::uint8_t* x = bytes + offset;
        std::uint32_t format = ReadU32(x);
        std::uint32_t dimension = ReadU32(x + 4);
        std::uint32_t misc = ReadU32(x + 8);
        arraySize = ReadU32(x + 12);
        offset += kDx10HeaderSize;
        if (dimension != kDx10Texture2D || (misc & kDx10MiscCube) != 0) return kNotSupported;
        if (arraySize == 0) return kInvalidData;
        if (arraySize > kMaxArraySize) return kNotSupported;
        if (!Dx10Pixels(format, px)) return kNotSupported;
    } else {
        // When several flags are set, RGB wins over luminance, and luminance over alpha-only.
        if ((pfFlags & kPfRgb) != 0) {
            px.layout = DdsLayout::Rgb;
        } else if ((pfFlags & kPfLuminance) != 0) {
            px.layout = DdsLayout::Luminance;
        } else if ((pfFlags & kPfAlpha) != 0) {
            px.layout = DdsLayout::AlphaOnly;
        } else {
            return kNotSupported;
        }
        // The alpha-only flag implies alpha too; without it Init would drop the mask and refuse
        // the file.
        px.hasAlpha = (pfFlags & (kPfAlphaPixels | kPfAlpha)) != 0;
        if (!px.Init(static_cast<int>(ReadU32(h + 84)), ReadU32(h + 88), ReadU32(h + 92), ReadU32(h + 96),
                     ReadU32(h + 100))) {
            return kNotSupported;
        }
    }
    if (width == 0 || height == 0) return kInvalidData;
    if (width > kMaxSide || height > kMaxSide) return kNotSupported;
    // A count of 0 here means the file has just its top level. It has to become 1 before
    // Initialize2D, which would read 0 as a request for the full chain.
    if (mipLevels == 0) mipLevels = 1;
    if (mipLevels > FullChain(width, height)) return kInvalidData;
    // Counts the top level of all items together as RGBA. With the caps above, the product stays
    // within 2^41.
    if (width * height * 4 * arraySize > kMaxPictureBytes) return kNotSupported;

    // Tightly packed rows, item after item, each with its mips, as the file lays them.
    std::size_t need = 0;
    // Uses the file's pixel size, not the output's: 4 x 4 at 16 bits with 3 mips needs 32 + 8 + 2
    // = 42 bytes per item.
    for (std::size_t mip = 0; mip < mipLevels; ++mip) {
        need += LevelSize(width, mip) * LevelSize(height, mip) * static_cast<std::size_t>(px.bytes);
    }
    need *= arraySize;
    // Checked before allocating, so a truncated file costs no image memory. Extra bytes after the
    // pixels are accepted.
    if (size - offset < need) return kEndOfFile;

    HRESULT hr = image.Initialize2D(DXGI_FORMAT_R8G8B8A8_UNORM, width, height, arraySize, mipLevels);
    if (FAILED(hr)) return hr;
    const std::uint8_t* src = bytes + offset;
    // Image order equals file order, so a single running source pointer is enough.
    for (std::size_t i = 0; i < image.GetImageCount(); ++i) {
        const Image& im = image.GetImages()[i];
        std::size_t count = im.width * im.height;
        px.Convert(src, count, im.pixels);
        src += count * static_cast<std::size_t>(px.bytes);
    }
    if (metadata) *metadata = image.GetMetadata();
    return S_OK;
}

HRESULT LoadFromWICFile(const WCHAR* file, WIC_FLAGS flags, TexMetadata* metadata, ScratchImage& image,
                        WICMetadataCallback getMQR) {
    // Needed here as well as in the memory loader, because a failed read returns before that
    // loader runs and the old picture would otherwise remain.
    image.Release();
    std::vector<std::uint8_t> bytes;
    HRESULT hr = ReadFile(file, bytes);
    if (FAILED(hr)) return hr;
    return LoadFromWICMemory(bytes.data(), bytes.size(), flags, metadata, image, getMQR);
}

// The file buffer lives only for this call; the converted pixels are in the image's own block by
// the time it is freed.
HRESULT LoadFromDDSFile(const WCHAR* file, DDS_FLAGS flags, TexMetadata* metadata, ScratchImage& image) {
    image.Release();
    std::vector<std::uint8_t> bytes;
    HRESULT hr = ReadFile(file, bytes);
    if (FAILED(hr)) return hr;
    return LoadFromDDSMemory(bytes.data(), bytes.size(), flags, metadata, image);
}

HRESULT LoadFromTGAFile(const WCHAR* file, TexMetadata* metadata, ScratchImage& image) {
    image.Release();
    std::vector<std::uint8_t> bytes;
    HRESULT hr = ReadFile(file, bytes);
    if (FAILED(hr)) return hr;
    return LoadFromTGAMemory(bytes.data(), bytes.size(), metadata, image);
}

HRESULT LoadFromTGAFile(const WCHAR* file, TGA_FLAGS, TexMetadata* metadata, ScratchImage& image) {
    return LoadFromTGAFile(file, metadata, image);
}

HRESULT LoadFromHDRFile(const WCHAR* file, TexMetadata* metadata, ScratchImage& image) {
    image.Release();
    std::vector<std::uint8_t> bytes;
    HRESULT hr = ReadFile(file, bytes);
    if (FAILED(hr)) return hr;
    return LoadFromHDRMemory(bytes.data(), bytes.size(), metadata, image);
}

// ---- Mip chains -------------------------------------------------------------------

namespace {

// A 2 x 2 box; an odd last row or column is averaged with itself.
void Downsample(const Image& src, const Image& dst) {
    // The clamps matter when a source side is 1, where both samples become the same row or column.
    // With larger sides the indices fit already: a source 5 wide gives 2 columns, read from
    // columns 0 to 3.
    for (std::size_t y = 0; y < dst.height; ++y) {
        std::size_t y0 = std::min(2 * y, src.height - 1);
        std::size_t y1 = std::min(2 * y + 1, src.height - 1);
        const std::uint8_t* row0 = src.pixels + y0 * src.rowPitch;
        const std::uint8_t* row1 = src.pixels + y1 * src.rowPitch;
        std::uint8_t* out = dst.pixels + y * dst.rowPitch;
        for (std::size_t x = 0; x < dst.width; ++x) {
            std::size_t x0 = std::min(2 * x, src.width - 1) * 4;
            std::size_t x1 = std::min(2 * x + 1, src.width - 1) * 4;
            for (std::size_t c = 0; c < 4; ++c) {
                unsigned sum = row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c];
                // Adding 2 rounds to nearest: 10, 10, 11 and 11 sum to 42 and give 11. The largest
                // sum, 1020, still gives 255. Stored bytes are averaged as they are, sRGB formats
                // included.
                out[x * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
}

}  // namespace

// Reads only the top level of each item and computes all lower levels anew, so existing mips in
// the source are ignored.
HRESULT GenerateMipMaps(const Image* srcImages, std::size_t nimages, const TexMetadata& metadata,
                        TEX_FILTER_FLAGS, std::size_t levels, ScratchImage& mipChain) {
    if (srcImages == nullptr || nimages == 0) return E_INVALIDARG;
    if (metadata.dimension != TEX_DIMENSION_TEXTURE2D || metadata.depth > 1) return kNotSupported;
    if (BytesPerPixel(metadata.format) != 4) return kNotSupported;
    if (metadata.width == 0 || metadata.height == 0 || metadata.arraySize == 0 || metadata.mipLevels == 0) {
        return E_INVALIDARG;
    }
    std::size_t full = FullChain(metadata.width, metadata.height);
    if (levels == 0) levels = full;
    if (levels > full) return E_INVALIDARG;

    // Built aside: the caller may hand in the images of mipChain itself.
    ScratchImage chain;
    HRESULT hr = chain.Initialize2D(metadata.format, metadata.width, metadata.height, metadata.arraySize, levels);
    if (FAILED(hr)) return hr;
    for (std::size_t item = 0; item < metadata.arraySize; ++item) {
        // The source array must follow the layout metadata describes. With 2 items of 3 mips the
        // second top level is at index 3, so at least 4 images must be passed.
        std::size_t index = metadata.ComputeIndex(0, item, 0);
        if (index >= nimages) return E_INVALIDARG;
        const Image& top = srcImages[index];
        if (top.pixels == nullptr || top.width != metadata.width || top.height != metadata.height ||
            top.format != metadata.format || top.rowPitch < top.width * 4) {
            return E_INVALIDARG;
        }
        const Image* dst = chain.GetImage(0, item, 0);
        // Copied row by row because the source may have padding; the chain's own pitch is exactly
        // width * 4, so only real pixels move.
        for (std::size_t y = 0; y < top.height; ++y) {
            std::memcpy(dst->pixels + y * dst->rowPitch, top.pixels + y * top.rowPitch, dst->rowPitch);
        }
        // Levels must be built in rising order, as each one is averaged from the one before it.
        for (std::size_t mip = 1; mip < levels; ++mip) {
            Downsample(*chain.GetImage(mip - 1, item, 0), *chain.GetImage(mip, item, 0));
        }
    }
    // This frees the old contents of mipChain, which srcImages and metadata may point into, so
    // neither may be read afterwards. Until this point a failure leaves mipChain as it was.
    mipChain = std::move(chain);
    return S_OK;
}

HRESULT GenerateMipMaps(const Image& baseImage, TEX_FILTER_FLAGS filter, std::size_t levels,
                        ScratchImage& mipChain, bool) {
    // Describes the lone image as one item with one level, so ComputeIndex yields 0 and an array
    // of one image is enough.
    TexMetadata md;
    md.width = baseImage.width;
    md.height = baseImage.height;
    md.depth = 1;
    md.arraySize = 1;
    md.mipLevels = 1;
    md.format = baseImage.format;
    md.dimension = TEX_DIMENSION_TEXTURE2D;
    return GenerateMipMaps(&baseImage, 1, md, filter, levels, mipChain);
}

}  // namespace DirectX
