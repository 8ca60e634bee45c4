/*
 * Builds the programs, input layout and per-object constant block of a shader for textured
 * vertices with colours. Init takes the device from ZqDirect3D, which must be initialised first,
 * and a failure in any of the three creation calls releases what the others made. Release empties
 * the object so that Init can run again.
 */
#include "framework/ZqEffectShader.h"

#include "framework/ReleaseAndNull.h"
#include "framework/ZqDirect3D.h"
#include "framework/ZqShaderPrograms.h"

namespace {

// Offsets follow the packed floats: 3 for the position end at 12, 2 for the texture coordinate at
// 20, and 4 for the colour at 36, the stride a vertex needs.
constexpr D3D11_INPUT_ELEMENT_DESC kLayout[] = {
    {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
    {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
    {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 20, D3D11_INPUT_PER_VERTEX_DATA, 0},
};

}  // namespace

ZqEffectShader::~ZqEffectShader() {
    Release();
    m_cbPerObject.Release();
}

bool ZqEffectShader::Init() {
    Release();  // a second Init must not leak the first one's programs
    ID3D11Device* device = ZqDirect3D::GetInstance().m_device;
    if (!device) return false;
    // The layout is checked against the vertex program's inputs, so it is created from that same
    // program text.
    if (FAILED(device->CreateVertexShader(kEffectVertexProgram, sizeof kEffectVertexProgram, nullptr,
                                          &m_vertexShader)) ||
        FAILED(device->CreateInputLayout(kLayout, 3, kEffectVertexProgram, sizeof kEffectVertexProgram,
                                         &m_inputLayout)) ||
        FAILED(device->CreatePixelShader(kEffectPixelProgram, sizeof kEffectPixelProgram, nullptr,
                                         &m_pixelShader))) {
        Release();
        return false;
    }
    m_cbPerObject.Create();
    return true;
}

void ZqEffectShader::Release() {
    ReleaseAndNull(m_vertexShader);
    ReleaseAndNull(m_pixelShader);
    ReleaseAndNull(m_inputLayout);
    m_cbPerObject.Release();
}
