/*
 * Runs one playable stage, driving the map cells, astronaut, companion, bubbles and stars frame by
 * frame. SetTextures and LoadMap supply the data, Enter wires the objects together and resets
 * them, and Update and Draw then carry each frame. Update handles hits left from the previous
 * frame, moves everything, clamps the camera and only then has the matrices built. Map objects
 * report damage through SetHit and SetHitTimer, and the next Update turns that into sound, a
 * damage effect and faster bubbles.
 */
#include "game/world/StageScene.h"

#include "framework/SoundHelper.h"
#include "framework/SpriteTransformScope.h"
#include "framework/ZqDirect3D.h"
#include "framework/ZqShaderManager.h"
#include "framework/ZqSoundInstance.h"
#include "framework/ZqSpriteShader.h"
#include "framework/ZqTexture.h"
#include "game/Game.h"
#include "game/world/MapReader.h"
#include "platform/CRT.h"
#include "platform/Win32.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Matrix;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

namespace {

// Where each picture sits in the table handed over by SetTextures.
enum TextureIndex : int {
    // The numbers follow the parameter order of SetTextures, from 0 to kClockRunning at 15, so the
    // enum, the parameters and the list that fills m_textures have to change together.
    kAstronaut = 0,
    kCompanionSheet,
    kBackground,
    kTileBase,
    kJet,
    kHealSprite,
    kStar,
    kShower,
    kDamageCircle,
    kMapFrame,
    kOxygenBubble,  // +1 gauge fill, +2 gauge frame
    kMKeyHint,
    kSpaceKeyHint,
    kDigitZero,
    kColon,
    kClockRunning,  // +1 clock stopped
};

constexpr int kMenuScene = 7;
constexpr int kDamageVolume = 10;
constexpr float kNormalInterval = 10.0f;
constexpr float kHurtInterval = 3.0f;
// These indexes fit rows of 20 cells: 2980 = 149 * 20 begins row 149, counting from 0, and 19 ends
// row 0. A different grid size needs new values.
constexpr int kBottomLeftCell = 2980;
constexpr int kTopRightCell = 19;

bool KeyDown(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

// Pictures are reached by stepping the pointer, which requires base and its followers to sit side
// by side in one array; a null base stays null.
const ZqTexture* Next(const ZqTexture* base, int k) { return base != nullptr ? base + k : nullptr; }

void DrawHud(const ZqTexture* texture, int x, int y, int w, int h, const Rectangle& source, const Color& colour) {
    const Vector2 pivot(0.5f, 0.5f);
    ZqShaderManager::GetInstance().m_spriteShader.DrawTex(texture, x, y, w, h, &source, &colour, &pivot);
}

}  // namespace

StageScene::StageScene() = default;

StageScene::~StageScene() = default;

void StageScene::SetGame(Game* game) {
    if (game != nullptr) m_game = game;
}

void StageScene::SetTextures(const ZqTexture* astronaut, const ZqTexture* companionSheet, const ZqTexture* background,
                             const ZqTexture* tileBase, const ZqTexture* jet, const ZqTexture* healSprite,
                             const ZqTexture* star, const ZqTexture* shower, const ZqTexture* damageCircle,
                             const ZqTexture* mapFrame, const ZqTexture* oxygenBubble, const ZqTexture* mKeyHint,
                             const ZqTexture* spaceKeyHint, const ZqTexture* digitZero, const ZqTexture* colon,
                             const ZqTexture* clockRunning) {
    m_textures = {astronaut, companionSheet, background, tileBase,     jet,          healSprite,
                  star,      shower,         damageCircle, mapFrame,   oxygenBubble, mKeyHint,
                  spaceKeyHint, digitZero,   colon,        clockRunning};
    // The progress map's goal is the portal picture, the slot after the tile base.
    m_progressMap.SetTextures(shower, mapFrame, astronaut, Next(tileBase, 1));
}

void StageScene::LoadSounds() {
    SoundHelper sound;
    sound.CreateSound(m_jumpSound, "Assets/Sound/\x83\x7C\x83\x93\x83\x62\x81\x49.wav", false);
    // All entries load the same file, so the random pick in Update chooses a slot, not a different
    // sound.
    for (std::shared_ptr<ZqSoundInstance>& damage : m_damageSounds) {
        sound.CreateSound(damage, "Assets/Sound/CHIPTUNE\x83\x5F\x83\x81\x81\x5B\x83\x57.wav", false);
    }
    sound.CreateSound(m_stageMusic, "Assets/Sound/Earth_2.wav", false);
}

// Fills only m_map; the cells take up its contents when Enter or SetupCells runs.
void StageScene::LoadMap(std::string path) { ReadMapFile(path, m_map); }

void StageScene::SetupCells() {
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int index = row * kColumns + column;
            m_cells[index].Setup(m_map[index], row, column, kRows);
        }
    }
}

