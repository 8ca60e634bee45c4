/*
 * Gives each test a window of its own with the device and shader singletons set up on it, so
 * drawing can be checked by reading pixels back. A test clears, draws and calls Present, which
 * returns the captured frame for Pixel and Near to examine. Setup goes window, device, shaders,
 * and teardown runs the other way, because each stage is built on the one before.
 */
#pragma once
// A window with the game's device on it, for tests that draw for real (offscreen).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

#include "framework/ZqDirect3D.h"
#include "framework/ZqShaderManager.h"
#include "framework/ZqWindow.h"
#include "platform/TestSeam.h"

class GraphicsTest : public ::testing::Test {
public:
    struct Rgba {
        int r, g, b, a;
    };

protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override {
        // A class registers once per process: each test gets its own.
        static int windows = 0;
        const std::string className = "GfxTestWindow" + std::to_string(++windows);
        ASSERT_TRUE(m_window.Create(kWidth, kHeight, "GfxTest", className));
        std::string err;
        ASSERT_TRUE(ZqDirect3D::GetInstance().Init(m_window.m_hWnd, kWidth, kHeight, false, err)) << err;
        ZqShaderManager::GetInstance().Init();
        testseam::ReadBackFrames(true);
    }

    void TearDown() override {
        testseam::ReadBackFrames(false);
        testseam::RecordDraws(false);
        ZqShaderManager::GetInstance().Release();
        ZqDirect3D::GetInstance().Release();
        // Counted only after both singletons have let go, so a test that keeps a texture or buffer
        // alive fails here.
        EXPECT_EQ(testseam::LiveGfxObjects(), 0) << "something still holds a Direct3D object";
        m_window.Release();
    }

    static ZqSpriteShader& Sprites() { return ZqShaderManager::GetInstance().m_spriteShader; }

    // Clears to a known colour, as the main loop does at the start of a frame.
    static void Clear(float r, float g, float b) {
        ZqDirect3D& d3d = ZqDirect3D::GetInstance();
        const float colour[4] = {r, g, b, 1.0f};
        d3d.m_context->ClearRenderTargetView(d3d.m_backBufferView, colour);
        d3d.m_context->ClearDepthStencilView(d3d.m_depthStencilView, D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 1.0f, 0);
    }

    static const testseam::Frame& Present() {
        ZqDirect3D::GetInstance().m_swapChain->Present(0, 0);
        return testseam::LastFrame();
    }

    // Four bytes per pixel, rows from the top: (840, 260) in a 1280 wide frame starts at byte (260
    // * 1280 + 840) * 4 = 1334560. Nothing checks x and y against the frame.
    static Rgba Pixel(const testseam::Frame& f, int x, int y) {
        const std::uint8_t* p = &f.rgba[(static_cast<size_t>(y) * f.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Alpha is not compared; a difference of exactly the tolerance still passes.
    static bool Near(Rgba p, int r, int g, int b, int tolerance = 1) {
        return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
    }

    ZqWindow m_window;
};

inline std::ostream& operator<<(std::ostream& os, const GraphicsTest::Rgba& p) {
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}
