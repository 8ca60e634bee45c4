// The factory and the swap chain: the device's GL context draws into the game's
// SDL window; the back buffer is a texture that Present copies to the window.
#include <cstring>

#include "platform/Win32Internal.h"
#include "platform/d3d11/Internal.h"

using namespace d3d11detail;

namespace d3d11detail {

FactoryImpl::FactoryImpl() : IDXGIFactory1(Kind::Factory) {}
FactoryImpl::~FactoryImpl() = default;

SwapChainImpl::SwapChainImpl(CoreRef core, SDL_Window* window, const DXGI_SWAP_CHAIN_DESC& desc,
                             Texture2DImpl* backBuffer)
    : IDXGISwapChain(Kind::SwapChain), m_core(std::move(core)), m_window(window), m_desc(desc),
      m_backBuffer(backBuffer) {}

SwapChainImpl::~SwapChainImpl() {
    m_backBuffer->Release();
    if (m_core->m_surface == m_window) m_core->UseSurface(nullptr);
}

}  // namespace d3d11detail

HRESULT CreateDXGIFactory1(REFIID riid, void** factory) {
    if (!factory) return E_POINTER;
    *factory = nullptr;
    if (ShouldFail(GfxCall::CreateFactory)) return DXGI_ERROR_UNSUPPORTED;
    auto* made = new FactoryImpl();
    const HRESULT hr = made->QueryInterface(riid, factory);
    made->Release();
    return hr;
}

HRESULT IDXGIFactory::CreateSwapChain(IUnknown* device, DXGI_SWAP_CHAIN_DESC* desc, IDXGISwapChain** swapChain) {
    if (swapChain) *swapChain = nullptr;
    if (ShouldFail(GfxCall::CreateSwapChain)) return DXGI_ERROR_INVALID_CALL;
    if (!device || !desc || !swapChain || Access::KindOf(device) != Kind::Device) return DXGI_ERROR_INVALID_CALL;
    if (desc->BufferCount < 1 || desc->BufferCount > 16 || desc->SampleDesc.Count != 1) return DXGI_ERROR_INVALID_CALL;
    if (desc->BufferDesc.Format != DXGI_FORMAT_R8G8B8A8_UNORM && desc->BufferDesc.Format != DXGI_FORMAT_B8G8R8A8_UNORM) {
        return DXGI_ERROR_INVALID_CALL;
    }
    SDL_Window* window = Win32_GetSdlWindow(desc->OutputWindow);
    if (!window) return DXGI_ERROR_INVALID_CALL;

    DXGI_SWAP_CHAIN_DESC d = *desc;
    if (d.BufferDesc.Width == 0 || d.BufferDesc.Height == 0) {
        int w = 0;
        int h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        if (d.BufferDesc.Width == 0) d.BufferDesc.Width = static_cast<UINT>(w);
        if (d.BufferDesc.Height == 0) d.BufferDesc.Height = static_cast<UINT>(h);
    }

    CoreRef core = Impl<DeviceImpl>(device)->m_core;
    core->UseSurface(window);
    if (SDL_GL_GetCurrentWindow() != window) {
        core->UseSurface(nullptr);
        return DXGI_ERROR_INVALID_CALL;
    }
    SDL_GL_SetSwapInterval(0);

    D3D11_TEXTURE2D_DESC td;
    td.Width = d.BufferDesc.Width;
    td.Height = d.BufferDesc.Height;
    td.MipLevels = 1;
    td.ArraySize = 1;
    td.Format = d.BufferDesc.Format;
    td.SampleDesc.Count = 1;
    td.Usage = D3D11_USAGE_DEFAULT;
    td.BindFlags = ((d.BufferUsage & DXGI_USAGE_RENDER_TARGET_OUTPUT) ? D3D11_BIND_RENDER_TARGET : 0u) |
                   ((d.BufferUsage & DXGI_USAGE_SHADER_INPUT) ? D3D11_BIND_SHADER_RESOURCE : 0u);
    ID3D11Texture2D* buffer = nullptr;
    const HRESULT hr = static_cast<ID3D11Device*>(device)->CreateTexture2D(&td, nullptr, &buffer);
    if (FAILED(hr)) {
        core->UseSurface(nullptr);
        return DXGI_ERROR_INVALID_CALL;
    }
    // The window's storage is blue first on the software renderer (X and EGL alike). A
    // back buffer stored in the same order goes to the window at Present as a plain copy;
    // in any other order the driver converts it with a full-screen draw, measured at 0.3
    // of a core at 60 frames a second (1280x720, two cores). Only an unsized format lets
    // the driver take the order of the data given, so the back buffer has one where the
    // driver gives it the 8 bits a channel of its description, else the sized format.
    auto* back = static_cast<Texture2DImpl*>(buffer);
    const auto w = static_cast<GLsizei>(td.Width);
    const auto h = static_cast<GLsizei>(td.Height);
    glBindTexture(GL_TEXTURE_2D, back->m_gl);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    bool eightBits = true;
    for (GLenum channel : {GL_TEXTURE_RED_SIZE, GL_TEXTURE_GREEN_SIZE, GL_TEXTURE_BLUE_SIZE, GL_TEXTURE_ALPHA_SIZE}) {
        GLint bits = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, channel, &bits);
        eightBits = eightBits && bits == 8;
    }
    if (!eightBits) {
        const FormatInfo& f = back->m_format;
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(f.internalFormat), w, h, 0, f.format, f.type, nullptr);
    }
    core->m_glStateStale = true;
    *swapChain = new SwapChainImpl(core, window, d, back);
    return S_OK;
}

