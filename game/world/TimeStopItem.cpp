/*
 * Runs a pickup that halts the stage stopwatch for a while and draws it as an icon with swinging
 * satellites. Place arms it; Update then tests the astronaut's box against it and, on contact,
 * stops the clock, raises the stage's time-stop flag and hides the item. Update also works out the
 * satellites' world positions, which LateUpdate turns into camera-relative matrices for Draw, so
 * the three run in that order each frame.
 */
#include "game/world/TimeStopItem.h"

#include <cmath>

#include "framework/CollisionHelpers.h"
#include "framework/MathHelpers.h"
#include "framework/SpriteTransformScope.h"
#include "framework/ZqDirect3D.h"
#include "game/Application.h"
#include "game/Game.h"
#include "game/world/ObjectSprite.h"
#include "game/world/StageScene.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

namespace {
constexpr float kBoxHalfSize = 32.0f;
constexpr int kHoldSeconds = 10;
constexpr float kTurnStep = 3.0f;
constexpr float kFullTurn = 360.0f;
constexpr int kIconSlot = 9;        // after the tile base: slot 13
constexpr int kSatelliteSlot = 10;  // slot 14

float Radians(float degrees) { return degrees * DirectX::XM_PI / 180.0f; }
}  // namespace

void TimeStopItem::Place(float x, float y) {
    // The outer angle keeps turning from where it was.
    m_x = x;
    m_y = y;
    m_innerAngle = 0.0f;
    m_blink = 1.0f;
    m_live = true;
    m_holding = false;
    m_frameCount = 0;
    m_seconds = 0;
    m_boxHalfWidth = kBoxHalfSize;
    m_boxHalfHeight = kBoxHalfSize;
}

void TimeStopItem::Update(float x, float y, Game* game) {
    if (game == nullptr) return;
    StageScene& stage = game->m_stageScene;

    // Seconds are measured ones; before the first measurement every frame counts as a second.
    if (m_holding) {
        // The countdown comes before the m_live test because a pickup clears m_live. Update must
        // keep being called after the pickup, or the stopwatch would stay stopped.
        ++m_frameCount;
        if (m_frameCount >= Application::GetInstance().m_fps) {
            ++m_seconds;
            m_frameCount = 0;
        }
        if (m_seconds >= kHoldSeconds) {
            m_holding = false;
            stage.m_stopwatch.SetRunning(1);
            stage.SetTimeStopFlag(false);
        }
    }

    if (!m_live) return;

    const Player& player = stage.m_player;
    if (player.IsAlive()) {
        const Vector2 p = player.GetPosition();
        bool apart = true;
        // The flag starts as true and an overlap clears it. The astronaut's box is half as wide as
        // it is tall: a half size of 32 gives 16 across and 32 up and down.
        TestBoxes(&apart, x, y, p.x, p.y, static_cast<int>(m_boxHalfWidth), static_cast<int>(m_boxHalfHeight),
                  static_cast<int>(player.GetHalfSize() * 0.5f), static_cast<int>(player.GetHalfSize()), false);
        if (!apart) {
            stage.m_stopwatch.SetRunning(0);
            m_holding = true;
            stage.SetTimeStopFlag(true);
            m_live = false;
            game->m_rankRecord.CountItem();
        }
    }

    // A sawtooth fade for the satellites' alpha: down by 0.1 a frame, then straight back to full
    // once it drops below zero.
    m_blink -= 0.1f;
    if (m_blink < 0.0f) m_blink = 1.0f;

    m_outerAngle += kTurnStep;
    // 360 itself is kept for a frame; the next step makes 363, which wraps to 3. A full turn takes
    // 120 frames.
    if (m_outerAngle > kFullTurn) m_outerAngle -= kFullTurn;
    m_innerAngle += kTurnStep;
    if (m_innerAngle > kFullTurn) m_innerAngle -= kFullTurn;

    // Each pair swings through the centre along its own slanted line, a quarter turn from the other pair.
    const float a = Radians(m_innerAngle);
    const float b = Radians(m_outerAngle);
    const float sa = std::sin(a);
    const float ca = std::cos(a);
    const float sb = std::sin(b);
    const float cb = std::cos(b);
    // With the inner angle at 0 the first two satellites sit on the centre and the next two at
    // (x+50, y-25) and (x-50, y+25); at 90 degrees the pairs have changed places.
    const Vector2 places[kSatelliteCount] = {
        {x + 50.0f * sa, y - 25.0f * sa},   {x - 50.0f * sa, y + 25.0f * sa},
        {x + 50.0f * ca, y - 25.0f * ca},   {x - 50.0f * ca, y + 25.0f * ca},
        {x - 100.0f * sb, y - 40.0f * sb},  {x + 100.0f * sb, y + 40.0f * sb},
        {x - 100.0f * cb, y - 40.0f * cb},  {x + 100.0f * cb, y + 40.0f * cb},
    };
    for (int i = 0; i < kSatelliteCount; ++i) {
        m_satellites[i].x = places[i].x;
        m_satellites[i].y = places[i].y;
    }
}

void TimeStopItem::LateUpdate(const Vector2* camera) {
    if (!m_live) return;
    const Vector2 cam = objectsprite::CameraOrOrigin(camera);
    MakeTransform(&m_world, 3, 1.0f, 1.0f, 1.0f, 0.0f, m_x - cam.x, m_y - cam.y);
    for (Satellite& satellite : m_satellites) {
        MakeTransform(&satellite.world, 3, 1.0f, 1.0f, 1.0f, 0.0f, satellite.x - cam.x, satellite.y - cam.y);
    }
}

void TimeStopItem::Draw(const ZqTexture* tileBase) {
    if (!m_live || tileBase == nullptr) return;
    ZqDirect3D::SetBlendState(ZqBlendMode::Add);
    {
        SpriteTransformScope scope(m_world);
        objectsprite::Draw(tileBase + kIconSlot, 0, 0, 100, 100, Rectangle(0, 0, 255, 255), Color(0.5f, 1.0f, 0.0f, 0.7f));
    }
    // The icon is added to the picture, but the satellites need alpha blending for m_blink to fade
    // them. Alpha is also the mode left set on return.
    ZqDirect3D::SetBlendState(ZqBlendMode::Alpha);
    for (const Satellite& satellite : m_satellites) {
        SpriteTransformScope scope(satellite.world);
        objectsprite::Draw(tileBase + kSatelliteSlot, 0, 0, 50, 50, Rectangle(0, 0, 255, 255),
                           Color(1.0f, 1.0f, 0.0f, m_blink));
    }
}
