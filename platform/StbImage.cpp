// stb_image, built here once with only the formats the readers take, every function
// kept static so nothing clashes with the copy in libstb. The wrappers below call the
// per-format loaders directly: stb's own dispatch would let a TGA reader accept a PNG.
#include "platform/StbImage.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_ONLY_TGA
#define STBI_ONLY_HDR
#define STBI_MAX_DIMENSIONS 16384
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

enum class Kind { None, Png, Bmp, Gif, Jpeg, Targa, Radiance };

// stb pads a short file with zeros and calls the picture good. Feeding it through
// callbacks lets us see when it wanted bytes the file does not have.
struct Feed {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
    bool overread = false;
    stbi__context* ctx = nullptr;
};

int FeedRead(void* user, char* dest, int n) {
    auto* f = static_cast<Feed*>(user);
    std::size_t want = n > 0 ? static_cast<std::size_t>(n) : 0;
    std::size_t take = std::min(want, f->size - f->pos);
    // A refill of stb's own buffer reads ahead and may come back short; any other
    // read is a block the decoder needs whole.
    bool readAhead = dest == reinterpret_cast<char*>(f->ctx->buffer_start);
    if (readAhead ? (take == 0 && want > 0) : take < want) f->overread = true;
    if (take > 0) std::memcpy(dest, f->data + f->pos, take);
    f->pos += take;
    return static_cast<int>(take);
}

void FeedSkip(void* user, int n) {
    auto* f = static_cast<Feed*>(user);
    if (n < 0) {
        std::size_t back = static_cast<std::size_t>(-static_cast<long long>(n));
        f->pos = back > f->pos ? 0 : f->pos - back;
        return;
    }
    std::size_t left = f->size - f->pos;
    if (static_cast<std::size_t>(n) > left) {
        f->overread = true;
        f->pos = f->size;
    } else {
        f->pos += static_cast<std::size_t>(n);
    }
}

int FeedEof(void* user) {
    auto* f = static_cast<Feed*>(user);
    return f->pos >= f->size ? 1 : 0;
}

Kind Identify(StbFamily family, const std::uint8_t* data, int len) {
    // A fresh memory context for every test: each looks at the first bytes only.
    auto test = [&](int (*fn)(stbi__context*)) {
        stbi__context s;
        stbi__start_mem(&s, data, len);
        return fn(&s) != 0;
    };
    switch (family) {
    case StbFamily::Wic:
        if (test(stbi__png_test)) return Kind::Png;
        if (test(stbi__bmp_test)) return Kind::Bmp;
        if (test(stbi__gif_test)) return Kind::Gif;
        if (test(stbi__jpeg_test)) return Kind::Jpeg;
        return Kind::None;
    case StbFamily::Targa:
        return test(stbi__tga_test) ? Kind::Targa : Kind::None;
    case StbFamily::Radiance:
        return test(stbi__hdr_test) ? Kind::Radiance : Kind::None;
    }
    return Kind::None;
}

bool Info(Kind kind, const std::uint8_t* data, int len, int& w, int& h) {
    stbi__context s;
    stbi__start_mem(&s, data, len);
    int comp = 0;
    switch (kind) {
    case Kind::Png: return stbi__png_info(&s, &w, &h, &comp) != 0;
    case Kind::Bmp: return stbi__bmp_info(&s, &w, &h, &comp) != 0;
    case Kind::Gif: return stbi__gif_info(&s, &w, &h, &comp) != 0;
    case Kind::Jpeg: return stbi__jpeg_info(&s, &w, &h, &comp) != 0;
    case Kind::Targa: return stbi__tga_info(&s, &w, &h, &comp) != 0;
    case Kind::Radiance: return stbi__hdr_info(&s, &w, &h, &comp) != 0;
    case Kind::None: break;
    }
    return false;
}

// stb 2.27 trusts a JPEG's Huffman table counts: more than 256 codes in one table
// write past its arrays. Every FF C4 in the file is checked as stb would read it
// (a superset of the tables it actually reads), so such a file never reaches it.
bool JpegTablesSane(const std::uint8_t* data, std::size_t size) {
    // Past the end stb reads zeros, and so do we.
    auto at = [&](std::size_t k) -> unsigned { return k < size ? data[k] : 0u; };
    for (std::size_t i = 0; i + 1 < size; ++i) {
        if (data[i] != 0xFF || data[i + 1] != 0xC4) continue;
        long left = static_cast<long>((at(i + 2) << 8) | at(i + 3)) - 2;
        std::size_t p = i + 4;
        while (left > 0) {
            unsigned codes = 0;
            for (std::size_t k = 1; k <= 16; ++k) codes += at(p + k);
            if (codes > 256) return false;
            p += 17 + codes;
            left -= 17 + static_cast<long>(codes);
        }
    }
    return true;
}

