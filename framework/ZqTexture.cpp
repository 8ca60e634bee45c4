/*
 * Makes a GPU texture from an image file or from raw pixels and builds the views on it. Load and
 * Create both release the old texture first and finish with CreateViews, and a failure on the way
 * releases what was made so far. CreateViews reads the bind flags back from the texture itself, so
 * the views follow how it was really created. GetTextureInfo stands apart and describes the
 * texture behind a given view.
 */
#include "framework/ZqTexture.h"

#include "framework/ReleaseAndNull.h"
#include "framework/ToWideString.h"
#include "framework/ZqDirect3D.h"
#include "platform/DirectXTex.h"

namespace {

// A typeless depth texture can be seen through two typed views. This gives the format for reading
// it in a shader, and DepthViewFormat the one for depth testing. Formats other than these three
// give UNKNOWN.
DXGI_FORMAT ReadableDepthFormat(DXGI_FORMAT f) {
    switch (f) {
        case DXGI_FORMAT_R32_TYPELESS: return DXGI_FORMAT_R32_FLOAT;
        case DXGI_FORMAT_R24G8_TYPELESS: return DXGI_FORMAT_R24_UNORM_X8_TYPELESS;
        case DXGI_FORMAT_R16_TYPELESS: return DXGI_FORMAT_R16_UNORM;
        default: return DXGI_FORMAT_UNKNOWN;
    }
}

// For R24G8_TYPELESS this picks D24_UNORM_S8_UINT, with depth and stencil, while
// ReadableDepthFormat picks the format that shows the 24 depth bits alone.
DXGI_FORMAT DepthViewFormat(DXGI_FORMAT f) {
    switch (f) {
        case DXGI_FORMAT_R32_TYPELESS: return DXGI_FORMAT_D32_FLOAT;
        case DXGI_FORMAT_R24G8_TYPELESS: return DXGI_FORMAT_D24_UNORM_S8_UINT;
        case DXGI_FORMAT_R16_TYPELESS: return DXGI_FORMAT_D16_UNORM;
        default: return DXGI_FORMAT_UNKNOWN;
    }
}

}  // namespace

ZqTexture::~ZqTexture() { Release(); }

// The old texture goes before anything is tried, so a failed load, even one for an empty name,
// leaves no picture behind.
bool ZqTexture::Load(const std::string& filename, bool renderTarget, bool depthStencil, bool generateMipmap) {
    Release();
    if (filename.empty()) return false;
    const std::u16string path = ToWideString(filename, 932);

    unsigned bindFlags = D3D11_BIND_SHADER_RESOURCE;
    if (renderTarget) bindFlags |= D3D11_BIND_RENDER_TARGET;
    if (depthStencil) bindFlags |= D3D11_BIND_DEPTH_STENCIL;

    DirectX::TexMetadata metadata;
    DirectX::ScratchImage image;
    const WCHAR* file = path.c_str();
    // The decoders run in turn and the first success ends the chain. WIC handles common formats
    // such as PNG, JPEG and BMP; DDS, TGA and HDR files have loaders of their own. The load fails
    // only when all four do.
    if (FAILED(DirectX::LoadFromWICFile(file, DirectX::WIC_FLAGS_ALL_FRAMES, &metadata, image, nullptr)) &&
        FAILED(DirectX::LoadFromDDSFile(file, DirectX::DDS_FLAGS_NONE, &metadata, image)) &&
        FAILED(DirectX::LoadFromTGAFile(file, &metadata, image)) &&
        FAILED(DirectX::LoadFromHDRFile(file, &metadata, image))) {
        Release();
        return false;
    }

    // A file that brings its own mip levels keeps them. If the chain cannot be generated, the
    // single level is used and the load goes on.
    if (metadata.mipLevels == 1 && generateMipmap) {
        DirectX::ScratchImage chain;
        if (SUCCEEDED(DirectX::GenerateMipMaps(image.GetImages(), image.GetImageCount(), image.GetMetadata(),
                                                DirectX::TEX_FILTER_DEFAULT, 0, chain))) {
            image = std::move(chain);
        }
    }

    ID3D11Resource* resource = nullptr;
    if (FAILED(DirectX::CreateTextureEx(ZqDirect3D::GetInstance().m_device, image.GetImages(), image.GetImageCount(),
                                        image.GetMetadata(), D3D11_USAGE_DEFAULT, bindFlags, 0, 0, false,
                                        &resource))) {
        Release();
        return false;
    }
    // Whatever the file held, the texture is kept as a 2D texture.
    const HRESULT hr = resource->QueryInterface(&m_resource);
    // QueryInterface took its own reference on success, so this one is dropped in either case and
    // m_resource is left as the owner.
    resource->Release();
    // A DDS file can hold a 1D or volume texture, which has no 2D interface and so ends here.
    if (FAILED(hr) || !CreateViews()) {
        Release();
        return false;
    }
    m_filepath = filename;
    return true;
}

