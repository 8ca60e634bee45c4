/*
 * Checks how a ZqTexture fills and empties itself: from picture files, from pixels in memory, and
 * from a resource put into it by hand. Each test makes its own textures on the GraphicsTest
 * fixture, then judges them by their open members: the description, the resource and the views
 * made from it. Where the sizes and flags cannot prove the contents, the texels are read back
 * through testseam. Failed calls are made on a texture that is already filled, so that the old
 * contents have to go.
 */
#include "framework/ZqTexture.h"

#include <string>

#include "tests/framework/GraphicsFixture.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(ZQ_FIXTURES) + "/textures/" + name; }

// "テクスチャ.png" in code page 932, as the game's 8-bit paths are written.
const std::string kShiftJisName = "\x83\x65\x83\x4E\x83\x58\x83\x60\x83\x83.png";

// Leaves m_desc out on purpose: a failed load keeps the old description, so only the pointers and
// the path tell whether a texture is empty.
bool IsEmpty(const ZqTexture& t) {
    return !t.m_resource && !t.m_srv && !t.m_rtv && !t.m_dsv && t.m_filepath.empty();
}

// Asks the view rather than the texture, since a view may expose fewer levels than its resource
// has. Reads the Texture2D member of the description's union, so it fits only plain 2D views; srv
// must not be null.
UINT SrvMipLevels(ID3D11ShaderResourceView* srv) {
    D3D11_SHADER_RESOURCE_VIEW_DESC d;
    srv->GetDesc(&d);
    return d.Texture2D.MipLevels;
}

}  // namespace

using Texture = GraphicsTest;

TEST_F(Texture, PngLoadsAsOneLevelWithOnlyAShaderView) {
    ZqTexture t;
    const std::string path = Fixture("sprite_64x48.png");
    ASSERT_TRUE(t.Load(path, false, false, false));
    EXPECT_EQ(t.m_filepath, path);
    EXPECT_EQ(t.m_desc.Width, 64u);
    EXPECT_EQ(t.m_desc.Height, 48u);
    EXPECT_EQ(t.m_desc.MipLevels, 1u);
    EXPECT_EQ(t.m_desc.BindFlags, static_cast<UINT>(D3D11_BIND_SHADER_RESOURCE));
    EXPECT_EQ(t.m_desc.Usage, D3D11_USAGE_DEFAULT);
    EXPECT_EQ(t.m_desc.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    ASSERT_NE(t.m_srv, nullptr);
    EXPECT_EQ(t.m_rtv, nullptr);
    EXPECT_EQ(t.m_dsv, nullptr);
    // The file's top half is red: the first row read back is its top row.
    const auto texels = testseam::ReadTexture(t.m_resource, 0);
    // Stops the test on a wrong size, as the indexes below rely on it: 64 * 48 * 4 = 12288 bytes,
    // so the last texel's red is byte 12284 and its blue byte 12286.
    ASSERT_EQ(texels.size(), 64u * 48u * 4u);
    EXPECT_EQ(texels[0], 255);
    EXPECT_EQ(texels[2], 0);
    EXPECT_EQ(texels[texels.size() - 4], 0);
    EXPECT_EQ(texels[texels.size() - 2], 255);
}

TEST_F(Texture, FailedLoadsLeaveTheTextureEmpty) {
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"empty name", ""},
        {"missing file", Fixture("no_such_picture.png")},
        {"not a picture", Fixture("not_a_picture.png")},
    };
    for (const Case& c : cases) {
        ZqTexture t;
        // Without a good load first, the texture would be empty anyway and the check after the
        // failure would prove nothing.
        ASSERT_TRUE(t.Load(Fixture("sprite_64x48.png"), false, false, false));
        EXPECT_FALSE(t.Load(c.path, false, false, false)) << c.name;
        EXPECT_TRUE(IsEmpty(t)) << c.name;
        // The description is left as it was: it still tells the old size.
        EXPECT_EQ(t.m_desc.Width, 64u) << c.name;
    }
}

TEST_F(Texture, ShiftJisFileNameOpensTheMatchingUnicodeFile) {
    ZqTexture t;
    const std::string path = std::string(ZQ_FIXTURES) + "/textures/" + kShiftJisName;
    ASSERT_TRUE(t.Load(path, false, false, false));
    EXPECT_EQ(t.m_filepath, path) << "the 8-bit name is kept as given";
    EXPECT_EQ(t.m_desc.Width, 8u);
}

