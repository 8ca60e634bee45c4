#pragma once
#include "platform/D3D11.h"

// One Direct3D buffer with the creation and upload rules every buffer of the game
// shares: DYNAMIC buffers are refilled with a discard map, never read back.
class ZqBuffer {
public:
    ZqBuffer() = default;
    ~ZqBuffer();
    ZqBuffer(const ZqBuffer&) = delete;
    ZqBuffer& operator=(const ZqBuffer&) = delete;

    bool Create(unsigned bindFlags, unsigned byteWidth, D3D11_USAGE usage, const D3D11_SUBRESOURCE_DATA* initData);
    void WriteData(const void* source, unsigned size);
    void Release();

    ID3D11Buffer* m_pBuffer = nullptr;
    std::uint32_t m_byteWidth = 0;
    D3D11_USAGE m_usage = D3D11_USAGE_DEFAULT;
};
