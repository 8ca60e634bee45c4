/*
 * Keeps one spark crackling by giving it a short random life and a new birth once that life runs
 * out. SpawnRandom draws the values and Spawn stores them; Update then ages, stretches and turns
 * the spark and builds the matrix that Draw uses, so Update has to run before Draw. m_life steers
 * all of it: at 0 the spark is neither moved nor drawn.
 */
#include "game/world/CrystalSparkle.h"

#include "framework/MathHelpers.h"
#include "framework/SpriteTransformScope.h"
#include "game/world/ObjectSprite.h"
#include "platform/CRT.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;

namespace {
constexpr float kBirthGrowth = 0.1f;

double Random() { return rand() / 32767.0; }

// Six steps of 5 from -10 to 15, so the spread leans to the positive side: a remainder of 0 gives
// -10, a remainder of 5 gives 15.
int RandomOffset() { return (rand() % 6) * 5 - 10; }
}  // namespace

void CrystalSparkle::SetTexture(const ZqTexture* texture) {
    if (texture != nullptr) m_texture = texture;
}

void CrystalSparkle::Reset() {
    m_offsetX = 0.0f;
    m_offsetY = 0.0f;
    m_scaleX = 1.0f;
    m_scaleY = 1.0f;
    m_growthX = kBirthGrowth;
    m_growthY = kBirthGrowth;
    m_respawn = false;
    m_life = 0;
}

void CrystalSparkle::Spawn(float offsetX, float offsetY, float /*speedX*/, float /*speedY*/, float scaleX, float scaleY,
                           bool respawn, int life, float angle) {
    // A sparkle still alight keeps its course; the speeds are always 0 and never used.
    if (m_life > 0) return;
    m_offsetX = offsetX;
    m_offsetY = offsetY;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_respawn = respawn;
    m_life = life;
    m_angle = angle;
    m_maxLife = static_cast<float>(life);
}

void CrystalSparkle::SpawnRandom() {
    // The birth values are drawn in this fixed order.
    const float angle = static_cast<float>(Random() * 360.0);
    // With rand() running from 0 to 32767 this is 10 to 40 frames, never 0, so m_maxLife is above
    // 0 when Draw divides by it.
    const int life = static_cast<int>(Random() * 30.0 + 10.0);
    const float scaleX = static_cast<float>(Random());
    const float scaleY = static_cast<float>(Random());
    const float offsetX = static_cast<float>(RandomOffset());
    const float offsetY = static_cast<float>(RandomOffset());
    Spawn(offsetX, offsetY, 0.0f, 0.0f, scaleX, scaleY, true, life, angle);
}

void CrystalSparkle::Update(float x, float y) {
    if (m_life <= 0) return;
    --m_life;
    m_scaleX += m_growthX;
    m_scaleY += m_growthY;
    m_growthX += 0.001f;
    m_growthY += 0.002f;
    // A half turn whenever 1, 6, 11 and so on frames are left: a life of 10 flips twice, at 6 and
    // at 1.
    if (m_life % 5 == 1) m_angle += 180.0f;
    if (rand() % 1000 == 0) {
        // A rare flash: the spark jumps to the centre and stretches.
        m_growthX = 0.0f;
        m_growthY = 0.0f;
        m_offsetX = 0.0f;
        m_offsetY = 0.0f;
        m_scaleX *= 2.0f;
        m_scaleY *= 4.0f;
    }
    MakeTransform(&m_world, 7, m_scaleX, m_scaleY, 1.0f, m_angle, x + m_offsetX, y + m_offsetY);
    // Spawn refuses while m_life is above 0, so the rebirth waits for 0. Spawn leaves the growth
    // alone, so it is set back here after creeping up.
    if (m_life == 0 && m_respawn) {
        SpawnRandom();
        m_growthX = kBirthGrowth;
        m_growthY = kBirthGrowth;
    }
}

void CrystalSparkle::Draw() {
    if (m_life <= 0) return;
    SpriteTransformScope scope(m_world);
    objectsprite::Draw(m_texture, 0, 0, 32, 32, Rectangle(0, 0, 32, 32),
                       Color(1.0f, 1.0f, 1.0f, static_cast<float>(m_life) / m_maxLife));
}
