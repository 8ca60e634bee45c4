/*
 * Defines the camera and light constant blocks as the shaders read them, and the single object
 * that holds them together with the shaders. The field order and padding are part of the contract
 * with the shader text and must change on both sides together.
 */
#pragma once
#include "framework/ZqConstantBuffer.h"
#include "framework/ZqEffectShader.h"
#include "framework/ZqSpriteShader.h"
#include "framework/ZqStandardShader.h"
#include "platform/SimpleMath.h"

// Each three-float vector shares a 16-byte register with the scalar after it: 64 + 64 + 16 + 16 =
// 160 bytes.
struct cbCamera {
    DirectX::SimpleMath::Matrix g_mV;
    DirectX::SimpleMath::Matrix g_mP;
    DirectX::SimpleMath::Vector3 g_CamPos{0.0f, 0.0f, 0.0f};
    std::int32_t g_DistanceFogEnable = 0;
    DirectX::SimpleMath::Vector3 g_DistanceFogColor{1.0f, 1.0f, 1.0f};
    float g_DistanceFogDensity = 0.001f;
};
static_assert(sizeof(cbCamera) == 160);

// The shader block starts each vec3 on a 16-byte boundary, so the pads keep the next vector at 16
// and 32.
struct cbLight {
    DirectX::SimpleMath::Vector3 g_AmbientLight{0.3f, 0.3f, 0.3f};
    float pad0 = 0.0f;
    // Points the way the light travels, here straight down; the pixel program negates it to get
    // the direction towards the light.
    DirectX::SimpleMath::Vector3 g_DL_Dir{0.0f, -1.0f, 0.0f};
    float pad1 = 0.0f;
    DirectX::SimpleMath::Vector3 g_DL_Color{1.0f, 1.0f, 1.0f};
    float pad2 = 0.0f;
};
static_assert(sizeof(cbLight) == 48);

// Owns every shader of the program. Only the sprite shader ever draws.
class ZqShaderManager {
public:
    static ZqShaderManager& GetInstance();

    void Init();
    void Release();

    ZqStandardShader m_standardShader;
    ZqEffectShader m_effectShader;
    ZqSpriteShader m_spriteShader;
    ZqConstantBuffer<cbCamera> m_cbCamera;
    ZqConstantBuffer<cbLight> m_cbLight;

    ZqShaderManager(const ZqShaderManager&) = delete;
    ZqShaderManager& operator=(const ZqShaderManager&) = delete;

private:
    ZqShaderManager() = default;
    ~ZqShaderManager();
};
