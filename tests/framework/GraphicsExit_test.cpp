// In a process of its own: it leaves the graphics singletons for the exit.
#include <gtest/gtest.h>

#include <string>

#include "framework/ZqDirect3D.h"
#include "framework/ZqShaderManager.h"
#include "framework/ZqTexture.h"
#include "framework/ZqWindow.h"

// The game's last word on the GPU is said by the singletons' destructors at exit:
// they must find everything still releasable (run under the sanitizers this also
// checks nothing leaks and no GL call comes after its context).
TEST(Direct3DExit, SingletonsLeftForTheExitReleaseCleanly) {
    ZqWindow window;
    ASSERT_TRUE(window.Create(1280, 720, "GfxExit", "GfxExitWindow"));
    std::string err;
    ASSERT_TRUE(ZqDirect3D::GetInstance().Init(window.m_hWnd, 1280, 720, false, err)) << err;
    ZqShaderManager::GetInstance().Init();
    static ZqTexture leftover;  // a texture of the game's table, released by nobody
    const std::uint8_t texel[4] = {1, 2, 3, 4};
    D3D11_SUBRESOURCE_DATA data{};
    data.pSysMem = texel;
    data.SysMemPitch = 4;
    ASSERT_TRUE(leftover.Create(1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, 1, &data));
    ZqShaderManager::GetInstance().m_spriteShader.DrawBox(0, 0, 4, 4, nullptr, true);
    window.Release();  // as the game's window is gone by then (closing it ends the loop)
}