void StageScene::Enter() {
    if (m_game != nullptr) m_game->m_rankRecord.Reset();
    m_stopwatch.Reset();
    m_stopwatch.SetTextures(m_textures[kDigitZero], m_textures[kColon]);
    m_timeStopFlag = false;
    m_camera = Vector2(0.0f, 0.0f);

    m_player.SetGame(m_game);
    m_player.SetStage(this);
    m_player.SetTexture(m_textures[kAstronaut]);
    // The player keeps the camera's address, so the scene must not move in memory once entered.
    m_player.SetCameraTarget(&m_camera);
    m_player.SetJetTexture(m_textures[kJet]);
    m_player.Reset();

    // Wiring and setup go cell by cell in grid order, top row first.
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int index = row * kColumns + column;
            MapCell& cell = m_cells[index];
            cell.SetCamera(&m_camera);
            cell.SetGame(m_game);
            cell.SetTextures(m_textures[kTileBase], m_textures[kShower]);
            cell.Setup(m_map[index], row, column, kRows);
        }
    }

    for (OxygenBubble& bubble : m_bubbles) {
        bubble.Reset();
        bubble.SetTexture(m_textures[kOxygenBubble]);
    }

    m_companion.SetStage(this);
    m_companion.SetTexture(m_textures[kCompanionSheet]);
    m_companion.SetHealTexture(m_textures[kHealSprite]);
    m_companion.Reset();

    // The hit flag and kind are left as they were: only SetHit and Update move them.
    m_spaceLatch = false;
    m_hitTimer = 0;
    m_bubbleCounter = 0;

    for (Particle& star : m_stars) {
        star.SetTexture(m_textures[kStar]);
        star.Stop();
    }
    for (Particle& star : m_stars) star.Spawn(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, Color(0.0f, 0.0f, 0.0f, 0.0f), 0, true);

    m_damageEffect.Reset();
    m_progressMap.Enter();
}

