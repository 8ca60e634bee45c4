/*
 * Creates, fills and frees one Direct3D buffer, with the usage given to Create deciding both its
 * CPU access and how later data gets in. Create stores that usage and the byte width only on
 * success, and WriteData reads both to pick the upload path and to cap the copy. Release resets
 * the usage but not the width, so m_pBuffer alone tells whether a buffer exists.
 */
#include "framework/ZqBuffer.h"

#include <algorithm>
#include <cstring>

#include "framework/ZqDirect3D.h"

ZqBuffer::~ZqBuffer() { Release(); }

bool ZqBuffer::Create(unsigned bindFlags, unsigned byteWidth, D3D11_USAGE usage,
                      const D3D11_SUBRESOURCE_DATA* initData) {
    // The old buffer goes first, so a failed Create leaves the object empty instead of holding the
    // earlier buffer.
    Release();
    // The platform refuses these too; saying no here spares it the call.
    if (bindFlags == D3D11_BIND_CONSTANT_BUFFER && byteWidth % 16 != 0) return false;

    D3D11_BUFFER_DESC desc{};
    desc.ByteWidth = byteWidth;
    desc.Usage = usage;
    desc.BindFlags = bindFlags;
    switch (usage) {
        case D3D11_USAGE_DYNAMIC: desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE; break;
        case D3D11_USAGE_STAGING:
            desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE;
            desc.BindFlags = 0;  // a staging buffer cannot be bound anywhere
            break;
        default: desc.CPUAccessFlags = 0; break;
    }

    ID3D11Device* device = ZqDirect3D::GetInstance().m_device;
    if (!device || FAILED(device->CreateBuffer(&desc, initData, &m_pBuffer))) {
        m_pBuffer = nullptr;
        return false;
    }
    m_usage = usage;
    m_byteWidth = byteWidth;
    return true;
}

void ZqBuffer::WriteData(const void* source, unsigned size) {
    ID3D11DeviceContext* context = ZqDirect3D::GetInstance().m_context;
    if (!m_pBuffer || !context) return;
    D3D11_MAP mapType;
    switch (m_usage) {
        // With no box given, the call replaces the whole buffer and ignores size: source must hold
        // at least m_byteWidth bytes.
        case D3D11_USAGE_DEFAULT: context->UpdateSubresource(m_pBuffer, 0, nullptr, source, 0, 0); return;
        case D3D11_USAGE_DYNAMIC: mapType = D3D11_MAP_WRITE_DISCARD; break;
        case D3D11_USAGE_STAGING: mapType = D3D11_MAP_READ_WRITE; break;
        default: return;
    }
    D3D11_MAPPED_SUBRESOURCE mapped{};
    if (FAILED(context->Map(m_pBuffer, 0, mapType, 0, &mapped))) return;
    // A size beyond the buffer is cut to its width. After a discard map the old contents are gone,
    // so writing 64 bytes into a 256-byte dynamic buffer leaves the other 192 undefined.
    const unsigned bytes = std::min(size, m_byteWidth);
    if (bytes > 0 && source) std::memcpy(mapped.pData, source, bytes);
    context->Unmap(m_pBuffer, 0);
}

void ZqBuffer::Release() {
    if (m_pBuffer) {
        m_pBuffer->Release();
        m_pBuffer = nullptr;
    }
    m_usage = D3D11_USAGE_DEFAULT;
}
