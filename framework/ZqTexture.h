#pragma once
#include <string>

#include "platform/D3D11.h"

// A picture on the GPU: one 2D texture with the views its bind flags ask for.
class ZqTexture {
public:
    ZqTexture() = default;
    ~ZqTexture();
    ZqTexture(const ZqTexture&) = delete;
    ZqTexture& operator=(const ZqTexture&) = delete;

    bool Load(const std::string& filename, bool renderTarget, bool depthStencil, bool generateMipmap);
    bool Create(unsigned width, unsigned height, DXGI_FORMAT format, unsigned arraySize,
                const D3D11_SUBRESOURCE_DATA* initData);
    bool CreateViews();
    void Release();

    ID3D11Texture2D* m_resource = nullptr;
    D3D11_TEXTURE2D_DESC m_desc{};
    ID3D11ShaderResourceView* m_srv = nullptr;
    ID3D11RenderTargetView* m_rtv = nullptr;
    ID3D11DepthStencilView* m_dsv = nullptr;
    std::string m_filepath;
};

// The description of the 2D texture behind a view, or all zeros when there is none.
void GetTextureInfo(ID3D11View* view, D3D11_TEXTURE2D_DESC& out);
