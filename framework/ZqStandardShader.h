/*
 * Declares a model shader's GPU objects and the CPU side of its two constant buffers, one for the
 * object and one for its material. Field order and padding fix the byte layout the GPU receives.
 */
#pragma once
#include "framework/ZqConstantBuffer.h"
#include "platform/D3D11.h"
#include "platform/SimpleMath.h"

struct cbObject {
    DirectX::SimpleMath::Matrix g_mW;
    DirectX::SimpleMath::Vector2 g_UVOffset{0.0f, 0.0f};
    DirectX::SimpleMath::Vector2 g_UVTiling{1.0f, 1.0f};
    std::int32_t g_LightEnable = 1;
    // The fields before this take 64 + 8 + 8 + 4 = 84 bytes; three more ints reach 96, a multiple
    // of 16 as D3D11 requires.
    std::int32_t pad[3] = {};
};
static_assert(sizeof(cbObject) == 96);

struct ZqMaterial {
    DirectX::SimpleMath::Vector4 BaseColor;
    DirectX::SimpleMath::Vector3 Emissive;
    float Metallic = 0.0f;
    float Roughness = 0.0f;
    // Emissive and Metallic fill one 16-byte row together, so Roughness starts at 32 and this
    // padding ends the struct at 48.
    float pad[3] = {};
};

struct cbMaterial {
    ZqMaterial g_Material;
};
static_assert(sizeof(cbMaterial) == 48);

// Lit, textured model shader. Created and released with the shader manager; the
// game never draws with it.
class ZqStandardShader {
public:
    ZqStandardShader() = default;
    ~ZqStandardShader();
    ZqStandardShader(const ZqStandardShader&) = delete;
    ZqStandardShader& operator=(const ZqStandardShader&) = delete;

    bool Init();
    void Release();

    ID3D11VertexShader* m_vertexShader = nullptr;
    ID3D11InputLayout* m_inputLayout = nullptr;
    ID3D11PixelShader* m_pixelShader = nullptr;
    ZqConstantBuffer<cbObject> m_cbObject;
    ZqConstantBuffer<cbMaterial> m_cbMaterial;
};