TEST_F(Texture, MipGenerationGivesTheFullChainUnlessTheFileHasOne) {
    ZqTexture grid;
    ASSERT_TRUE(grid.Load(Fixture("grid_256x256.png"), false, false, true));
    // 256 halves to 1 in eight steps, which makes nine levels; the last, level 8, is a single
    // texel of 4 bytes.
    EXPECT_EQ(grid.m_desc.MipLevels, 9u);
    EXPECT_EQ(SrvMipLevels(grid.m_srv), 9u);
    EXPECT_EQ(testseam::ReadTexture(grid.m_resource, 8).size(), 4u);

    ZqTexture dds;
    ASSERT_TRUE(dds.Load(Fixture("mips_16x16.dds"), false, false, true));
    EXPECT_EQ(dds.m_desc.MipLevels, 5u) << "the file's own levels are kept";
    EXPECT_EQ(SrvMipLevels(dds.m_srv), 5u);
    // A full chain for 16x16 also has five levels (16, 8, 4, 2, 1), so the count cannot show whose
    // levels these are; the texel values of level 1 are compared as well.
    const auto level1 = testseam::ReadTexture(dds.m_resource, 1);
    ASSERT_EQ(level1.size(), 8u * 8u * 4u);
    EXPECT_EQ(level1[0], 40);
    EXPECT_EQ(level1[1], 215);
}

TEST_F(Texture, RenderTargetFlagAddsARenderTargetView) {
    ZqTexture t;
    ASSERT_TRUE(t.Load(Fixture("sprite_64x48.png"), true, false, false));
    EXPECT_NE(t.m_rtv, nullptr);
    EXPECT_NE(t.m_srv, nullptr);
    EXPECT_EQ(t.m_desc.BindFlags, static_cast<UINT>(D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET));
}

TEST_F(Texture, TypelessDepthTextureGetsReadableAndDepthViews) {
    D3D11_TEXTURE2D_DESC d{};
    d.Width = 32;
    d.Height = 32;
    d.MipLevels = 1;
    d.ArraySize = 1;
    // A texture bound both as depth and as shader input needs a typeless format, and each view
    // then has to name a typed one of its own.
    d.Format = DXGI_FORMAT_R32_TYPELESS;
    d.SampleDesc.Count = 1;
    d.BindFlags = D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE;
    ZqTexture t;
    // Only m_resource is filled in here, so CreateViews has to work out the bind flags and formats
    // from the resource itself.
    ASSERT_EQ(ZqDirect3D::GetInstance().m_device->CreateTexture2D(&d, nullptr, &t.m_resource), S_OK);
    ASSERT_TRUE(t.CreateViews());
    ASSERT_NE(t.m_srv, nullptr);
    ASSERT_NE(t.m_dsv, nullptr);
    D3D11_SHADER_RESOURCE_VIEW_DESC srv;
    t.m_srv->GetDesc(&srv);
    D3D11_DEPTH_STENCIL_VIEW_DESC dsv;
    t.m_dsv->GetDesc(&dsv);
    EXPECT_EQ(srv.Format, DXGI_FORMAT_R32_FLOAT);
    EXPECT_EQ(dsv.Format, DXGI_FORMAT_D32_FLOAT);
}

TEST_F(Texture, CreateFromMemoryAndAFailedCreateEmpties) {
    const std::uint8_t texels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    D3D11_SUBRESOURCE_DATA data{};
    data.pSysMem = texels;
    // One row is 2 texels of 4 bytes.
    data.SysMemPitch = 8;
    ZqTexture t;
    ASSERT_TRUE(t.Create(2, 1, DXGI_FORMAT_R8G8B8A8_UNORM, 1, &data));
    EXPECT_EQ(testseam::ReadTexture(t.m_resource, 0), std::vector<std::uint8_t>(texels, texels + 8));
    EXPECT_TRUE(t.m_filepath.empty());

    // A view needs its texture first, so failing here rather than at the texture checks that a
    // half-built result is dropped too, along with what the first Create made.
    testseam::FailGfxCall(testseam::GfxCall::CreateShaderResourceView);
    EXPECT_FALSE(t.Create(2, 1, DXGI_FORMAT_R8G8B8A8_UNORM, 1, &data));
    EXPECT_TRUE(IsEmpty(t));
    // Releasing an already empty texture must change nothing.
    t.Release();
    EXPECT_TRUE(IsEmpty(t));
}

TEST_F(Texture, TextureInfoReadsTheTextureBehindAView) {
    ZqTexture t;
    ASSERT_TRUE(t.Load(Fixture("sprite_64x48.png"), false, false, false));
    D3D11_TEXTURE2D_DESC out;
    // A value neither picture has, so a call that wrote nothing would show.
    out.Width = 999;
    GetTextureInfo(t.m_srv, out);
    EXPECT_EQ(out.Width, 64u);
    EXPECT_EQ(out.Height, 48u);
    // Reuses out, which still holds 64x48, so the second call must overwrite it.
    GetTextureInfo(ZqDirect3D::GetInstance().m_backBufferView, out);
    EXPECT_EQ(out.Width, 1280u);
    EXPECT_EQ(out.Height, 720u);
}