// stb grows its compressed-data buffer to a chunk's stated length before reading it,
// so a forged length asks for gigabytes. Every chunk must lie inside the file (the
// last one's checksum, which stb never reads, excepted).
bool PngChunksInside(const std::uint8_t* data, std::size_t size) {
    std::size_t pos = 8;
    while (pos + 8 <= size) {
        const std::size_t length = (static_cast<std::size_t>(data[pos]) << 24) |
                                   (static_cast<std::size_t>(data[pos + 1]) << 16) |
                                   (static_cast<std::size_t>(data[pos + 2]) << 8) | data[pos + 3];
        const bool last = std::memcmp(data + pos + 4, "IEND", 4) == 0;
        if (length > size - pos - 8) return false;
        if (last) return true;
        pos += 12 + length;
    }
    return true;  // a cut-short file: stb finds that out itself
}

// The most texels a file of each kind can describe per byte of it, with room to
// spare: deflate packs about 1032 to 1 and a 1-bit PNG 8 texels a byte; a JPEG block
// needs a bit or two; a TGA or HDR run packet covers at most 128 texels. A header
// that claims more is a broken file, and stb would spend seconds padding it with zeros.
// For a GIF it is the canvas, whatever its frames cover.
std::size_t TexelsPerByte(Kind kind) {
    switch (kind) {
    case Kind::Png: return 8448;
    case Kind::Jpeg: return 1024;
    case Kind::Bmp: return 16;
    case Kind::Targa: return 128;
    case Kind::Radiance: return 64;
    case Kind::Gif: return 4096;  // LZW at its best: a 4095-texel string per 12-bit code
    case Kind::None: break;
    }
    return 0;
}

// stb 2.27's JPEG loader leaves its decoder state uninitialised, so a scan that names
// a Huffman table no DHT segment defined decodes through garbage and reads far outside
// the table. Ours starts from zeros with every table built empty: such a scan finds
// no code and fails.
void* LoadJpeg(stbi__context* s, int* x, int* y, int* comp, int reqComp) {
    auto* j = static_cast<stbi__jpeg*>(stbi__malloc(sizeof(stbi__jpeg)));
    if (j == nullptr) return nullptr;
    std::memset(j, 0, sizeof(stbi__jpeg));
    int none[16] = {};
    for (int i = 0; i < 4; ++i) {
        stbi__build_huffman(&j->huff_dc[i], none);
        stbi__build_huffman(&j->huff_ac[i], none);
        stbi__build_fast_ac(j->fast_ac[i], &j->huff_ac[i]);
    }
    j->s = s;
    stbi__setup_jpeg(j);
    stbi_uc* result = load_jpeg_image(j, x, y, comp, reqComp);
    STBI_FREE(j);
    return result;
}

struct StbFree {
    void operator()(void* p) const { STBI_FREE(p); }
};

// Every frame of a GIF, composed as stb composes them. stb's own multi-frame loop
// points "two frames back" before the start of its buffer, so we keep our own.
bool LoadGifFrames(stbi__context* s, bool allFrames, std::size_t maxBytes, StbPicture& out) {
    stbi__gif g;
    std::memset(&g, 0, sizeof(g));
    std::vector<std::uint8_t> frames;
    int count = 0;
    bool ok = true;
    for (;;) {
        std::uint8_t* twoBack = nullptr;
        std::size_t stride = static_cast<std::size_t>(g.w) * static_cast<std::size_t>(g.h) * 4;
        if (count >= 2) twoBack = frames.data() + (count - 2) * stride;
        int comp = 0;
        stbi_uc* u = stbi__gif_load_next(s, &g, &comp, 4, twoBack);
        if (u == reinterpret_cast<stbi_uc*>(s)) break;  // the trailer
        if (u == nullptr) {
            ok = false;
            break;
        }
        stride = static_cast<std::size_t>(g.w) * static_cast<std::size_t>(g.h) * 4;
        if (stride == 0 || stride * static_cast<std::size_t>(count + 1) > maxBytes) {
            ok = false;
            break;
        }
        frames.insert(frames.end(), u, u + stride);
        ++count;
        if (!allFrames) break;
    }
    STBI_FREE(g.out);
    STBI_FREE(g.history);
    STBI_FREE(g.background);
    if (!ok || count == 0) return false;
    out.rgba.reset(static_cast<std::uint8_t*>(std::malloc(frames.size())));
    if (!out.rgba) return false;
    std::memcpy(out.rgba.get(), frames.data(), frames.size());
    out.size = frames.size();
    out.width = g.w;
    out.height = g.h;
    out.frames = count;
    return true;
}

