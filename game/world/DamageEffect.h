#pragma once
#include <array>

#include "platform/SimpleMath.h"

class ZqTexture;

// The red burst of three growing glows over the astronaut when it is hit.
class DamageEffect {
public:
    struct Glow {
        float x = 0.0f;
        float y = 0.0f;
        DirectX::SimpleMath::Matrix world;
        DirectX::SimpleMath::Vector3 scale{0.0f, 0.0f, 0.0f};  // z stays 0
        bool visible = false;
    };

    void Reset();
    void SetActive(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }
    int GetCounter() const { return m_counter; }
    void Update(float x, float y);
    void UpdateMatrix(float cameraX, float cameraY);
    void Draw(const ZqTexture* base);

    std::array<Glow, 3> m_glows;
    bool m_active = false;
    int m_counter = 0;
};
