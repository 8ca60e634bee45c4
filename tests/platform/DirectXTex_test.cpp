/*
 * Checks the texture readers, mip generator, image container and D3D11 texture creation by
 * comparing pixels, sizes and result codes with known values. Input comes from fixture pictures or
 * from byte buffers built here; damaged copies go through a scratch folder, since the four file
 * readers take a path. Those readers share one signature and sit in a table, so a file can be
 * offered to the right reader and to the others too. The creation tests add a device fixture that
 * compares the count of live graphics objects before and after. A refused read or generation is
 * expected to leave its output image empty.
 */
#include "platform/DirectXTex.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/TestSeam.h"

using namespace DirectX;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Rgba = std::array<int, 4>;

const fs::path kImages = fs::path(ZQ_FIXTURES) / "images";

// A file that cannot be opened gives an empty vector, not an error. Callers that patch fixed
// offsets or drop the last byte therefore depend on the fixture being present.
Bytes ReadAll(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// The readers take 16-bit characters, so paths are converted to UTF-16. Writing Wide(p).c_str()
// inside a call is fine because the temporary string lives until the full expression ends; keeping
// that pointer for a later statement would leave it dangling.
std::u16string Wide(const fs::path& path) { return path.u16string(); }

// Each test process writes its files into one folder of its own, gone at exit.
struct ScratchFolder {
    fs::path path;
    // The process id in the name keeps test processes that run side by side from deleting each
    // other's files.
    ScratchFolder() : path(fs::temp_directory_path() / ("zq_texkit_" + std::to_string(::getpid()))) {
        // Process ids get reused, so a folder left by an earlier run that crashed may still be
        // here and is emptied first.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchFolder() {
        // The error_code overload reports failure through its argument, so a file that cannot be
        // deleted does not throw out of a destructor at exit.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// The folder is a function-local static: it is made on the first call and removed at normal
// process exit, so tests that never write a file do not create it.
fs::path TempDir() {
    static const ScratchFolder folder;
    return folder.path;
}

// Writing the same name twice replaces the earlier file. The stream is closed when the function
// returns, so the bytes are flushed before the caller opens the path.
fs::path WriteTemp(const std::string& name, const Bytes& bytes) {
    // Going through u8string makes the path treat the name as UTF-8, whatever the native narrow
    // encoding is.
    fs::path p = TempDir() / fs::path(std::u8string(name.begin(), name.end()));
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p;
}

using Reader = HRESULT (*)(const WCHAR*, TexMetadata*, ScratchImage&);

// These four wrappers hide the differing flag parameters so that one function pointer type fits
// them all. Asking for all frames here means an animated file yields one array item per frame when
// read through the table.
HRESULT ReadWic(const WCHAR* f, TexMetadata* m, ScratchImage& s) {
    return LoadFromWICFile(f, WIC_FLAGS_ALL_FRAMES, m, s);
}
HRESULT ReadDds(const WCHAR* f, TexMetadata* m, ScratchImage& s) { return LoadFromDDSFile(f, DDS_FLAGS_NONE, m, s); }
HRESULT ReadTga(const WCHAR* f, TexMetadata* m, ScratchImage& s) { return LoadFromTGAFile(f, m, s); }
HRESULT ReadHdr(const WCHAR* f, TexMetadata* m, ScratchImage& s) { return LoadFromHDRFile(f, m, s); }

struct NamedReader {
    const char* name;
    Reader read;
};
// The order is fixed: test cases refer to readers by index, and the cross-check loop counts to 4.
// A new entry belongs at the end, with that loop bound raised.
const NamedReader kReaders[] = {{"WIC", ReadWic}, {"DDS", ReadDds}, {"TGA", ReadTga}, {"HDR", ReadHdr}};

// Valid only for formats of four bytes a texel, and x and y are not range checked. With a rowPitch
// of 12, texel (1, 1) starts at byte 1 * 12 + 1 * 4 = 16.
Rgba PixelAt(const Image& im, std::size_t x, std::size_t y) {
    const std::uint8_t* p = im.pixels + y * im.rowPitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::string Show(const Rgba& c) {
    return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ", " +
           std::to_string(c[3]) + ")";
}

// The limit is inclusive and applies to each channel alone: with a tolerance of 4, an expected 200
// accepts 196 to 204.
bool Near(const Rgba& a, const Rgba& b, int tolerance) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    }
    return true;
}

// Stores the low byte first and overwrites in place, so b must already reach at + 4. For example
// 30000, which is 0x7530, becomes the bytes 30 75 00 00 in hex.
void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A DDS header (magic included) with a legacy pixel format.
Bytes DdsHeader(std::uint32_t width, std::uint32_t height, std::uint32_t mips, std::uint32_t pfFlags,
                std::uint32_t bits, std::array<std::uint32_t, 4> masks, std::uint32_t fourCC = 0) {
    // The buffer starts zeroed, so header fields not written below read as 0. Pixel data is not
    // part of it; callers append that with Concat.
    Bytes b(128, 0);
    PutU32(b, 0, 0x20534444);
    PutU32(b, 4, 124);
    PutU32(b, 8, 0x1 | 0x2 | 0x4 | 0x1000 | 0x20000);
    PutU32(b, 12, height);
    PutU32(b, 16, width);
    // The count is written as given, without a check against the size, which lets a test claim 40
    // levels for a 4 x 4 picture.
    PutU32(b, 28, mips);
    PutU32(b, 76, 32);
    PutU32(b, 80, pfFlags);
    PutU32(b, 84, fourCC);
    PutU32(b, 88, bits);
    // The four masks land at offsets 92, 96, 100 and 104, in the order red, green, blue, alpha.
    for (int i = 0; i < 4; ++i) PutU32(b, 92 + 4 * i, masks[i]);
    PutU32(b, 108, 0x1000);
    return b;
}

Bytes Dx10Header(std::uint32_t width, std::uint32_t height, std::uint32_t format, std::uint32_t dimension,
                 std::uint32_t misc, std::uint32_t arraySize) {
    // The extension follows a legacy header that has no masks, giving 128 + 20 = 148 bytes before
    // the pixels. The mip count is fixed at 1 here; a test that needs more patches offset 28
    // afterwards.
    Bytes b = DdsHeader(width, height, 1, 0x4, 0, {0, 0, 0, 0}, 0x30315844);
    Bytes x(20, 0);
    PutU32(x, 0, format);
    PutU32(x, 4, dimension);
    PutU32(x, 8, misc);
    PutU32(x, 12, arraySize);
    b.insert(b.end(), x.begin(), x.end());
    return b;
}

// The first buffer is taken by value, so a freshly built header is extended without touching any
// buffer the caller still holds.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(TextureReaders, EachDecodesItsOwnFormatToRgbaTopRowFirst) {
    struct Probe {
        std::size_t x, y;
        Rgba rgba;
    };
    struct Case {
        const char* file;
        int reader;  // index into kReaders
        std::size_t width, height, arraySize, mipLevels;
        std::vector<Probe> probes;
        // Zero demands exact bytes. Only the JPEG case allows a difference, because its
        // compression is lossy.
        int tolerance;
    };
    const Case cases[] = {
        {"tiny.png", 0, 4, 4, 1, 1, {{0, 0, {0, 0, 255, 255}}, {3, 0, {180, 0, 75, 255}}, {1, 3, {60, 180, 195, 135}}}, 0},
        {"deep.png", 0, 2, 1, 1, 1, {{0, 0, {0x12, 0xFF, 0x00, 0xFF}}, {1, 0, {0xAB, 0x00, 0x7F, 0x80}}}, 0},
        {"tiny.bmp", 0, 3, 2, 1, 1, {{0, 0, {255, 0, 0, 255}}, {2, 0, {0, 0, 255, 255}}, {2, 1, {128, 128, 128, 255}}}, 0},
        {"tiny.gif", 0, 2, 2, 2, 1, {{0, 0, {255, 0, 0, 255}}, {1, 1, {255, 255, 255, 255}}}, 0},
        {"tiny.jpg", 0, 8, 8, 1, 1, {{0, 0, {200, 40, 90, 255}}, {7, 7, {200, 40, 90, 255}}}, 4},
        {"mips.dds", 1, 4, 4, 1, 3, {{0, 0, {0, 10, 200, 255}}, {3, 3, {0, 10, 200, 255}}}, 0},
        {"dx10.dds", 1, 2, 1, 1, 1, {{0, 0, {10, 20, 30, 40}}, {1, 0, {50, 60, 70, 80}}}, 0},
        {"tiny.tga", 2, 3, 2, 1, 1, {{0, 0, {255, 0, 0, 128}}, {1, 1, {0, 0, 0, 255}}, {2, 1, {128, 128, 128, 255}}}, 0},
        {"tiny_rle.tga", 2, 3, 2, 1, 1, {{0, 0, {255, 0, 0, 128}}, {2, 1, {128, 128, 128, 255}}}, 0},
        // Radiance is linear light clamped to 0..1: 4.0 comes out white.
        {"tiny.hdr", 3, 2, 2, 1, 1, {{0, 0, {255, 128, 64, 255}}, {1, 0, {0, 0, 0, 255}}, {0, 1, {255, 255, 255, 255}}, {1, 1, {128, 128, 128, 255}}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::u16string path = Wide(kImages / c.file);
        TexMetadata md;
        ScratchImage image;
        // This has to be fatal: the metadata and images below mean nothing after a failed read.
        // The trace set above adds the file name to the failure message.
        ASSERT_EQ(kReaders[c.reader].read(path.c_str(), &md, image), S_OK);
        EXPECT_EQ(md.width, c.width);
        EXPECT_EQ(md.height, c.height);
        EXPECT_EQ(md.depth, 1u);
        EXPECT_EQ(md.arraySize, c.arraySize);
        EXPECT_EQ(md.mipLevels, c.mipLevels);
        EXPECT_EQ(md.format, DXGI_FORMAT_R8G8B8A8_UNORM);
        EXPECT_EQ(md.dimension, TEX_DIMENSION_TEXTURE2D);
        // Each array item holds its own mip chain, so the image count is the product: 2 * 1 for
        // the GIF, 1 * 3 for mips.dds. A fatal check here guards the GetImage dereference that
        // follows.
        ASSERT_EQ(image.GetImageCount(), c.arraySize * c.mipLevels);
        const Image& top = *image.GetImage(0, 0, 0);
        // Rows are expected to be packed without padding, so a picture 3 texels wide has a pitch
        // of 12 bytes.
        EXPECT_EQ(top.rowPitch, c.width * 4);
        for (const Probe& p : c.probes) {
            const Rgba got = PixelAt(top, p.x, p.y);
            EXPECT_TRUE(Near(got, p.rgba, c.tolerance))
                << "pixel (" << p.x << ", " << p.y << ") is " << Show(got) << ", expected " << Show(p.rgba);
        }
        // Every other reader turns the file down.
        for (int r = 0; r < 4; ++r) {
            if (r == c.reader) continue;
            // The other readers get a fresh image each and a null metadata pointer, so the output
            // stays optional and a refusal has to leave the image empty.
            ScratchImage other;
            EXPECT_TRUE(FAILED(kReaders[r].read(path.c_str(), nullptr, other))) << kReaders[r].name;
            EXPECT_EQ(other.GetImageCount(), 0u) << kReaders[r].name;
        }
    }
}

TEST(TextureReaders, TakeEveryGifFrameOnlyWhenAskedTo) {
    const std::u16string path = Wide(kImages / "tiny.gif");
    ScratchImage all;
    ASSERT_EQ(LoadFromWICFile(path.c_str(), WIC_FLAGS_ALL_FRAMES, nullptr, all), S_OK);
    // Fatal because the checks below dereference item 1, which exists only if both frames were
    // read.
    ASSERT_EQ(all.GetMetadata().arraySize, 2u);
    // The second frame is the first one reversed.
    EXPECT_EQ(PixelAt(*all.GetImage(0, 1, 0), 0, 0), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(PixelAt(*all.GetImage(0, 1, 0), 1, 1), (Rgba{255, 0, 0, 255}));

    ScratchImage first;
    // Without the all-frames flag only one item may come back, and its red corner shows that it is
    // the first frame, since the second has white there.
    ASSERT_EQ(LoadFromWICFile(path.c_str(), WIC_FLAGS_NONE, nullptr, first), S_OK);
    EXPECT_EQ(first.GetMetadata().arraySize, 1u);
    EXPECT_EQ(PixelAt(*first.GetImage(0, 0, 0), 0, 0), (Rgba{255, 0, 0, 255}));
}

TEST(TextureReaders, UndoAGifFrameThatAsksToRestoreThePreviousOne) {
    ScratchImage image;
    ASSERT_EQ(LoadFromWICFile(Wide(kImages / "restore.gif").c_str(), WIC_FLAGS_ALL_FRAMES, nullptr, image), S_OK);
    ASSERT_EQ(image.GetMetadata().arraySize, 3u);
    const Image& second = *image.GetImage(0, 1, 0);
    EXPECT_EQ(PixelAt(second, 1, 0), (Rgba{255, 255, 255, 255}));
    // The white frame is undone back to the first frame; then the blue corner goes on.
    const Image& third = *image.GetImage(0, 2, 0);
    EXPECT_EQ(PixelAt(third, 0, 0), (Rgba{0, 0, 255, 255}));
    // Texel (1, 0) tells the two outcomes apart: it is white in the second frame and green in the
    // third. Had the third been drawn over the second, the white would still be there.
    EXPECT_EQ(PixelAt(third, 1, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(third, 0, 1), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(third, 1, 1), (Rgba{255, 255, 255, 255}));
}

TEST(TextureReaders, OpenAFileUnderItsUnicodeName) {
    // The sequence just before the extension takes four UTF-8 bytes, so it becomes a surrogate
    // pair in the UTF-16 path. That covers names which cannot be converted one 16-bit unit at a
    // time.
    const fs::path p = WriteTemp("\xE3\x81\x82\xE7\xB5\xB5 \xF0\x9F\x8C\x9F.png", ReadAll(kImages / "tiny.png"));
    ScratchImage image;
    EXPECT_EQ(LoadFromWICFile(Wide(p).c_str(), WIC_FLAGS_ALL_FRAMES, nullptr, image), S_OK);
    EXPECT_EQ(image.GetMetadata().width, 4u);
}

TEST(TextureReaders, FailCleanlyOnMissingEmptyAndUnreadablePaths) {
    const fs::path empty = WriteTemp("empty.png", {});
    // The last path is the scratch folder itself. On Linux a directory can be opened for reading
    // and only the read fails, so it reaches a later failure point than a missing file does.
    const std::u16string paths[] = {u"", Wide(TempDir() / "no_such_file.png"), Wide(empty), Wide(TempDir())};
    for (const std::u16string& path : paths) {
        for (const NamedReader& r : kReaders) {
            ScratchImage image;
            EXPECT_TRUE(FAILED(r.read(path.c_str(), nullptr, image))) << r.name << " on \"" << fs::path(path) << "\"";
            EXPECT_EQ(image.GetImageCount(), 0u);
        }
    }
    ScratchImage image;
    EXPECT_TRUE(FAILED(LoadFromWICFile(nullptr, WIC_FLAGS_NONE, nullptr, image)));
}

TEST(TextureReaders, FailCleanlyOnCutShortGarbageAndHugeFiles) {
    struct Case {
        std::string name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    for (const char* file : {"tiny.png", "tiny.bmp", "tiny.gif", "tiny.jpg", "mips.dds", "dx10.dds", "tiny.tga",
                             "tiny_rle.tga", "tiny.hdr"}) {
        Bytes all = ReadAll(kImages / file);
        // Half of the file usually keeps the header intact, so the reader gets past recognition
        // and has to notice the missing data.
        cases.push_back({std::string(file) + " cut in half", Bytes(all.begin(), all.begin() + all.size() / 2)});
    }
    // One byte short: the last pixel, the GIF trailer, the JPEG end marker.
    for (const char* file : {"tiny.bmp", "tiny.gif", "tiny.jpg", "mips.dds", "tiny.tga", "tiny_rle.tga", "tiny.hdr"}) {
        Bytes all = ReadAll(kImages / file);
        all.pop_back();
        cases.push_back({std::string(file) + " one byte short", all});
    }
    const std::string text = "this is not a picture, only some words in a file";
    cases.push_back({"garbage text", Bytes(text.begin(), text.end())});
    Bytes noise(300);
    // A formula in place of a random generator gives the same bytes on each run: noise[0] is 13 >>
    // 3 = 1, and noise[2] is 15851 >> 3 = 1981, kept as 189.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>((i * 7919 + 13) >> 3);
    // TGA files have no signature at the start, so arbitrary bytes could pass for a header. The
    // standard's colour-map type is 0 or 1, which this value rules out.
    noise[1] = 0x77;  // not a TGA colour-map type either
    cases.push_back({"noise", noise});

    // Headers that claim more than any texture may hold.
    {
        Bytes png = ReadAll(kImages / "tiny.png");  // IHDR width at 16, height at 20, big-endian
        // PNG stores numbers high byte first, the reverse of PutU32: 100000 becomes 00 01 86 A0 in
        // hex. The lambda edits the shared buffer, and push_back copies it, so the first case
        // keeps its size when the second is set.
        auto setBE = [&](std::size_t at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i) png[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
        };
        setBE(16, 100000);
        setBE(20, 100000);
        cases.push_back({"PNG of 100000 x 100000", png});
        // Neither side exceeds 16384, but 16384 * 16384 * 4 is 1,073,741,824 bytes, so here the
        // product is too large and not a single side.
        setBE(16, 16384);
        setBE(20, 16384);
        cases.push_back({"PNG of 16384 x 16384 (1 GiB)", png});
    }
    cases.push_back({"DDS of 20000 x 20000", Concat(DdsHeader(20000, 20000, 1, 0x41, 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}), Bytes(64))});
    cases.push_back({"DDS of 16384 x 16384", Concat(DdsHeader(16384, 16384, 1, 0x41, 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}), Bytes(64))});
    // A 4 x 4 picture has three levels: 4, 2 and 1. Even with the extra levels held at one texel,
    // 40 levels would need 64 + 16 + 38 * 4 = 232 bytes, so the 4096 supplied mean the refusal
    // cannot be put down to missing data.
    cases.push_back({"DDS of 4 x 4 with 40 mips", Concat(DdsHeader(4, 4, 40, 0x41, 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}), Bytes(4096))});
    cases.push_back({"DDS of 0 x 4", Concat(DdsHeader(0, 4, 1, 0x41, 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}), Bytes(64))});
    // One slice is 2 * 2 * 4 = 16 bytes, so the header claims 1,048,560 bytes of pixels while only
    // 64 follow.
    cases.push_back({"DX10 DDS of 2 x 2 x 65535 slices", Concat(Dx10Header(2, 2, 28, 3, 0, 65535), Bytes(64))});
    {
        Bytes tga = ReadAll(kImages / "tiny.tga");
        tga[12] = tga[13] = tga[14] = tga[15] = 0xFF;  // 65535 x 65535
        cases.push_back({"TGA of 65535 x 65535", tga});
        Bytes bmp = ReadAll(kImages / "tiny.bmp");
        // BMP keeps its width at offset 18 and its height at 22 as little-endian 32-bit values, so
        // PutU32 fits here.
        PutU32(bmp, 18, 30000);
        PutU32(bmp, 22, 30000);
        cases.push_back({"BMP of 30000 x 30000", bmp});
        Bytes gif = ReadAll(kImages / "tiny.gif");
        // Bytes 6 to 9 hold the canvas width and height, 16 bits each; the size of the frame
        // inside the file is left alone.
        gif[6] = gif[7] = gif[8] = gif[9] = 0xFF;
        cases.push_back({"GIF of 65535 x 65535", gif});
    }
    // stb would write past its tables here; the reader must turn it away first.
    cases.push_back({"JPEG with a 510-code Huffman table", ReadAll(kImages / "bad_huffman.jpg")});
    cases.push_back({"JPEG with an overfull table before its frame header (fuzzer)",
                     ReadAll(kImages / "bad_huffman_header.jpg")});
    cases.push_back({"JPEG whose last table runs past the end of the file (fuzzer)",
                     ReadAll(kImages / "bad_huffman_cut.jpg")});
    cases.push_back({"JPEG scan naming a table nothing defined (fuzzer)", ReadAll(kImages / "undefined_table.jpg")});
    // Found by the fuzzer: stb spent seconds padding 17 million texels with zeros.
    cases.push_back({"TGA claiming 4112 x 4112 in 215 bytes", ReadAll(kImages / "slow_rle.tga")});
    cases.push_back({"PNG data chunk claiming more than the file (fuzzer)", ReadAll(kImages / "huge_chunk.png")});
    cases.push_back({"GIF canvas of 46 million texels in 50 bytes (fuzzer)", ReadAll(kImages / "big_canvas.gif")});
    // The text stops after the resolution line, so the file claims a huge picture and has no pixel
    // bytes at all.
    const std::string hdr = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 100000 +X 100000\n";
    cases.push_back({"HDR of 100000 x 100000", Bytes(hdr.begin(), hdr.end())});

    int n = 0;
    for (const Case& c : cases) {
        // Files get numbered names without an extension, so a reader can go only by content. The
        // descriptive case name is kept for the failure message.
        const fs::path p = WriteTemp("broken" + std::to_string(n++), c.bytes);
        for (const NamedReader& r : kReaders) {
            ScratchImage image;
            // Each damaged file is offered to all four readers, because a file broken for its own
            // format must not be taken for another one.
            EXPECT_TRUE(FAILED(r.read(Wide(p).c_str(), nullptr, image))) << r.name << " accepted " << c.name;
            EXPECT_EQ(image.GetImageCount(), 0u) << r.name << " on " << c.name;
        }
    }
}

TEST(TextureReaders, ReleaseWhatTheImageHeldEvenWhenTheyFail) {
    ScratchImage image;
    ASSERT_EQ(LoadFromWICFile(Wide(kImages / "tiny.png").c_str(), WIC_FLAGS_NONE, nullptr, image), S_OK);
    // The same image object is passed again while it still holds the PNG. A caller that ignores
    // the error must not find the old picture in it.
    EXPECT_TRUE(FAILED(LoadFromDDSFile(Wide(kImages / "tiny.png").c_str(), DDS_FLAGS_NONE, nullptr, image)));
    EXPECT_EQ(image.GetImageCount(), 0u);
    EXPECT_EQ(image.GetPixels(), nullptr);
}

TEST(DdsReader, KeepsEveryMipLevelOfTheFile) {
    ScratchImage image;
    TexMetadata md;
    ASSERT_EQ(LoadFromDDSFile(Wide(kImages / "mips.dds").c_str(), DDS_FLAGS_NONE, &md, image), S_OK);
    ASSERT_EQ(md.mipLevels, 3u);
    ASSERT_EQ(image.GetImageCount(), 3u);
    for (std::size_t level = 0; level < 3; ++level) {
        const Image& im = *image.GetImage(level, 0, 0);
        EXPECT_EQ(im.width, 4u >> level);
        EXPECT_EQ(im.height, 4u >> level);
        const int n = static_cast<int>(level);
        // Each level has its own colour, so a level read from the wrong offset shows up: level 0
        // is (0, 10, 200, 255), level 1 (100, 10, 150, 254) and level 2 (200, 10, 100, 253).
        const Rgba expected{n * 100, 10, 200 - n * 50, 255 - n};
        // The last texel is probed because a wrong row pitch moves it, while the first texel would
        // still look right.
        EXPECT_EQ(PixelAt(im, im.width - 1, im.height - 1), expected) << "level " << level;
    }
}

TEST(DdsReader, UnpacksThePackedFormatsToRgba) {
    struct Case {
        const char* name;
        std::uint32_t pfFlags, bits;
        std::array<std::uint32_t, 4> masks;  // r, g, b, a
        Bytes pixel;
        Rgba rgba;
    };
    // Pixel bytes are little-endian, so 21 43 in hex is 0x4321: alpha 4, red 3, green 2, blue 1,
    // each times 17, giving (51, 34, 17, 68). Narrow channels stretch to the full 0 to 255 range:
    // mid green is 32 of 63, or 129.5, expected as 130. A missing alpha mask means opaque, and
    // luminance is copied to the three colours.
    const Case cases[] = {
        {"A8R8G8B8", 0x41, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {30, 20, 10, 40}, {10, 20, 30, 40}},
        {"X8R8G8B8 ignores the pad byte", 0x40, 32, {0xFF0000, 0xFF00, 0xFF, 0}, {30, 20, 10, 40}, {10, 20, 30, 255}},
        {"A8B8G8R8", 0x41, 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {"R8G8B8", 0x40, 24, {0xFF0000, 0xFF00, 0xFF, 0}, {30, 20, 10}, {10, 20, 30, 255}},
        {"R5G6B5 full red", 0x40, 16, {0xF800, 0x7E0, 0x1F, 0}, {0x00, 0xF8}, {255, 0, 0, 255}},
        {"R5G6B5 mid green", 0x40, 16, {0xF800, 0x7E0, 0x1F, 0}, {0x00, 0x04}, {0, 130, 0, 255}},
        {"A1R5G5B5", 0x41, 16, {0x7C00, 0x3E0, 0x1F, 0x8000}, {0x1F, 0x80}, {0, 0, 255, 255}},
        {"A4R4G4B4", 0x41, 16, {0xF00, 0xF0, 0xF, 0xF000}, {0x21, 0x43}, {51, 34, 17, 68}},
        {"L8", 0x20000, 8, {0xFF, 0, 0, 0}, {77}, {77, 77, 77, 255}},
        {"A8L8", 0x20001, 16, {0xFF, 0, 0, 0xFF00}, {77, 9}, {77, 77, 77, 9}},
        {"A8", 0x2, 8, {0, 0, 0, 0xFF}, {99}, {0, 0, 0, 99}},
    };
    for (const Case& c : cases) {
        Bytes file = Concat(DdsHeader(1, 1, 1, c.pfFlags, c.bits, c.masks), c.pixel);
        ScratchImage image;
        ASSERT_EQ(LoadFromDDSMemory(file.data(), file.size(), DDS_FLAGS_NONE, nullptr, image), S_OK) << c.name;
        const Rgba got = PixelAt(*image.GetImage(0, 0, 0), 0, 0);
        EXPECT_EQ(got, c.rgba) << c.name << " gave " << Show(got);
    }
}

TEST(DdsReader, RefusesWhatItDoesNotRead) {
    const std::array<std::uint32_t, 4> rgba{0xFF, 0xFF00, 0xFF0000, 0xFF000000};
    struct Case {
        const char* name;
        Bytes file;
    };
    // Each entry carries enough pixel bytes for its size, so the refusal has to come from the
    // format and not from a short file. The split mask 0xF0F0 has a gap between its bits, and in
    // the 16-bit case the red mask lies above bit 15.
    std::vector<Case> cases = {
        {"DXT1 blocks", Concat(DdsHeader(4, 4, 1, 0x4, 0, {0, 0, 0, 0}, 0x31545844), Bytes(64))},
        {"DX10 BC1 blocks", Concat(Dx10Header(4, 4, 71, 3, 0, 1), Bytes(64))},
        {"DX10 volume", Concat(Dx10Header(4, 4, 28, 4, 0, 1), Bytes(64))},
        {"DX10 cube", Concat(Dx10Header(4, 4, 28, 3, 0x4, 1), Bytes(6 * 64))},
        {"DX10 float RGBA", Concat(Dx10Header(1, 1, 2, 3, 0, 1), Bytes(16))},
        {"bump map", Concat(DdsHeader(1, 1, 1, 0x80000, 16, {0xFF, 0xFF00, 0, 0}), Bytes(2))},
        {"mask across the pixel", Concat(DdsHeader(1, 1, 1, 0x40, 16, {0xFF0000, 0xFF00, 0xFF, 0}), Bytes(2))},
        {"split mask", Concat(DdsHeader(1, 1, 1, 0x40, 32, {0xF0F0, 0, 0, 0}), Bytes(4))},
        {"no masks at all", Concat(DdsHeader(1, 1, 1, 0x40, 32, {0, 0, 0, 0}), Bytes(4))},
        {"12 bits a pixel", Concat(DdsHeader(1, 1, 1, 0x40, 12, {0xF00, 0xF0, 0xF, 0}), Bytes(4))},
    };
    // Size, flags and masks follow the A8B8G8R8 layout that the reader accepts, with data for six
    // faces. Only the patched field at offset 112 sets this file apart.
    Bytes cube = Concat(DdsHeader(4, 4, 1, 0x41, 32, rgba), Bytes(6 * 64));
    PutU32(cube, 112, 0xFE00);
    cases.push_back({"legacy cube map", cube});
    Bytes badSize = Concat(DdsHeader(1, 1, 1, 0x41, 32, rgba), Bytes(4));
    PutU32(badSize, 4, 100);
    cases.push_back({"header size 100", badSize});
    for (const Case& c : cases) {
        ScratchImage image;
        EXPECT_TRUE(FAILED(LoadFromDDSMemory(c.file.data(), c.file.size(), DDS_FLAGS_NONE, nullptr, image)))
            << c.name;
        EXPECT_EQ(image.GetImageCount(), 0u) << c.name;
    }
}

TEST(DdsReader, ReadsArraySlicesWithTheirMips) {
    Bytes file = Dx10Header(2, 2, 28, 3, 0, 2);
    PutU32(file, 28, 2);  // two levels a slice
    for (std::uint8_t slice = 0; slice < 2; ++slice) {
        // The file stores a slice's whole chain before the next slice: four texels, then one. That
        // makes 20 bytes a slice and 40 in total. Dividing the count by 4 works because both sides
        // halve from 2 to 1.
        for (int level = 0, count = 4; level < 2; ++level, count /= 4) {
            // Each texel records its own slice and level in red and green, so swapping the two
            // orders while reading gives a wrong colour, not a plausible one.
            for (int i = 0; i < count; ++i) file.insert(file.end(), {slice, static_cast<std::uint8_t>(level), 0, 255});
        }
    }
    ScratchImage image;
    ASSERT_EQ(LoadFromDDSMemory(file.data(), file.size(), DDS_FLAGS_NONE, nullptr, image), S_OK);
    ASSERT_EQ(image.GetImageCount(), 4u);
    EXPECT_EQ(PixelAt(*image.GetImage(1, 0, 0), 0, 0), (Rgba{0, 1, 0, 255}));
    EXPECT_EQ(PixelAt(*image.GetImage(0, 1, 0), 1, 1), (Rgba{1, 0, 0, 255}));
    EXPECT_EQ(PixelAt(*image.GetImage(1, 1, 0), 0, 0), (Rgba{1, 1, 0, 255}));
}

TEST(MipGeneration, BuildsTheFullChainWithABoxFilter) {
    ScratchImage base;
    ASSERT_EQ(base.Initialize2D(DXGI_FORMAT_R8G8B8A8_UNORM, 256, 256, 1, 1), S_OK);
    const Image& top = *base.GetImage(0, 0, 0);
    for (std::size_t y = 0; y < 256; ++y) {
        for (std::size_t x = 0; x < 256; ++x) {
            std::uint8_t v = ((x + y) % 2) ? 255 : 0;  // a checkerboard averages to 128
            std::uint8_t* p = top.pixels + y * top.rowPitch + x * 4;
            p[0] = v;
            // Green is the inverse of red, so the channels differ in level 0 but must meet at the
            // same average. Any 2 x 2 block holds two 0s and two 255s, a mean of 127.5 that rounds
            // up to 128.
            p[1] = static_cast<std::uint8_t>(255 - v);
            p[2] = 40;
            p[3] = 255;
        }
    }
    ScratchImage chain;
    // A level count of 0 asks for the full chain. From 256 down to 1 that is nine levels.
    ASSERT_EQ(GenerateMipMaps(base.GetImages(), base.GetImageCount(), base.GetMetadata(), TEX_FILTER_DEFAULT, 0, chain),
              S_OK);
    ASSERT_EQ(chain.GetMetadata().mipLevels, 9u);
    ASSERT_EQ(chain.GetImageCount(), 9u);
    // Level 0 must be the unfiltered source: at (1, 0) the sum of the coordinates is odd, so red
    // is 255 and green 0.
    EXPECT_EQ(PixelAt(*chain.GetImage(0, 0, 0), 1, 0), (Rgba{255, 0, 40, 255}));
    for (std::size_t level = 1; level < 9; ++level) {
        const Image& im = *chain.GetImage(level, 0, 0);
        EXPECT_EQ(im.width, 256u >> level);
        EXPECT_EQ(im.height, 256u >> level);
        EXPECT_EQ(PixelAt(im, 0, 0), (Rgba{128, 128, 40, 255})) << "level " << level;
    }
}

TEST(MipGeneration, HalvesOddSizesDownToOneTexel) {
    struct Case {
        std::size_t width, height, levels;
    };
    // Each side halves rounding down and stops at 1. So 5 x 3 goes to 2 x 1 and then 1 x 1, three
    // levels, while 300 x 7 needs nine because its longer side runs 300, 150, 75, 37, 18, 9, 4, 2,
    // 1.
    const Case cases[] = {{5, 3, 3}, {1, 1, 1}, {1, 8, 4}, {300, 7, 9}};
    for (const Case& c : cases) {
        ScratchImage base;
        ASSERT_EQ(base.Initialize2D(DXGI_FORMAT_R8G8B8A8_UNORM, c.width, c.height, 1, 1), S_OK);
        // With the same value in each byte, any average is 77 again. A different result means the
        // filter took in something from outside the picture or its weights do not add up to one.
        std::memset(base.GetPixels(), 77, base.GetPixelsSize());
        ScratchImage chain;
        ASSERT_EQ(GenerateMipMaps(*base.GetImage(0, 0, 0), TEX_FILTER_DEFAULT, 0, chain), S_OK);
        const std::string name = std::to_string(c.width) + " x " + std::to_string(c.height);
        ASSERT_EQ(chain.GetMetadata().mipLevels, c.levels) << name;
        const Image& last = *chain.GetImage(c.levels - 1, 0, 0);
        EXPECT_EQ(last.width, 1u) << name;
        EXPECT_EQ(last.height, 1u) << name;
        EXPECT_EQ(PixelAt(last, 0, 0), (Rgba{77, 77, 77, 77})) << name;
    }
}

TEST(MipGeneration, CanReplaceTheImageItReadsFrom) {
    ScratchImage image;
    ASSERT_EQ(LoadFromWICFile(Wide(kImages / "tiny.gif").c_str(), WIC_FLAGS_ALL_FRAMES, nullptr, image), S_OK);
    // Source and destination are the same object, so the generator has to finish reading the old
    // pixels before it replaces them.
    ASSERT_EQ(GenerateMipMaps(image.GetImages(), image.GetImageCount(), image.GetMetadata(), TEX_FILTER_DEFAULT, 0,
                              image),
              S_OK);
    ASSERT_EQ(image.GetMetadata().mipLevels, 2u);
    ASSERT_EQ(image.GetImageCount(), 4u);
    // Both frames hold red, green, blue and white: the same average.
    for (std::size_t item = 0; item < 2; ++item) {
        EXPECT_EQ(PixelAt(*image.GetImage(1, item, 0), 0, 0), (Rgba{128, 128, 128, 255})) << "frame " << item;
    }
    // The second frame still has its white corner at level 0, so the source pixels survived the
    // replacement.
    EXPECT_EQ(PixelAt(*image.GetImage(0, 1, 0), 0, 0), (Rgba{255, 255, 255, 255}));
}

TEST(MipGeneration, RefusesMoreLevelsThanTheChainHasOrFormatsItCannotFilter) {
    ScratchImage base;
    ASSERT_EQ(base.Initialize2D(DXGI_FORMAT_R8G8B8A8_UNORM, 256, 256, 1, 1), S_OK);
    ScratchImage chain;
    // A 256 x 256 picture has nine levels, so ten is one too many. The same output object is then
    // used for a valid request, which shows that a refusal does not spoil it.
    EXPECT_TRUE(FAILED(GenerateMipMaps(*base.GetImage(0, 0, 0), TEX_FILTER_DEFAULT, 10, chain)));
    EXPECT_EQ(chain.GetImageCount(), 0u);
    EXPECT_EQ(GenerateMipMaps(*base.GetImage(0, 0, 0), TEX_FILTER_DEFAULT, 3, chain), S_OK);
    EXPECT_EQ(chain.GetMetadata().mipLevels, 3u);

    // This copies only the description; its pixel pointer still leads into base, which must stay
    // alive. Changing the format here leaves base itself unchanged.
    Image floats = *base.GetImage(0, 0, 0);
    floats.format = DXGI_FORMAT_R32G32B32A32_FLOAT;
    ScratchImage none;
    EXPECT_TRUE(FAILED(GenerateMipMaps(floats, TEX_FILTER_DEFAULT, 0, none)));
    EXPECT_TRUE(FAILED(GenerateMipMaps(nullptr, 0, base.GetMetadata(), TEX_FILTER_DEFAULT, 0, none)));
}

TEST(ScratchImageLayout, RefusesSizesNoTextureCanHave) {
    struct Case {
        const char* name;
        std::size_t width, height, arraySize, mips;
    };
    // Each row breaks one limit. A 4 x 4 picture has three levels, so four are refused. The last
    // case is 64 slices of 64 MiB, exactly 2 to the power 32 bytes, a total that would wrap to 0
    // in 32-bit arithmetic.
    const Case cases[] = {
        {"zero width", 0, 4, 1, 1},
        {"wider than 16384", 16385, 1, 1, 1},
        {"more mips than the chain", 4, 4, 1, 4},
        {"no array items", 4, 4, 0, 1},
        {"a gigabyte", 16384, 16384, 1, 1},
        {"too many slices", 4096, 4096, 64, 1},
    };
    for (const Case& c : cases) {
        ScratchImage image;
        EXPECT_TRUE(FAILED(image.Initialize2D(DXGI_FORMAT_R8G8B8A8_UNORM, c.width, c.height, c.arraySize, c.mips)))
            << c.name;
        EXPECT_EQ(image.GetImageCount(), 0u) << c.name;
    }
    ScratchImage image;
    // The size is harmless here, so the format alone has to cause the refusal.
    EXPECT_TRUE(FAILED(image.Initialize2D(DXGI_FORMAT_R32G32B32A32_FLOAT, 4, 4, 1, 1)));
}

namespace {

// An offscreen device for the creation tests; the objects it made are counted so
// each test can see it gave everything back.
class TextureCreation : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before the device exists, so the device must be given back as well for the counts
        // to match.
        m_before = testseam::LiveGfxObjects();
        // A fatal failure in SetUp skips the test body, but TearDown still runs, which is why it
        // checks the device for null.
        ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                                    &m_device, nullptr, nullptr),
                  S_OK);
    }
    void TearDown() override {
        // A failure that was armed but not used up would otherwise carry over into the next test.
        testseam::ClearGfxFailures();
        if (m_device) m_device->Release();
        EXPECT_EQ(testseam::LiveGfxObjects(), m_before);
    }

    // Creates the image's texture the way the texture loader does and reads back its
    // description; the 2D texture is returned with one reference the caller releases.
    ID3D11Texture2D* Create(const ScratchImage& image, D3D11_TEXTURE2D_DESC& desc, bool forceSRGB = false) {
        ID3D11Resource* resource = nullptr;
        HRESULT hr = CreateTextureEx(m_device, image.GetImages(), image.GetImageCount(), image.GetMetadata(),
                                     D3D11_USAGE_DEFAULT, D3D11_BIND_SHADER_RESOURCE, 0, 0, forceSRGB, &resource);
        EXPECT_EQ(hr, S_OK);
        // Returning null hands the decision to the test, which must check it before use; desc is
        // then left as the caller set it.
        if (resource == nullptr) return nullptr;
        ID3D11Texture2D* texture = nullptr;
        // QueryInterface adds a reference of its own. Releasing the resource pointer afterwards
        // leaves exactly the one reference that the caller has to give back.
        EXPECT_EQ(resource->QueryInterface(&texture), S_OK);
        resource->Release();
        if (texture) texture->GetDesc(&desc);
        return texture;
    }

    ID3D11Device* m_device = nullptr;
    int m_before = 0;
};

