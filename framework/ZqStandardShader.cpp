/*
 * Creates and frees the GPU objects of a shader whose vertices carry position, texture coordinate
 * and normal. Init builds the programs, the input layout and then two constant buffers. Release
 * undoes all of that, and Init also calls it on failure.
 */
#include "framework/ZqStandardShader.h"

#include "framework/ReleaseAndNull.h"
#include "framework/ZqDirect3D.h"
#include "framework/ZqShaderPrograms.h"

namespace {

// The offsets add up the field sizes: 12 bytes of position and 8 of texture coordinate put the
// normal at 20, so a vertex takes 32 bytes.
constexpr D3D11_INPUT_ELEMENT_DESC kLayout[] = {
    {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
    {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
    {"NORMAL", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 20, D3D11_INPUT_PER_VERTEX_DATA, 0},
};

}  // namespace

ZqStandardShader::~ZqStandardShader() {
    Release();
    m_cbObject.Release();
    m_cbMaterial.Release();
}

bool ZqStandardShader::Init() {
    Release();  // a second Init must not leak the first one's programs
    ID3D11Device* device = ZqDirect3D::GetInstance().m_device;
    if (!device) return false;
    // The chain stops at the first failure, and Release then frees whatever the steps before it
    // made.
    if (FAILED(device->CreateVertexShader(kStandardVertexProgram, sizeof kStandardVertexProgram, nullptr,
                                          &m_vertexShader)) ||
        FAILED(device->CreateInputLayout(kLayout, 3, kStandardVertexProgram, sizeof kStandardVertexProgram,
                                         &m_inputLayout)) ||
        FAILED(device->CreatePixelShader(kStandardPixelProgram, sizeof kStandardPixelProgram, nullptr,
                                         &m_pixelShader))) {
        Release();
        return false;
    }
    m_cbObject.Create();
    m_cbMaterial.Create();
    return true;
}

void ZqStandardShader::Release() {
    ReleaseAndNull(m_vertexShader);
    ReleaseAndNull(m_pixelShader);
    ReleaseAndNull(m_inputLayout);
    m_cbObject.Release();
    m_cbMaterial.Release();
}
