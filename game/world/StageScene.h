#pragma once
#include <array>
#include <memory>
#include <string>

#include "framework/HelperBundle.h"
#include "game/world/DamageEffect.h"
#include "game/world/HealCompanion.h"
#include "game/world/MapCell.h"
#include "game/world/OxygenBubble.h"
#include "game/world/Particle.h"
#include "game/world/Player.h"
#include "game/world/StageProgressMap.h"
#include "game/world/Stopwatch.h"
#include "platform/SimpleMath.h"

class Game;
class ZqSoundInstance;
class ZqTexture;

// The play screen and the shared state of the play world: the astronaut and
// every map object hold a pointer to it and reach the hit bookkeeping, the
// camera, the Space latch, the stopwatch and the cells through it.
class StageScene {
public:
    static constexpr int kRows = 150;
    static constexpr int kColumns = 20;
    static constexpr int kCellCount = kRows * kColumns;
    static constexpr int kBubbleCount = 57;
    static constexpr int kStarCount = 100;
    static constexpr int kTextureCount = 16;

    StageScene();
    ~StageScene();
    StageScene(const StageScene&) = delete;
    StageScene& operator=(const StageScene&) = delete;

    // Wiring, once at start-up.
    void SetGame(Game* game);
    void SetTextures(const ZqTexture* astronaut, const ZqTexture* companionSheet, const ZqTexture* background,
                     const ZqTexture* tileBase, const ZqTexture* jet, const ZqTexture* healSprite,
                     const ZqTexture* star, const ZqTexture* shower, const ZqTexture* damageCircle,
                     const ZqTexture* mapFrame, const ZqTexture* oxygenBubble, const ZqTexture* mKeyHint,
                     const ZqTexture* spaceKeyHint, const ZqTexture* digitZero, const ZqTexture* colon,
                     const ZqTexture* clockRunning);
    void LoadSounds();

    // A stage: LoadMap, then Enter; Update and Draw every frame.
    void LoadMap(std::string path);
    void Enter();
    void Update();
    void Draw();

    // For the astronaut and the map objects.
    void Restart();
    void SetHit(bool hit, char kind);
    void SetHitTimer(int frames);
    void ChangeScene(int state);
    void SetTimeStopFlag(bool stopped);

    // Whether Draw shows the cell: the rows near the camera, plus walkers and bats anywhere.
    bool IsCellDrawn(const MapCell& cell) const;
    // The oxygen gauge's fill as Draw places it: centre x and width in pixels.
    static void GaugeFill(int maxOxygen, float oxygen, int& x, int& width);

    // Members in the game's data layout order; public because the player and
    // the map objects use the stage as their shared state.
    bool m_spaceLatch = false;
    std::shared_ptr<ZqSoundInstance> m_jumpSound;
    std::array<std::shared_ptr<ZqSoundInstance>, 3> m_damageSounds;
    std::shared_ptr<ZqSoundInstance> m_stageMusic;
    std::array<char, kCellCount> m_map{};
    std::array<const ZqTexture*, kTextureCount> m_textures{};
    HelperBundle m_helpers;
    Stopwatch m_stopwatch;
    DirectX::SimpleMath::Vector2 m_camera;
    bool m_hit = false;
    int m_hitTimer = 0;
    char m_hitKind = 0;
    int m_bubbleCounter = 0;
    Player m_player;
    std::array<OxygenBubble, kBubbleCount> m_bubbles;
    HealCompanion m_companion;
    std::array<MapCell, kCellCount> m_cells;
    std::array<Particle, kStarCount> m_stars;
    StageProgressMap m_progressMap;
    DirectX::SimpleMath::Matrix m_view;
    bool m_timeStopFlag = false;
    DamageEffect m_damageEffect;
    float m_cameraMinX = 0.0f;
    float m_cameraMaxX = 0.0f;
    float m_cameraMinY = 0.0f;
    float m_cameraMaxY = 0.0f;
    Game* m_game = nullptr;

private:
    void SetupCells();
};