HRESULT IDXGISwapChain::GetBuffer(UINT buffer, REFIID riid, void** surface) {
    if (!surface) return E_POINTER;
    *surface = nullptr;
    if (ShouldFail(GfxCall::GetBuffer)) return DXGI_ERROR_INVALID_CALL;
    // With the discard effect only buffer 0 can be reached.
    if (buffer != 0) return DXGI_ERROR_INVALID_CALL;
    return Impl<SwapChainImpl>(this)->m_backBuffer->QueryInterface(riid, surface);
}

HRESULT IDXGISwapChain::GetDesc(DXGI_SWAP_CHAIN_DESC* desc) {
    if (!desc) return E_POINTER;
    *desc = Impl<SwapChainImpl>(this)->m_desc;
    return S_OK;
}

HRESULT IDXGISwapChain::Present(UINT, UINT) {
    auto* self = Impl<SwapChainImpl>(this);
    Core& core = *self->m_core;
    core.FlushDraws();
    if (core.m_surface != self->m_window) core.UseSurface(self->m_window);
    core.MakeCurrent();
    Texture2DImpl* back = self->m_backBuffer;
    const GLuint fbo = core.Framebuffer(back->m_gl, 0, 0, false);
    if (!fbo) return DXGI_ERROR_INVALID_CALL;
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(self->m_window, &width, &height);
    const auto bw = static_cast<GLint>(back->m_desc.Width);
    const auto bh = static_cast<GLint>(back->m_desc.Height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDrawBuffer(GL_BACK);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const bool sameSize = width == bw && height == bh;
    // The back buffer is stored top row first (see ContextImpl::ApplyState), the window
    // bottom row first: the copy turns it over.
    glBlitFramebuffer(0, 0, bw, bh, 0, height, width, 0, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    CountPresent();
    if (ReadingBackFrames()) {
        // What the window shows: read from the window's own buffer, rows bottom-up.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        std::vector<std::uint8_t> rows(static_cast<size_t>(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        std::vector<std::uint8_t> flipped(rows.size());
        const size_t stride = static_cast<size_t>(width) * 4;
        for (int y = 0; y < height; ++y) {
            std::memcpy(flipped.data() + static_cast<size_t>(y) * stride,
                        rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride);
        }
        StoreFrame(width, height, std::move(flipped));
    }
    SDL_GL_SwapWindow(self->m_window);
    // Off screen nothing ever waits for a frame, and unwaited frames pile up inside
    // the software renderer.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "offscreen") == 0) glFinish();
    core.m_glStateStale = true;
    ++core.m_frame;
    return S_OK;
}
