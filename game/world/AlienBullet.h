#pragma once
#include "framework/HelperBundle.h"
#include "platform/SimpleMath.h"

class ZqTexture;

// One shot of a walking shooter: flies straight for 120 moves and costs the
// astronaut 1 oxygen when it hits.
class AlienBullet {
public:
    AlienBullet() = default;
    ~AlienBullet() = default;

    void ResetSpeed();
    void SetTexture(const ZqTexture* tileBase);
    void SetCamera(const DirectX::SimpleMath::Vector2* camera);
    void Fire(float x, float y, float angleRadians);
    void Move();

    bool IsLive() const { return m_live; }
    void SetLive(bool live) { m_live = live; }
    float GetDamage() const { return m_damage; }
    float GetHalfSize() const { return m_halfSize; }
    DirectX::SimpleMath::Vector2 GetPosition() const { return {m_x, m_y}; }

    void UpdateMatrix();
    void Draw();

    const ZqTexture* m_texture = nullptr;   // the tile base; the bullet picture is two slots on
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_speedX = 0.0f;
    float m_speedY = 0.0f;
    float m_angle = 0.0f;                   // radians
    DirectX::SimpleMath::Matrix m_world;
    bool m_live = false;
    float m_halfSize = 16.0f;
    float m_damage = 1.0f;
    int m_life = 0;
    const DirectX::SimpleMath::Vector2* m_camera = nullptr;
    HelperBundle m_helpers;
};