// Makes a texture with one mip level that shaders can read but nothing can render to. initData
// needs one entry per array slice; with null the contents start undefined.
bool ZqTexture::Create(unsigned width, unsigned height, DXGI_FORMAT format, unsigned arraySize,
                       const D3D11_SUBRESOURCE_DATA* initData) {
    Release();
    D3D11_TEXTURE2D_DESC desc{};
    desc.Width = width;
    desc.Height = height;
    desc.MipLevels = 1;
    desc.ArraySize = arraySize;
    desc.Format = format;
    desc.SampleDesc.Count = 1;
    desc.SampleDesc.Quality = 0;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    desc.CPUAccessFlags = 0;
    desc.MiscFlags = 0;
    ID3D11Device* device = ZqDirect3D::GetInstance().m_device;
    if (!device || FAILED(device->CreateTexture2D(&desc, initData, &m_resource)) || !CreateViews()) {
        Release();
        return false;
    }
    return true;
}

// Expects m_resource to be set. Old views are dropped before new ones are made, so it can run
// again on the same texture. If a view fails, the texture itself is released as well.
bool ZqTexture::CreateViews() {
    if (!m_resource) return false;
    ID3D11Device* device = ZqDirect3D::GetInstance().m_device;
    if (!device) {
        Release();
        return false;
    }
    m_resource->GetDesc(&m_desc);

    ReleaseAndNull(m_rtv);
    if (m_desc.BindFlags & D3D11_BIND_RENDER_TARGET) {
        D3D11_RENDER_TARGET_VIEW_DESC rtvDesc;
        rtvDesc.Format = m_desc.Format;
        rtvDesc.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;
        rtvDesc.Texture2D.MipSlice = 0;
        if (FAILED(device->CreateRenderTargetView(m_resource, &rtvDesc, &m_rtv))) {
            Release();
            return false;
        }
    }

    ReleaseAndNull(m_srv);
    if (m_desc.BindFlags & D3D11_BIND_SHADER_RESOURCE) {
        D3D11_SHADER_RESOURCE_VIEW_DESC srvDesc;
        // A typeless format cannot be sampled, so a depth texture needs its readable typed partner
        // here.
        srvDesc.Format = (m_desc.BindFlags & D3D11_BIND_DEPTH_STENCIL) ? ReadableDepthFormat(m_desc.Format)
                                                                       : m_desc.Format;
        srvDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
        srvDesc.Texture2D.MostDetailedMip = 0;
        // D3D11 takes the value with all bits set as every level from the most detailed one down.
        srvDesc.Texture2D.MipLevels = m_desc.MipLevels == 0 ? 0xFFFFFFFFu : m_desc.MipLevels;
        if (FAILED(device->CreateShaderResourceView(m_resource, &srvDesc, &m_srv))) {
            Release();
            return false;
        }
    }

    ReleaseAndNull(m_dsv);
    if (m_desc.BindFlags & D3D11_BIND_DEPTH_STENCIL) {
        D3D11_DEPTH_STENCIL_VIEW_DESC dsvDesc;
        dsvDesc.Format = DepthViewFormat(m_desc.Format);
        dsvDesc.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;
        dsvDesc.Flags = 0;
        dsvDesc.Texture2D.MipSlice = 0;
        if (FAILED(device->CreateDepthStencilView(m_resource, &dsvDesc, &m_dsv))) {
            Release();
            return false;
        }
    }
    return true;
}

// m_desc is not cleared and still describes the old texture afterwards, so test m_resource to
// learn whether there is one.
void ZqTexture::Release() {
    ReleaseAndNull(m_resource);
    ReleaseAndNull(m_srv);
    ReleaseAndNull(m_rtv);
    ReleaseAndNull(m_dsv);
    m_filepath.clear();
}

void GetTextureInfo(ID3D11View* view, D3D11_TEXTURE2D_DESC& out) {
    // Zeroed before the first return, so each early exit leaves the caller a description with
    // Width 0.
    out = D3D11_TEXTURE2D_DESC{};
    if (!view) return;
    ID3D11Resource* resource = nullptr;
    // GetResource and QueryInterface each add a reference. Both are released below, so the
    // texture's count ends as it began.
    view->GetResource(&resource);
    if (!resource) return;
    ID3D11Texture2D* texture = nullptr;
    if (SUCCEEDED(resource->QueryInterface(&texture))) {
        texture->GetDesc(&out);
        texture->Release();
    }
    resource->Release();
}