void StageScene::Update() {
    m_stopwatch.Tick();

    // The first bubble holds the interval for the whole set. It goes back to 10 each frame and
    // drops to 3 only while the hit timer runs, so nothing has to be undone afterwards.
    OxygenBubble& first = m_bubbles[0];
    first.SetInterval(kNormalInterval);
    // A hit raised during the last frame sounds now, once, however many there were.
    if (m_hit) {
        const int k = static_cast<int>(RandomRange(0, 2));
        SoundHelper().Play(m_damageSounds[k], kDamageVolume, false, false);
        m_damageEffect.SetActive(true);
        m_hit = false;
    }
    // A timer set to 3 gives three updates of fast bubbles. It is lowered before the cells run, so
    // a hazard that waits for 0 can act again in the third.
    if (m_hitTimer > 0) {
        --m_hitTimer;
        first.SetInterval(kHurtInterval);
    }
    ++m_bubbleCounter;
    // The limit shrinks with the interval: when a hit comes, a counter beyond 3 * kBubbleCount
    // drops to 0 at once.
    if (static_cast<float>(m_bubbleCounter) > first.GetInterval() * kBubbleCount) m_bubbleCounter = 0;

    // The menu opens over the stage; the rest of this frame still plays.
    if (KeyDown('M') && m_game != nullptr) m_game->ChangeScene(kMenuScene);

    // Cells go first and so work with the astronaut's position before his own move; the steps
    // after that move use the new one.
    for (MapCell& cell : m_cells) cell.Update();
    m_player.Update();
    const Vector2 at = m_player.GetPosition();
    m_damageEffect.Update(at.x, at.y);

    const float interval = first.GetInterval();
    // Comparing floats for equality works here because 10 or 3 times a small whole number is
    // exact. Bubble 4 goes live at count 40, or at 12 while hurt.
    for (int i = 0; i < kBubbleCount; ++i) {
        if (interval * static_cast<float>(i) == static_cast<float>(m_bubbleCounter)) m_bubbles[i].SetLive(true);
        m_bubbles[i].Update();
    }
    m_companion.Update();

    // The view never shows anything beyond the map's edges.
    const float half = 32.0f;
    // 640 and 360 are half the 1280 by 720 view. If the leftmost cell is centred at 32, its edge
    // is at 0 and the camera may go no lower than 640. The upper limits are applied last, so they
    // win on a map smaller than the view.
    m_cameraMinX = m_cells[0].GetPosition().x - half + 640.0f;
    m_cameraMaxX = m_cells[kTopRightCell].GetPosition().x + half - 640.0f;
    m_cameraMinY = m_cells[kBottomLeftCell].GetPosition().y - half + 360.0f;
    m_cameraMaxY = m_cells[0].GetPosition().y + half - 360.0f;
    if (m_cameraMinX > m_camera.x) m_camera.x = m_cameraMinX;
    if (m_camera.x > m_cameraMaxX) m_camera.x = m_cameraMaxX;
    if (m_cameraMinY > m_camera.y) m_camera.y = m_cameraMinY;
    if (m_camera.y > m_cameraMaxY) m_camera.y = m_cameraMaxY;

    // Everything builds its matrix relative to the clamped camera, after the moves.
    m_player.UpdateMatrix();
    m_damageEffect.UpdateMatrix(m_camera.x, m_camera.y);
    for (MapCell& cell : m_cells) cell.UpdateMatrix();
    m_companion.UpdateMatrix();
    m_view = Matrix::Identity;

    // With the Windows rand range of 0 to 32767, the extra step comes up about 0.3 percent of the
    // time, for each star on each frame.
    for (Particle& star : m_stars) {
        star.UpdateDrift(true);
        // Now and then a star's second step turns it into a shooting star.
        if (std::rand() < 100) star.UpdateDrift(false);
    }

    m_progressMap.SetRange(m_cells[0].GetPosition().y, m_cells[kBottomLeftCell].GetPosition().y);
    m_progressMap.Update(at.x, at.y);
}

