#pragma once
#include <array>

#include "game/world/CrystalSparkle.h"
#include "platform/SimpleMath.h"

class StageScene;
class ZqTexture;

// The 'J' item: a gem that falls onto the solid cells below it and calls the
// heal companion when the astronaut touches it.
class Crystal {
public:
    static constexpr int kSparkleCount = 10;

    Crystal() = default;
    ~Crystal() = default;

    void SetStage(StageScene* stage);
    void SetTexture(const ZqTexture* texture);
    void SetSparkleTexture(const ZqTexture* texture);
    void Init(float x, float y);

    void CollideWithCells();
    void Update();
    void UpdateMatrix();
    void Draw();

    float m_halfSize = 32.0f;
    float m_gravity = 1.0f;
    float m_cellHalfSize = 32.0f;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_vx = 0.0f;
    float m_vy = 0.0f;
    DirectX::SimpleMath::Matrix m_world;
    const ZqTexture* m_texture = nullptr;
    bool m_live = false;
    StageScene* m_stage = nullptr;
    std::array<CrystalSparkle, kSparkleCount> m_sparkles;
};
