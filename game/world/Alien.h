/*
 * Holds the state of a walking hazard together with its fixed pool of bullets. Stage, camera,
 * textures and position link are borrowed pointers, so what they point to must outlive the object.
 * Each frame runs Update, then UpdateMatrix, then Draw.
 */
#pragma once
#include <array>

#include "framework/HelperBundle.h"
#include "game/world/AlienBullet.h"
#include "platform/SimpleMath.h"

class StageScene;
class ZqTexture;

// A walking shooter '<' or '>': walks along its row, turns at '?' markers and
// shoots at the astronaut when it is near, ahead and above.
class Alien {
public:
    static constexpr int kBulletCount = 5;
    static constexpr int kWalkingRight = 1;
    static constexpr int kWalkingLeft = 2;

    Alien() = default;
    ~Alien() = default;

    void SetTexture(const ZqTexture* texture);
    void SetBulletTexture(const ZqTexture* tileBase);
    void SetPositionLink(DirectX::SimpleMath::Vector2* cellCentre);
    void SetStage(StageScene* stage);
    void SetCamera(const DirectX::SimpleMath::Vector2* camera);
    void SetRange(float range);
    void Init(float x, float y);

    void Update();
    void UpdateMatrix();
    void Draw();

    const ZqTexture* m_texture = nullptr;
    float m_x = 0.0f;
    float m_y = 0.0f;
    DirectX::SimpleMath::Matrix m_world;
    float m_facing = 1.0f;
    int m_direction = kWalkingRight;
    bool m_active = true;
    int m_walkSpeed = 2;
    float m_halfSize = 32.0f;
    float m_size = 64.0f;
    int m_frameCounter = 0;
    int m_animationFrame = 0;
    // Full width of the firing cone in degrees; half of it lies on either side of m_aimCentre.
    float m_aimCone = 90.0f;
    float m_range = 300.0f;
    float m_aimCentre = 0.0f;
    std::array<AlienBullet, kBulletCount> m_bullets;
    // Reaches the bullets only through Init.
    const ZqTexture* m_bulletTextureBase = nullptr;
    const DirectX::SimpleMath::Vector2* m_camera = nullptr;
    StageScene* m_stage = nullptr;
    // Optional; when set, UpdateMatrix overwrites the target with the walker's position.
    DirectX::SimpleMath::Vector2* m_positionLink = nullptr;
    HelperBundle m_helpers;
};
