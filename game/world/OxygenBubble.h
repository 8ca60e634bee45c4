#pragma once
#include "framework/HelperBundle.h"
#include "platform/SimpleMath.h"

class ZqTexture;

// One of the bubbles that rise from the right end of the oxygen gauge. The
// stage keeps the release interval of all of them in the first one.
class OxygenBubble {
public:
    void Reset();
    void SetLive(bool live) { m_live = live; }
    bool IsLive() const { return m_live; }
    void SetInterval(float interval) { m_interval = interval; }
    float GetInterval() const { return m_interval; }
    void SetTexture(const ZqTexture* texture);
    void Update();
    void Draw();

    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_vx = 0.0f;
    float m_vy = 0.0f;
    float m_scale = 1.0f;
    DirectX::SimpleMath::Color m_colour{1.0f, 1.0f, 1.0f, 1.0f};
    int m_age = 0;
    float m_interval = 10.0f;
    bool m_live = false;
    DirectX::SimpleMath::Matrix m_world;
    const ZqTexture* m_texture = nullptr;
    HelperBundle m_helpers;

private:
    void TakeStartValues();
};
