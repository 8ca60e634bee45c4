#pragma once
#include "platform/SimpleMath.h"

class StageScene;
class ZqTexture;

// The 'X' square: swallows the astronaut when it comes near, draws it into its
// centre and drops it on a random open square within 30 rows.
class BlackHole {
public:
    BlackHole() = default;

    void SetStage(StageScene* stage);
    void SetTexture(const ZqTexture* texture);
    void SetCamera(const DirectX::SimpleMath::Vector2* camera);
    void SetRow(int row);
    void Init(float x, float y);

    void Update();
    void UpdateMatrix();
    void Draw();

    const ZqTexture* m_texture = nullptr;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_homeX = 0.0f;
    float m_homeY = 0.0f;
    DirectX::SimpleMath::Matrix m_world;
    int m_rowSpan = 30;
    bool m_active = true;
    int m_pullSpeed = 2;
    int m_drawSize = 600;
    int m_sheetRow = 0;
    int m_frameCounter = 0;
    float m_captureRadius = 100.0f;
    int m_mapRow = 0;
    const DirectX::SimpleMath::Vector2* m_camera = nullptr;
    StageScene* m_stage = nullptr;

private:
    void Drop();
};