// Later calls cover earlier ones, so the order runs from the background through map and astronaut
// to the gauge and clock. Blending has to be back on Alpha before the cells are drawn.
void StageScene::Draw() {
    ZqSpriteShader& shader = ZqShaderManager::GetInstance().m_spriteShader;
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    const Vector2 pivot(0.5f, 0.5f);

    if (m_textures[kBackground] != nullptr) {
        SpriteTransformScope scope(m_view);
        const Rectangle source(0, 0, 1280, 720);
        shader.DrawTex(m_textures[kBackground], 0, 0, 1280, 720, &source, &white, &pivot);
    }

    ZqDirect3D::SetBlendState(ZqBlendMode::Add);
    for (const Particle& star : m_stars) star.Draw();
    ZqDirect3D::SetBlendState(ZqBlendMode::Alpha);

    // Only the rows near the camera; walkers and bats leave their squares, so they always draw.
    for (MapCell& cell : m_cells) {
        if (IsCellDrawn(cell)) cell.Draw();
    }

    m_player.Draw();
    m_progressMap.Draw();
    m_companion.Draw();
    m_damageEffect.Draw(m_textures[kDamageCircle]);

    // The oxygen gauge keeps its left end near -620 while it empties.
    int fillX = 0;
    int fillWidth = 0;
    GaugeFill(m_player.GetMaxOxygen(), m_player.GetOxygen(), fillX, fillWidth);
    DrawHud(Next(m_textures[kOxygenBubble], 1), fillX, 320, fillWidth, 40, Rectangle(0, 0, 1000, 200), white);
    DrawHud(Next(m_textures[kOxygenBubble], 2), -420, 320, 407, 44, Rectangle(0, 0, 1016, 216), white);

    for (OxygenBubble& bubble : m_bubbles) bubble.Draw();
    m_companion.DrawHealSprites();

    const Color hint(1.0f, 1.0f, 0.0f, 0.9f);
    DrawHud(m_textures[kSpaceKeyHint], -450, 250, 236, 27, Rectangle(0, 0, 1300, 150), hint);
    DrawHud(m_textures[kMKeyHint], -450, 200, 162, 27, Rectangle(0, 0, 895, 149), hint);

    if (m_timeStopFlag) {
        DrawHud(Next(m_textures[kClockRunning], 1), 370, 310, 127, 127, Rectangle(0, 0, 255, 255),
                Color(1.0f, 0.0f, 0.0f, 0.7f));
    } else {
        DrawHud(m_textures[kClockRunning], 370, 310, 127, 127, Rectangle(0, 0, 255, 255),
                Color(0.0f, 1.0f, 0.0f, 0.7f));
    }

    const Color clock(1.0f, 1.0f, 1.0f, 0.9f);
    m_stopwatch.Draw(400.0f, 250.0f, 30, 60, &clock);
}

// Culling looks at height alone and affects drawing, not updating. With the camera at y 360 and a
// half size of 32, centres from -32 to 752 pass, so a cell partly in view is still drawn.
bool StageScene::IsCellDrawn(const MapCell& cell) const {
    const char type = cell.GetType();
    if (type == '<' || type == '>' || type == 'B') return true;
    const float h = static_cast<float>(cell.GetHalfSize());
    const float y = cell.GetPosition().y;
    return m_camera.y - 360.0f - h <= y && y <= m_camera.y + 360.0f + h;
}

// Works in whole pixels per unit of oxygen: at a maximum of 200, w is 2. Full oxygen gives x -420
// and width 400; 100 gives x -520 and width 200, so both start at -620. A maximum above 400 rounds
// w down to 0 and leaves no fill.
void StageScene::GaugeFill(int maxOxygen, float oxygen, int& x, int& width) {
    // The fill keeps its left end near -620 while it empties.
    const int w = maxOxygen > 0 ? 400 / maxOxygen : 0;
    x = static_cast<int>(-420.0f - (static_cast<float>(maxOxygen) - oxygen) * static_cast<float>(w / 2));
    width = static_cast<int>(static_cast<float>(w) * oxygen);
}

// Relies on an earlier Enter for textures and pointers. Unlike Enter, it does not itself touch the
// hit timer, bubbles, stars, damage effect or rank record.
void StageScene::Restart() {
    m_stopwatch.Reset();
    // The grid in memory, not the file: the cells keep their wiring.
    SetupCells();
    m_timeStopFlag = false;
    m_camera = Vector2(0.0f, 0.0f);
    m_player.Reset();
    m_companion.Reset();
    m_spaceLatch = false;
}

// Only stores the request; with several calls before the next Update, the last flag and kind
// count.
void StageScene::SetHit(bool hit, char kind) {
    m_hit = hit;
    m_hitKind = kind;
}

// Replaces the running count, so a shorter time can cut a longer one.
void StageScene::SetHitTimer(int frames) { m_hitTimer = frames; }

void StageScene::ChangeScene(int state) {
    if (m_game != nullptr) m_game->ChangeScene(state);
}

void StageScene::SetTimeStopFlag(bool stopped) { m_timeStopFlag = stopped; }
