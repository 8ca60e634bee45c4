/*
 * Sets up the three shaders and the camera and light blocks they share, all held by one instance.
 * Init needs ZqDirect3D to be initialised already: without a context it stops after the shaders
 * and creates neither block.
 */
#include "framework/ZqShaderManager.h"

#include "framework/ZqDirect3D.h"
#include "framework/ZqTexture.h"

ZqShaderManager& ZqShaderManager::GetInstance() {
    static ZqShaderManager instance;
    return instance;
}

ZqShaderManager::~ZqShaderManager() {
    m_cbLight.Release();
    m_cbCamera.Release();
    m_spriteShader.Release();
    m_spriteShader.m_cbSprite.Release();
    m_spriteShader.m_cbProjection.Release();
    m_effectShader.Release();
    m_standardShader.Release();
}

void ZqShaderManager::Init() {
    m_standardShader.Init();
    m_effectShader.Init();
    m_spriteShader.Init();

    ZqDirect3D& d3d = ZqDirect3D::GetInstance();
    ID3D11DeviceContext* context = d3d.m_context;
    if (!context) return;

    // The GPU copy keeps the defaults: nothing uploads the camera computed below,
    // and no program that reads it is ever bound.
    D3D11_SUBRESOURCE_DATA camera{};
    camera.pSysMem = &m_cbCamera.m_data;
    m_cbCamera.m_buffer.Create(D3D11_BIND_CONSTANT_BUFFER, sizeof(cbCamera), D3D11_USAGE_DYNAMIC, &camera);
    // Slot 7 is the b7 of the programs' slot lines. Create has to come first, because the bind
    // reads the buffer pointer at this moment; a buffer created anew later must be bound again.
    context->VSSetConstantBuffers(7, 1, m_cbCamera.GetBuffer());
    context->PSSetConstantBuffers(7, 1, m_cbCamera.GetBuffer());

    D3D11_TEXTURE2D_DESC backBuffer{};
    if (d3d.m_backBufferView) GetTextureInfo(d3d.m_backBufferView, backBuffer);
    // Without a view the height stays 0, and the aspect falls back to a square instead of dividing
    // by zero.
    const float aspect = backBuffer.Height > 0
                             ? static_cast<float>(backBuffer.Width) / static_cast<float>(backBuffer.Height)
                             : 1.0f;
    constexpr float c = 1.7320508f;  // cot(30 degrees): a 60-degree vertical field of view
    cbCamera& cam = m_cbCamera.EditData();
    cam.g_mV = DirectX::SimpleMath::Matrix::CreateTranslation(0.0f, 0.0f, 5.0f);
    // For row vectors: w becomes z, and depth is 1.00001 * (z - 0.01) / z. That gives 0 at z =
    // 0.01 and reaches 1 near z = 1000. At 1280 by 720 the x scale is 1.732 / 1.778 = 0.974.
    cam.g_mP = DirectX::SimpleMath::Matrix(c / aspect, 0, 0, 0,
                                           0, c, 0, 0,
                                           0, 0, 1.00001f, 1,
                                           0, 0, -0.01f * 1.00001f, 0);

    D3D11_SUBRESOURCE_DATA light{};
    light.pSysMem = &m_cbLight.m_data;
    m_cbLight.m_buffer.Create(D3D11_BIND_CONSTANT_BUFFER, sizeof(cbLight), D3D11_USAGE_DYNAMIC, &light);
    context->VSSetConstantBuffers(8, 1, m_cbLight.GetBuffer());
    context->PSSetConstantBuffers(8, 1, m_cbLight.GetBuffer());
}

void ZqShaderManager::Release() {
    m_standardShader.Release();
    m_effectShader.Release();
    m_spriteShader.Release();
    m_cbCamera.Release();
    m_cbLight.Release();
}
