/*
 * Turns frame ticks into minutes and seconds and draws them with a colon between. Tick runs once a
 * frame and carries frames into seconds and seconds into minutes, taking the length of a second
 * from the frame rate held by Application. Draw hands one pen position through DrawNumber, which
 * moves it right after each digit, so a longer minutes value pushes the colon and the seconds
 * along. SetTextures has to come before drawing.
 */
#include "game/world/Stopwatch.h"

#include "framework/SpriteTransformScope.h"
#include "framework/TransformHelper.h"
#include "framework/ZqShaderManager.h"
#include "framework/ZqSpriteShader.h"
#include "framework/ZqTexture.h"
#include "game/Application.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Matrix;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

void Stopwatch::Reset() {
    m_frames = 0;
    m_seconds = 0;
    m_minutes = 0;
    m_running = 1;
}

void Stopwatch::Tick() {
    if (m_running == 0) return;
    ++m_frames;
    // While the first second has not been measured (rate 0) every tick is a second.
    if (m_frames >= Application::GetInstance().m_fps) {
        ++m_seconds;
        m_frames = 0;
        if (m_seconds >= 60) {
            ++m_minutes;
            m_seconds = 0;
        }
    }
}

// Values other than 0 and 1 are ignored. The counters are left alone, so a stopped clock goes on
// from the same time.
void Stopwatch::SetRunning(int state) {
    if (state == 0 || state == 1) m_running = state;
}

void Stopwatch::SetTextures(const ZqTexture* digitBase, const ZqTexture* colon) {
    m_digitBase = digitBase;
    m_colon = colon;
}

void Stopwatch::DrawNumber(int value, float& penX, float y, int w, int h, const Color* colour) {
    // At least two digits; a hundred minutes and more take as many as they need.
    int digits[12];
    int count = 0;
    unsigned int rest = value < 0 ? 0u : static_cast<unsigned int>(value);
    // Digits are collected lowest first, so 125 is stored as 5, 2, 1 and the drawing loop reads
    // the array backwards. The do form still yields a digit for 0.
    do {
        digits[count++] = static_cast<int>(rest % 10);
        rest /= 10;
    } while (rest != 0 && count < 12);
    if (count < 2) digits[count++] = 0;
    for (int i = count - 1; i >= 0; --i) {
        Matrix world = Matrix::CreateTranslation(penX, y, 0.0f);
        DrawDigit(digits[i], w, h, &world, colour);
        penX += static_cast<float>(w);
    }
}

void Stopwatch::Draw(float x, float y, int digitW, int digitH, const Color* colour) {
    TransformHelper().ApplyToSprite();
    float penX = x;
    DrawNumber(m_minutes, penX, y, digitW, digitH, colour);
    {
        // The colon keeps its own size and sits lower than the digits' centres.
        SpriteTransformScope scope(Matrix::CreateTranslation(penX, y + 30.0f, 0.0f));
        const Rectangle source(0, 0, 150, 150);
        const Vector2 pivot(0.5f, 0.5f);
        ZqShaderManager::GetInstance().m_spriteShader.DrawTex(m_colon, 30, 30, 30, 30, &source, colour, &pivot);
    }
    penX += static_cast<float>(digitW);
    DrawNumber(m_seconds, penX, y, digitW, digitH, colour);
}

void Stopwatch::DrawDigit(int digit, int w, int h, Matrix* world, const Color* colour) {
    if (world == nullptr) return;
    const int d = (digit >= 0 && digit <= 9) ? digit : 0;
    {
        SpriteTransformScope scope(*world);
        const Rectangle source(0, 0, 110, 150);
        const Vector2 pivot(0.5f, 0.5f);
        // The digit is an offset from the first texture, so the ten digit textures must lie side
        // by side in order 0 to 9.
        const ZqTexture* texture = m_digitBase != nullptr ? m_digitBase + d : nullptr;
        ZqShaderManager::GetInstance().m_spriteShader.DrawTex(texture, w, h, w, h, &source, colour, &pivot);
    }
    *world = Matrix::Identity;
}