std::uint8_t ToByte(float v) {
    // Also maps NaN to 0: the comparison fails for it.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

}  // namespace

bool StbDecode(StbFamily family, const std::uint8_t* data, std::size_t size, bool allFrames,
               int maxSide, std::size_t maxBytes, StbPicture& out) {
    if (data == nullptr || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return false;
    int len = static_cast<int>(size);
    Kind kind = Identify(family, data, len);
    if (kind == Kind::None) return false;
    // Before stb reads so much as the header: its header pass builds the tables too.
    if (kind == Kind::Jpeg && !JpegTablesSane(data, size)) return false;
    if (kind == Kind::Png && !PngChunksInside(data, size)) return false;

    // Refuse absurd sizes from the header before stb allocates for them.
    int w = 0;
    int h = 0;
    if (!Info(kind, data, len, w, h)) return false;
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) return false;
    std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (bytes > maxBytes) return false;
    const std::size_t perByte = TexelsPerByte(kind);
    if (perByte != 0 && static_cast<std::size_t>(w) * static_cast<std::size_t>(h) / perByte > size) return false;

    Feed feed;
    feed.data = data;
    feed.size = size;
    stbi__context s;
    feed.ctx = &s;
    stbi_io_callbacks io{FeedRead, FeedSkip, FeedEof};
    stbi__start_callbacks(&s, &io, &feed);

    StbPicture pic;
    if (kind == Kind::Gif) {
        if (!LoadGifFrames(&s, allFrames, maxBytes, pic)) return false;
    } else {
        stbi__result_info ri;
        std::memset(&ri, 0, sizeof(ri));
        ri.bits_per_channel = 8;
        int x = 0;
        int y = 0;
        int comp = 0;
        std::unique_ptr<void, StbFree> result;
        switch (kind) {
        case Kind::Png: result.reset(stbi__png_load(&s, &x, &y, &comp, 4, &ri)); break;
        case Kind::Bmp: result.reset(stbi__bmp_load(&s, &x, &y, &comp, 4, &ri)); break;
        case Kind::Jpeg: result.reset(LoadJpeg(&s, &x, &y, &comp, 4)); break;
        case Kind::Targa: result.reset(stbi__tga_load(&s, &x, &y, &comp, 4, &ri)); break;
        case Kind::Radiance: result.reset(stbi__hdr_load(&s, &x, &y, &comp, 4, &ri)); break;
        default: break;
        }
        if (!result || x != w || y != h) return false;
        std::size_t count = static_cast<std::size_t>(x) * static_cast<std::size_t>(y) * 4;
        pic.width = x;
        pic.height = y;
        pic.frames = 1;
        pic.size = count;
        if (kind == Kind::Radiance || ri.bits_per_channel == 16) {
            pic.rgba.reset(static_cast<std::uint8_t*>(std::malloc(count)));
            if (!pic.rgba) return false;
            std::uint8_t* to = pic.rgba.get();
            if (kind == Kind::Radiance) {
                const float* f = static_cast<const float*>(result.get());
                for (std::size_t i = 0; i < count; ++i) to[i] = ToByte(f[i]);
            } else {
                const auto* v = static_cast<const stbi__uint16*>(result.get());
                for (std::size_t i = 0; i < count; ++i) to[i] = static_cast<std::uint8_t>(v[i] >> 8);
            }
        } else {
            // stb allocates with malloc (STBI_MALLOC is left as it is).
            pic.rgba.reset(static_cast<std::uint8_t*>(result.release()));
        }
    }
    if (feed.overread) return false;
    out = std::move(pic);
    return true;
}