// Copies a level's pixels as one run, including any row padding, so comparing it with texture
// contents assumes both use the same row layout.
Bytes LevelBytes(const ScratchImage& image, std::size_t mip, std::size_t item = 0) {
    const Image& im = *image.GetImage(mip, item, 0);
    return Bytes(im.pixels, im.pixels + im.slicePitch);
}

}  // namespace

TEST_F(TextureCreation, UploadsEveryMipLevelOfAFileThatHasThem) {
    ScratchImage image;
    ASSERT_EQ(LoadFromDDSFile(Wide(kImages / "mips.dds").c_str(), DDS_FLAGS_NONE, nullptr, image), S_OK);
    D3D11_TEXTURE2D_DESC desc{};
    ID3D11Texture2D* texture = Create(image, desc);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(desc.Width, 4u);
    EXPECT_EQ(desc.Height, 4u);
    EXPECT_EQ(desc.MipLevels, 3u);
    EXPECT_EQ(desc.ArraySize, 1u);
    EXPECT_EQ(desc.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    EXPECT_EQ(desc.SampleDesc.Count, 1u);
    EXPECT_EQ(desc.Usage, D3D11_USAGE_DEFAULT);
    EXPECT_EQ(desc.BindFlags, static_cast<UINT>(D3D11_BIND_SHADER_RESOURCE));
    EXPECT_EQ(desc.CPUAccessFlags, 0u);
    for (unsigned mip = 0; mip < 3; ++mip) {
        EXPECT_EQ(testseam::ReadTexture(texture, mip), LevelBytes(image, mip)) << "level " << mip;
    }
    texture->Release();
}

TEST_F(TextureCreation, UploadsAGeneratedChainAndAPictureUpright) {
    ScratchImage png;
    ASSERT_EQ(LoadFromWICFile(Wide(kImages / "tiny.png").c_str(), WIC_FLAGS_ALL_FRAMES, nullptr, png), S_OK);
    ScratchImage chain;
    ASSERT_EQ(GenerateMipMaps(png.GetImages(), png.GetImageCount(), png.GetMetadata(), TEX_FILTER_DEFAULT, 0, chain),
              S_OK);
    D3D11_TEXTURE2D_DESC desc{};
    ID3D11Texture2D* texture = Create(chain, desc);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(desc.MipLevels, 3u);
    // Row 0 of the file is row 0 of the texture.
    EXPECT_EQ(testseam::ReadTexture(texture, 0), LevelBytes(png, 0));
    // Level 0 was compared with the original picture and not with the chain, which also proves
    // that mip generation kept it unchanged. The smallest level exists only in the chain.
    EXPECT_EQ(testseam::ReadTexture(texture, 2), LevelBytes(chain, 2));
    texture->Release();

    // The same description is filled again by the second call. Forcing sRGB is expected to change
    // the format the texture reports, although the image itself stays plain UNORM.
    ID3D11Texture2D* srgb = Create(png, desc, true);
    ASSERT_NE(srgb, nullptr);
    EXPECT_EQ(desc.Format, DXGI_FORMAT_R8G8B8A8_UNORM_SRGB);
    srgb->Release();
}

TEST_F(TextureCreation, FailsWithNothingMadeOnBadArgumentsOrARefusedDevice) {
    ScratchImage image;
    ASSERT_EQ(LoadFromDDSFile(Wide(kImages / "mips.dds").c_str(), DDS_FLAGS_NONE, nullptr, image), S_OK);
    const TexMetadata& md = image.GetMetadata();
    TexMetadata volume = md;
    volume.dimension = TEX_DIMENSION_TEXTURE3D;
    // Only the metadata is changed: it claims a width of 8 while the images are still 4 wide, so
    // the two have to be compared before anything is uploaded.
    TexMetadata wrongSize = md;
    wrongSize.width = 8;
    struct Case {
        const char* name;
        ID3D11Device* device;
        const Image* images;
        std::size_t count;
        const TexMetadata* metadata;
        bool refuse;
    };
    const Case cases[] = {
        {"no device", nullptr, image.GetImages(), 3, &md, false},
        {"no images", m_device, nullptr, 3, &md, false},
        {"fewer images than levels", m_device, image.GetImages(), 2, &md, false},
        {"a volume", m_device, image.GetImages(), 3, &volume, false},
        {"images of another size", m_device, image.GetImages(), 3, &wrongSize, false},
        {"the device refuses", m_device, image.GetImages(), 3, &md, true},
    };
    for (const Case& c : cases) {
        // Armed just for the last case, so the earlier ones must fail on their arguments and not
        // because of the device.
        if (c.refuse) testseam::FailGfxCall(testseam::GfxCall::CreateTexture2D);
        // The pointer starts out as a non-null dummy that is never dereferenced. If creation
        // failed without clearing the output, the check below would see the dummy.
        ID3D11Resource* resource = reinterpret_cast<ID3D11Resource*>(&image);  // must come back null
        EXPECT_TRUE(FAILED(CreateTextureEx(c.device, c.images, c.count, *c.metadata, D3D11_USAGE_DEFAULT,
                                           D3D11_BIND_SHADER_RESOURCE, 0, 0, false, &resource)))
            << c.name;
        EXPECT_EQ(resource, nullptr) << c.name;
    }
    // The arguments are otherwise valid, so this covers a missing output pointer alone.
    EXPECT_TRUE(FAILED(CreateTextureEx(m_device, image.GetImages(), 3, md, D3D11_USAGE_DEFAULT,
                                       D3D11_BIND_SHADER_RESOURCE, 0, 0, false, nullptr)));
}
