/*
 * Holds the helper's own state along with fixed pools of sparkles and heal sprites, so a visit
 * allocates nothing. The stage and texture are plain pointers that this class never deletes, and
 * they must outlive its use of them. SetStage has to come before Activate, which does nothing
 * without a stage.
 */
#pragma once
#include <array>

#include "game/world/HealSprite.h"
#include "game/world/HomingSparkle.h"
#include "platform/SimpleMath.h"

class StageScene;
class ZqTexture;

// The little helper a crystal calls in: floats behind the astronaut and sends
// it a healing sparkle every 10 frames until its gauge of 100 is spent.
class HealCompanion {
public:
    // A full gauge of 100 pays for 100 launches at 1 each, so the pool has a slot for every launch
    // of one visit.
    static constexpr int kSparkleCount = 100;
    static constexpr int kHealSpriteCount = 5;

    HealCompanion() = default;

    void SetStage(StageScene* stage);
    void SetTexture(const ZqTexture* texture);
    void SetHealTexture(const ZqTexture* texture);
    void Reset();
    void Activate();
    void OnSparkleArrived();

    void Update();
    void UpdateMatrix();
    void Draw();
    void DrawHealSprites();
    void CheckWallOverlap();

    bool IsActive() const { return m_active; }
    float GetGauge() const { return m_gauge; }
    int GetSparklesInFlight() const { return m_sparklesInFlight; }

    float m_halfSize = 32.0f;
    float m_offsetDistance = 70.0f;
    float m_gaugeMax = 100.0f;
    StageScene* m_stage = nullptr;
    const ZqTexture* m_texture = nullptr;
    DirectX::SimpleMath::Matrix m_world;
    DirectX::SimpleMath::Vector2 m_position;
    DirectX::SimpleMath::Vector2 m_velocity;
    // The astronaut's velocity from the frame before, which the helper moves with.
    DirectX::SimpleMath::Vector2 m_lastPlayerVelocity;
    float m_previousFacing = 0.0f;
    float m_facing = 0.0f;
    // From m_position to the drawn place, and also where sparkles start.
    DirectX::SimpleMath::Vector2 m_offset;
    float m_gauge = 0.0f;
    bool m_active = false;
    int m_frameCounter = 0;
    float m_cellHalfSize = 32.0f;
    std::array<HomingSparkle, kSparkleCount> m_sparkles;
    int m_launchInterval = 10;
    int m_launchCounter = 0;
    int m_sparklesInFlight = 0;
    std::array<HealSprite, kHealSpriteCount> m_healSprites;
    int m_dropInterval = 10;
    int m_dropCounter = 0;
};
