#pragma once
#include <array>

#include "framework/HelperBundle.h"
#include "game/world/Particle.h"
#include "platform/SimpleMath.h"

class ZqTexture;

// The bar at the left edge of the stage: the goal at its top, a small
// astronaut that climbs with the real one, and a burst around the goal.
class StageProgressMap {
public:
    static constexpr int kParticleCount = 200;

    void SetTextures(const ZqTexture* particle, const ZqTexture* frame, const ZqTexture* astronaut,
                     const ZqTexture* portal);
    void Enter();
    void SetRange(float goalY, float startY);
    void Update(float playerX, float playerY);
    void Draw();

    struct Sprite {
        float x = 0.0f;
        float y = 0.0f;
        DirectX::SimpleMath::Matrix world;
    };

    const ZqTexture* m_particleTexture = nullptr;
    const ZqTexture* m_frameTexture = nullptr;
    const ZqTexture* m_astronautTexture = nullptr;
    const ZqTexture* m_portalTexture = nullptr;
    HelperBundle m_helpers;
    std::array<Particle, kParticleCount> m_particles;
    float m_scale = 0.0f;
    Sprite m_bar;
    Sprite m_marker;
    Sprite m_goal;
};
