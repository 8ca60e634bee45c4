#pragma once
#include "framework/ZqConstantBuffer.h"
#include "platform/D3D11.h"
#include "platform/SimpleMath.h"

struct cbPerObject {
    DirectX::SimpleMath::Matrix g_mW;
    DirectX::SimpleMath::Vector2 g_UVOffset{0.0f, 0.0f};
    DirectX::SimpleMath::Vector2 g_UVTiling{1.0f, 1.0f};
};
static_assert(sizeof(cbPerObject) == 80);

// Textured shader for coloured vertices. Created and released with the shader
// manager; the game never draws with it.
class ZqEffectShader {
public:
    ZqEffectShader() = default;
    ~ZqEffectShader();
    ZqEffectShader(const ZqEffectShader&) = delete;
    ZqEffectShader& operator=(const ZqEffectShader&) = delete;

    bool Init();
    void Release();

    ID3D11VertexShader* m_vertexShader = nullptr;
    ID3D11InputLayout* m_inputLayout = nullptr;
    ID3D11PixelShader* m_pixelShader = nullptr;
    ZqConstantBuffer<cbPerObject> m_cbPerObject;
};
