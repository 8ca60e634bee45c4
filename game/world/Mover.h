#pragma once
#include "framework/HelperBundle.h"
#include "platform/SimpleMath.h"

class StageScene;
class ZqTexture;

// A block that shuttles along one axis and carries its map cell with it: the
// moving spike block 'E' and the platforms 'M' (sideways) and 'U' (up and down).
class Mover {
public:
    Mover() = default;

    void SetCamera(const DirectX::SimpleMath::Vector2* camera);
    void SetStage(StageScene* stage);
    void SetPositionLink(DirectX::SimpleMath::Vector2* cellCentre);
    void SetTexture(const ZqTexture* texture);
    void SetType(char type);

    void InitHorizontal(float x, float y);
    void InitVertical(float x, float y);

    void UpdateHorizontal();
    void UpdateVertical();
    void UpdateMatrix();
    void Draw();

    float GetVelocityX() const;
    float GetVelocityY() const;
    bool HasTurned() const { return m_turned; }

    // Moving right, left, up and down.
    static constexpr int kRight = 1;
    static constexpr int kLeft = 2;
    static constexpr int kUp = 3;
    static constexpr int kDown = 4;

    // Fields in the game's data layout order; public so the tests can look at them.
    const ZqTexture* m_texture = nullptr;
    float m_x = 0.0f;
    float m_y = 0.0f;
    DirectX::SimpleMath::Matrix m_world;
    int m_state = kRight;
    char m_type = 'E';
    int m_stepCount = 0;
    bool m_active = true;
    int m_stepsPerLeg = 120;
    int m_speed = 2;
    int m_size = 64;
    bool m_turned = false;
    const DirectX::SimpleMath::Vector2* m_camera = nullptr;
    StageScene* m_stage = nullptr;
    DirectX::SimpleMath::Vector2* m_positionLink = nullptr;
    HelperBundle m_helpers;

private:
    void Step(int forward, int backward, float& axis);
};
