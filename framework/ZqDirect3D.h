#pragma once
#include <memory>
#include <string>

#include "framework/ZqBlendMode.h"
#include "framework/ZqBuffer.h"
#include "platform/D3D11.h"

class ZqTexture;

// The device, its context, the main window's swap chain and views, the one vertex
// buffer every draw goes through, and the white texture for untextured shapes.
class ZqDirect3D {
public:
    static ZqDirect3D& GetInstance();

    bool Init(HWND window, int width, int height, bool debugDevice, std::string& errMsg);
    void Release();

    void DrawVertices(D3D11_PRIMITIVE_TOPOLOGY topology, unsigned vertexCount, const void* vertices, unsigned stride);
    // Static so that game code can write ZqDirect3D::SetBlendState(ZqBlendMode::Add)
    // as well as calling it on the instance.
    static void SetBlendState(int mode);
    void SetSamplerState(int slot, int filter, int maxAnisotropy, int addressMode, bool comparison);

    static ID3D11BlendState* CreateBlendState(ID3D11Device* device, int mode);
    static ID3D11DepthStencilState* CreateDepthStencilState(ID3D11Device* device, bool depthEnable,
                                                            bool depthWriteEnable);
    static ID3D11RasterizerState* CreateRasterizerState(ID3D11Device* device, D3D11_CULL_MODE cull,
                                                        D3D11_FILL_MODE fill, bool depthClipEnable,
                                                        bool scissorEnable);
    static ID3D11SamplerState* CreateSamplerState(ID3D11Device* device, int filter, unsigned maxAnisotropy,
                                                  int addressMode, bool comparison);

    ID3D11Device* m_device = nullptr;
    ID3D11DeviceContext* m_context = nullptr;
    IDXGIFactory1* m_factory = nullptr;
    IDXGISwapChain* m_swapChain = nullptr;
    ID3D11RenderTargetView* m_backBufferView = nullptr;
    ID3D11DepthStencilView* m_depthStencilView = nullptr;
    ZqBuffer m_vertexBuffer;
    std::shared_ptr<ZqTexture> m_whiteTexture;

    ZqDirect3D(const ZqDirect3D&) = delete;
    ZqDirect3D& operator=(const ZqDirect3D&) = delete;

private:
    ZqDirect3D() = default;
    ~ZqDirect3D();
};
