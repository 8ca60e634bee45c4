/*
 * Checks that the shader manager's Init creates the shaders and their constant buffers, binds the
 * camera and light blocks and fills in their starting values, and that Release or a repeated Init
 * leaks nothing. The fixture has already run Init when a test body starts. The manager is one
 * shared object, so the last test ends by making the sprite shader usable again.
 */
#include "framework/ZqShaderManager.h"

#include "tests/framework/GraphicsFixture.h"

using ShaderManager = GraphicsTest;

TEST_F(ShaderManager, InitMakesEveryShaderAndBindsTheCameraAndLightBlocks) {
    ZqShaderManager& m = ZqShaderManager::GetInstance();
    EXPECT_NE(m.m_standardShader.m_vertexShader, nullptr);
    EXPECT_NE(m.m_standardShader.m_inputLayout, nullptr);
    EXPECT_NE(m.m_standardShader.m_pixelShader, nullptr);
    EXPECT_NE(m.m_standardShader.m_cbObject.m_buffer.m_pBuffer, nullptr);
    EXPECT_NE(m.m_standardShader.m_cbMaterial.m_buffer.m_pBuffer, nullptr);
    EXPECT_NE(m.m_effectShader.m_inputLayout, nullptr);
    EXPECT_NE(m.m_effectShader.m_cbPerObject.m_buffer.m_pBuffer, nullptr);
    EXPECT_NE(m.m_spriteShader.m_spriteBatch, nullptr);
    EXPECT_NE(m.m_spriteShader.m_pointSampler, nullptr);
    EXPECT_NE(m.m_spriteShader.m_linearSampler, nullptr);
    EXPECT_NE(m.m_spriteShader.m_cullNoneState, nullptr);

    ID3D11DeviceContext* c = ZqDirect3D::GetInstance().m_context;
    ID3D11Buffer* bound[2] = {};
    // Two slots from 7 on: the camera block is at 7 and the light block at 8. Each returned buffer
    // carries an added reference.
    c->VSGetConstantBuffers(7, 2, bound);
    EXPECT_EQ(bound[0], m.m_cbCamera.m_buffer.m_pBuffer);
    EXPECT_EQ(bound[1], m.m_cbLight.m_buffer.m_pBuffer);
    for (ID3D11Buffer* b : bound) {
        if (b) b->Release();
    }
    c->PSGetConstantBuffers(8, 1, bound);
    EXPECT_EQ(bound[0], m.m_cbLight.m_buffer.m_pBuffer);
    if (bound[0]) bound[0]->Release();

    // The camera is computed into the CPU copy only, for a 16:9 back buffer.
    EXPECT_TRUE(m.m_cbCamera.m_dirty);
    // 1.7320508 is 1 / tan(30 degrees), a vertical field of view of 60 degrees. Divided by the
    // aspect 1280 / 720 = 1.7778 it gives about 0.9743 for the horizontal scale.
    EXPECT_NEAR(m.m_cbCamera.m_data.g_mP.m[0][0], 1.7320508f / (1280.0f / 720.0f), 1e-6);
    EXPECT_FLOAT_EQ(m.m_cbCamera.m_data.g_mP.m[1][1], 1.7320508f);
    EXPECT_FLOAT_EQ(m.m_cbCamera.m_data.g_mP.m[2][3], 1.0f);
    EXPECT_FLOAT_EQ(m.m_cbCamera.m_data.g_mV.m[3][2], 5.0f);
    EXPECT_FLOAT_EQ(m.m_cbLight.m_data.g_DL_Dir.y, -1.0f);
    EXPECT_FLOAT_EQ(m.m_cbCamera.m_data.g_DistanceFogDensity, 0.001f);
}

TEST_F(ShaderManager, ReleaseLetsGoOfEverythingAndASecondInitStartsAfresh) {
    ZqShaderManager& m = ZqShaderManager::GetInstance();
    const int withShaders = testseam::LiveGfxObjects();
    m.Init();  // again: the first set must not be leaked
    EXPECT_EQ(testseam::LiveGfxObjects(), withShaders);
    m.Release();
    m.Release();
    EXPECT_EQ(m.m_standardShader.m_vertexShader, nullptr);
    EXPECT_EQ(m.m_spriteShader.m_spriteBatch, nullptr);
    EXPECT_EQ(m.m_cbCamera.m_buffer.m_pBuffer, nullptr);
    EXPECT_TRUE(m.m_cbLight.m_dirty);
    EXPECT_EQ(m.m_spriteShader.m_cbSprite.m_buffer.m_usage, D3D11_USAGE_DEFAULT);
}

TEST_F(ShaderManager, SpriteShaderFailsCleanlyWhenAProgramIsRefused) {
    ZqSpriteShader& s = ZqShaderManager::GetInstance().m_spriteShader;
    struct Case {
        const char* name;
        testseam::GfxCall call;
    };
    const Case cases[] = {
        {"vertex program", testseam::GfxCall::CreateVertexShader},
        {"input layout", testseam::GfxCall::CreateInputLayout},
        {"pixel program", testseam::GfxCall::CreatePixelShader},
    };
    for (const Case& c : cases) {
        testseam::FailGfxCall(c.call);
        // The shader was complete before this call, so the null checks cover both the earlier set
        // and whatever this Init made before the refused step.
        EXPECT_FALSE(s.Init()) << c.name;
        EXPECT_EQ(s.m_vertexShader, nullptr) << c.name;
        EXPECT_EQ(s.m_inputLayout, nullptr) << c.name;
        EXPECT_EQ(s.m_pixelShader, nullptr) << c.name;
    }
    testseam::ClearGfxFailures();
    EXPECT_TRUE(s.Init());
}
