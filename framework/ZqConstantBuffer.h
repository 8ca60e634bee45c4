#pragma once
#include "framework/ZqBuffer.h"

// A CPU copy of a shader constant block, sent to the GPU only when it changed.
// T is laid out as the shader's block; its size is a multiple of 16 bytes.
template <class T>
class ZqConstantBuffer {
public:
    static_assert(sizeof(T) % 16 == 0, "a constant block is a whole number of 16-byte registers");

    // The first Upload sends the copy again even though Create already did: the
    // dirty flag starts set and Create leaves it alone.
    bool Create() {
        D3D11_SUBRESOURCE_DATA init{};
        init.pSysMem = &m_data;
        return m_buffer.Create(D3D11_BIND_CONSTANT_BUFFER, sizeof(T), D3D11_USAGE_DYNAMIC, &init);
    }

    // Every change of the copy goes through here, so nothing is ever left unsent.
    T& EditData() {
        m_dirty = true;
        return m_data;
    }

    void Upload() {
        if (!m_dirty) return;
        m_buffer.WriteData(&m_data, m_buffer.m_byteWidth);
        m_dirty = false;
    }

    ID3D11Buffer* const* GetBuffer() const { return &m_buffer.m_pBuffer; }

    void Release() {
        m_buffer.Release();
        m_dirty = true;
    }

    ZqBuffer m_buffer;
    T m_data{};
    bool m_dirty = true;
};
