#pragma once
#include <memory>
#include <vector>

#include "framework/HelperBundle.h"
#include "game/world/PlayerDirection.h"
#include "platform/SimpleMath.h"

class Game;
class JetParticle;
class MapCell;
class StageScene;
class ZqTexture;

// The astronaut: runs by itself, jumps twice on Space, clings to walls, bounces
// off the red and spiked blocks and rides the moving platforms. The map objects
// reach it through the stage and use the public fields below directly.
class Player {
public:
    Player();
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void SetGame(Game* game);
    void SetStage(StageScene* stage);
    void SetTexture(const ZqTexture* texture);
    void SetCameraTarget(DirectX::SimpleMath::Vector2* camera);
    void SetJetTexture(const ZqTexture* texture);
    void Reset();

    void Update();
    void HandleJump();
    void CollideWithMap();
    void OnTileContact(const MapCell* cell);
    void UpdateMatrix();
    void Draw();

    DirectX::SimpleMath::Vector2 GetPosition() const { return m_position; }
    DirectX::SimpleMath::Vector2 GetVelocity() const { return m_velocity; }
    float GetHalfSize() const { return m_halfSize; }
    float GetOxygen() const { return m_oxygen; }
    int GetMaxOxygen() const { return 200; }
    int GetDirection() const { return m_direction; }
    bool IsAlive() const { return m_alive; }
    bool IsOnPlatform() const { return m_onPlatform; }
    bool IsClinging() const { return m_clinging; }

    float* GetOxygenPtr() { return &m_oxygen; }
    void SetOxygen(float oxygen) { m_oxygen = oxygen; }
    void SetHurtTimer(int frames);
    void SetPosition(float x, float y);
    void SetDirection(int direction);
    void ClearJumpFlags();

    // Read by tests and the stage's particle bookkeeping.
    int GetJetCount() const { return static_cast<int>(m_jets.size()); }
    const JetParticle* GetJet(int index) const { return m_jets[index].get(); }
    int GetWarpCounter() const { return m_warpCounter; }
    int GetClingTimer() const { return m_clingTimer; }
    int GetHurtTimer() const { return m_hurtTimer; }
    bool IsJumping() const { return m_jumping; }
    bool HasDoubleJumped() const { return m_doubleJumped; }
    const DirectX::SimpleMath::Matrix& GetWorld() const { return m_world; }

    // Fields in the order the game's data layout keeps them. Public: the black
    // hole, trampoline, bat and heal companion read and write several directly.
    float m_oxygenDrain = 0.005f;
    const ZqTexture* m_texture = nullptr;   // slot 0; the next slot is the warp picture
    DirectX::SimpleMath::Vector2 m_position;
    DirectX::SimpleMath::Vector2 m_velocity;
    DirectX::SimpleMath::Matrix m_world;
    DirectX::SimpleMath::Vector3 m_scale{1.0f, 1.0f, 1.0f};  // x is the facing sign
    int m_warpCounter = 0;
    float m_oxygen = 200.0f;
    int m_clingTimer = 0;
    int m_direction = PlayerDirection::Right;
    bool m_jumping = false;
    bool m_doubleJumped = false;
    bool m_clinging = false;
    bool m_onPlatform = false;
    bool m_alive = true;
    bool m_goalWarp = false;
    bool m_insideBlackHole = false;   // set by a black hole for the current frame
    bool m_blackHoleExit = false;     // set when a black hole drops the astronaut
    float m_speed = 7.0f;
    float m_gravity = 0.167f;
    float m_jumpPower = 11.5f;
    float m_bouncePower = 5.75f;
    int m_hurtTimer = 0;
    int m_smokePeriod = 10;
    int m_smokeCountdown = 10;
    float m_knockBack = 10.0f;
    float m_halfSize = 32.0f;
    float m_rotation = 0.0f;          // degrees
    DirectX::SimpleMath::Vector2* m_camera = nullptr;
    StageScene* m_stage = nullptr;
    Game* m_game = nullptr;
    std::vector<std::unique_ptr<JetParticle>> m_jets;
    const ZqTexture* m_jetTexture = nullptr;
    HelperBundle m_helpers;

private:
    void Damage(float amount, char kind);
    void SpawnJet(bool smoke);
};
