/*
 * Describes a puff that is filled once by Spawn and then changes by fixed steps and factors, with
 * no link to the code that launched it. IsLive tells the owner which slots can be filled again.
 */
#pragma once
#include "framework/HelperBundle.h"
#include "platform/SimpleMath.h"

class ZqTexture;

// One puff of the astronaut's exhaust, flame or smoke.
class JetParticle {
public:
    void Spawn(float x, float y, float vx, float vy, float scaleX, float scaleY, float scaleZ, float growX,
               float growY, float growZ, DirectX::SimpleMath::Color colour, DirectX::SimpleMath::Color colourFade,
               float rotationDeg, float rotationSpeedDeg, float lifeSeconds, bool live);
    void Update(DirectX::SimpleMath::Vector2 offset);
    void Draw();
    bool IsLive() const { return m_live; }
    void SetTexture(const ZqTexture* texture);

    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_vx = 0.0f;
    float m_vy = 0.0f;
    DirectX::SimpleMath::Vector3 m_scale{1.0f, 1.0f, 1.0f};
    // Multiplied into the scale at each Update; 1 means no change.
    DirectX::SimpleMath::Vector3 m_scaleGrowth{1.0f, 1.0f, 1.0f};
    DirectX::SimpleMath::Color m_colour{1.0f, 1.0f, 1.0f, 1.0f};
    // Multiplied into the colour at each Draw, the fourth value into the opacity.
    DirectX::SimpleMath::Color m_colourFade{1.0f, 1.0f, 1.0f, 1.0f};
    float m_life = 100.0f;
    // Counted in updates, unlike m_life, which is in seconds.
    float m_age = 0.0f;
    float m_rotation = 0.0f;
    float m_rotationSpeed = 0.0f;
    bool m_live = false;
    DirectX::SimpleMath::Matrix m_world;
    const ZqTexture* m_texture = nullptr;
    HelperBundle m_helpers;
};
