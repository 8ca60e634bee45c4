#pragma once
#include "game/world/Alien.h"
#include "game/world/Bat.h"
#include "game/world/BlackHole.h"
#include "game/world/CellSprite.h"
#include "game/world/Crystal.h"
#include "game/world/Mover.h"
#include "game/world/Portal.h"
#include "game/world/Saw.h"
#include "game/world/Skull.h"
#include "game/world/TimeStopItem.h"
#include "game/world/Trampoline.h"
#include "platform/SimpleMath.h"

class Game;
class ZqTexture;

// One byte of a map file: what the square at that place becomes.
using MapChar = char;

// One 64 x 64 square of the tower. It holds one instance of every map-object
// kind by value; its character selects the one that lives, so setting a map up
// never allocates.
class MapCell {
public:
    MapCell();

    void SetCamera(const DirectX::SimpleMath::Vector2* camera);
    void SetGame(Game* game);
    void SetTextures(const ZqTexture* tileBase, const ZqTexture* particleTexture);
    void Setup(char type, int row, int col, int rows);

    void Update();
    void UpdateMatrix();
    void Draw();

    DirectX::SimpleMath::Vector2 GetPosition() const { return m_position; }
    char GetType() const { return m_type; }
    bool IsLive() const { return m_live; }
    int GetHalfSize() const { return static_cast<int>(m_halfSize); }
    float GetMoverVelocityX() const;
    float GetMoverVelocityY() const;
    bool HasMoverTurned() const;
    const DirectX::SimpleMath::Matrix& GetWorld() const { return m_world; }

    // Fields in the game's data layout order; the objects are public so the
    // stage, the companion and the tests can look at them.
    const ZqTexture* m_tileBase = nullptr;   // slot 4; sprite slot s is m_tileBase + (s - 4)
    DirectX::SimpleMath::Vector2 m_position;
    DirectX::SimpleMath::Matrix m_world;
    char m_type = 'F';
    bool m_live = true;
    float m_halfSize = 32.0f;
    const DirectX::SimpleMath::Vector2* m_camera = nullptr;
    Game* m_game = nullptr;
    CellSprite m_sprite;
    Mover m_spikeMover;
    Mover m_platform;
    Saw m_saw;
    Portal m_portal;
    Skull m_skull;
    BlackHole m_blackHole;
    Alien m_leftWalker;
    Alien m_rightWalker;
    Bat m_bat;
    Crystal m_crystal;
    TimeStopItem m_timeStopItem;
    Trampoline m_trampoline;

private:
    void DrawDecoration(int slot, int offsetX, int offsetY, int size, int sourceSize) const;
};

// True for the squares that block nothing: the astronaut, the crystal and the
// black hole all tell open squares from solid ones by this one rule.
bool IsPassThroughCell(const MapCell* cell);
