#pragma once
#include <array>

#include "game/world/Particle.h"
#include "platform/SimpleMath.h"

class ZqTexture;

// The goal 'P': the portal picture over a glowing cloud of particles that are
// reborn at the portal and drift away. Touching it is the astronaut's business.
class Portal {
public:
    static constexpr int kParticleCount = 200;

    Portal() = default;
    ~Portal() = default;

    void SetTextures(const ZqTexture* tileBase, const ZqTexture* particleTexture);
    void Init(float x, float y);
    void Update(const DirectX::SimpleMath::Vector2* camera);
    void UpdateMatrix(const DirectX::SimpleMath::Vector2* camera);
    void Draw();

    const ZqTexture* m_tileBase = nullptr;          // slot 4; the portal picture is the next slot
    const ZqTexture* m_particleTexture = nullptr;   // slot 38
    float m_x = 0.0f;
    float m_y = 0.0f;
    DirectX::SimpleMath::Matrix m_world;
    std::array<Particle, kParticleCount> m_particles;
};
