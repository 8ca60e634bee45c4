/*
 * Keeps a glowing cloud of particles streaming from one world position and draws the goal picture
 * over it. SetTextures has to run before Init, because Init hands the particle picture to each
 * particle. Update and UpdateMatrix then turn the world position into a camera-relative one, and
 * Draw uses the matrix that the last UpdateMatrix left.
 */
#include "game/world/Portal.h"

#include "framework/MathHelpers.h"
#include "framework/SpriteTransformScope.h"
#include "framework/ZqDirect3D.h"
#include "game/world/ObjectSprite.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

void Portal::SetTextures(const ZqTexture* tileBase, const ZqTexture* particleTexture) {
    m_tileBase = tileBase;
    m_particleTexture = particleTexture;
}

void Portal::Init(float x, float y) {
    m_x = x;
    m_y = y;
    // Scale 0 and respawn set: each particle is reborn at the portal within two frames.
    for (Particle& particle : m_particles) {
        particle.SetTexture(m_particleTexture);
        particle.Reset();
        particle.Spawn(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, Color(0.0f, 0.0f, 0.0f, 0.0f), 0, true);
    }
}

void Portal::Update(const Vector2* camera) {
    const Vector2 cam = objectsprite::CameraOrOrigin(camera);
    for (Particle& particle : m_particles) {
        // Drawn just before this particle's update, so its rebirth draws fall between the neighbours' scales.
        const float scale = static_cast<float>(Random01() * 2.0 * 0.5);
        particle.UpdateBurst(m_x - cam.x, m_y - cam.y, scale, true);
    }
}

// Picture and cloud stay together only if both methods get the same camera position: a portal at x
// 700 with the camera at 640 lands at 60 in each.
void Portal::UpdateMatrix(const Vector2* camera) {
    const Vector2 cam = objectsprite::CameraOrOrigin(camera);
    MakeTransform(&m_world, 3, 1.0f, 1.0f, 1.0f, 0.0f, m_x - cam.x, m_y - cam.y);
}

void Portal::Draw() {
    ZqDirect3D::SetBlendState(ZqBlendMode::Add);
    for (const Particle& particle : m_particles) particle.Draw();
    ZqDirect3D::SetBlendState(ZqBlendMode::Alpha);

    SpriteTransformScope scope(m_world);
    objectsprite::Draw(objectsprite::SlotAfter(m_tileBase, 1), 0, 0, 128, 128, Rectangle(0, 0, 540, 540),
                       Color(1.0f, 1.0f, 1.0f, 1.0f));
}
