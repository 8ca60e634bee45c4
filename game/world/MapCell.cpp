/*
 * Turns one letter of the stage map into a working cell. Setup works out the position and prepares
 * the object that belongs to the letter; Update, UpdateMatrix and Draw then pass each call on to
 * that same object, chosen by m_type. Plain blocks, spikes and plants have no object and use the
 * cell's own matrix. The camera, game and textures must be set before Setup, because it hands them
 * on. A new letter has to be added to each switch that concerns it.
 */
#include "game/world/MapCell.h"

#include "framework/MathHelpers.h"
#include "framework/SpriteTransformScope.h"
#include "framework/ZqShaderManager.h"
#include "framework/ZqSpriteShader.h"
#include "framework/ZqTexture.h"
#include "game/Game.h"
#include "game/world/StageScene.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Matrix;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

namespace {

// m_tileBase points at the texture of slot 4, so slot n is found at m_tileBase + (n - 4); slot 22,
// for example, is 18 entries further on. The textures must lie in one unbroken array.
constexpr int kTileBaseSlot = 4;

struct DecorationLook {
    char type;
    int slot;
    int y;       // offset below the cell centre for the short plants
    int size;    // drawn square
    int source;  // source square in texels
};

// The letters here must not be used for anything else in Draw, which looks in this table before
// its switch.
constexpr DecorationLook kDecorations[] = {
    {'!', 23, 0, 64, 480},   {'"', 24, 0, 64, 480},  {'#', 25, 0, 64, 480}, {'$', 26, -16, 64, 480},
    {'%', 27, 0, 64, 480},   {'&', 28, 0, 64, 480},  {'(', 29, 0, 128, 960}, {')', 30, -15, 64, 480},
    {'=', 31, 0, 64, 480},   {'~', 32, 0, 64, 480},  {'|', 33, 0, 64, 480}, {'`', 34, 0, 64, 480},
};

// Returns null for a letter that is not a plant; otherwise the pointer leads into the constant
// table and stays valid.
const DecorationLook* FindDecoration(char type) {
    for (const DecorationLook& look : kDecorations) {
        if (look.type == type) return &look;
    }
    return nullptr;
}

}  // namespace

MapCell::MapCell() = default;

// The address is kept, not the value, so UpdateMatrix reads the camera's current position every
// frame.
void MapCell::SetCamera(const Vector2* camera) { m_camera = camera; }

void MapCell::SetGame(Game* game) {
    if (game == nullptr) return;
    m_game = game;
    // The saw learns its stage only here, not in Setup.
    m_saw.SetStage(&game->m_stageScene);
}

void MapCell::SetTextures(const ZqTexture* tileBase, const ZqTexture* particleTexture) {
    m_tileBase = tileBase;
    // The portal gets its textures here, which is why its case in Setup only calls Init.
    m_portal.SetTextures(tileBase, particleTexture);
}

void MapCell::Setup(char type, int row, int col, int rows) {
    m_type = type;
    // Cells are 64 wide and the position is their centre: column 0 lies at -608, column 1 at -544.
    m_position.x = static_cast<float>(64 * col - 640 + 32);
    // This comes to 64 * (rows - row) - 172, so the last row is at -108 however many rows the map
    // has: with 12 rows, row 11 gives 360 - 704 + 268 - 32.
    m_position.y = static_cast<float>(360 - 64 * row + (64 * rows - 500) - 32);
    const float x = m_position.x;
    const float y = m_position.y;

    // The title's cells hand their objects the play stage too: every object acts on the one astronaut.
    StageScene* stage = m_game != nullptr ? &m_game->m_stageScene : nullptr;
    auto slot = [this](int textureSlot) -> const ZqTexture* {
        return m_tileBase != nullptr ? m_tileBase + (textureSlot - kTileBaseSlot) : nullptr;
    };

    switch (type) {
    case 'E':
        m_spikeMover.SetCamera(m_camera);
        m_spikeMover.SetStage(stage);
        // The mover gets the address of this cell's m_position, so the cell must not move in
        // memory while that address is in use.
        m_spikeMover.SetPositionLink(&m_position);
        m_spikeMover.SetType('E');
        m_spikeMover.SetTexture(slot(22));
        m_spikeMover.InitHorizontal(x, y);
        break;
    case 'M':
    case 'U':
        // Both letters share one platform object; the Init chosen here has to match the horizontal
        // or vertical call in Update.
        m_platform.SetCamera(m_camera);
        m_platform.SetStage(stage);
        m_platform.SetPositionLink(&m_position);
        m_platform.SetType(type);
        m_platform.SetTexture(slot(4));
        if (type == 'M') {
            m_platform.InitHorizontal(x, y);
        } else {
            m_platform.InitVertical(x, y);
        }
        break;
    case 'P':
        m_portal.Init(x, y);
        break;
    case '<':
    case '>': {
        // The two walkers are separate objects of one class and differ here in texture and range,
        // 500 against 300.
        Alien& walker = type == '<' ? m_leftWalker : m_rightWalker;
        walker.SetStage(stage);
        walker.SetCamera(m_camera);
        walker.SetPositionLink(&m_position);
        walker.SetTexture(slot(type == '<' ? 7 : 8));
        // The bullets get the start of the texture array, not a single slot.
        walker.SetBulletTexture(m_tileBase);
        walker.SetRange(type == '<' ? 500.0f : 300.0f);
        walker.Init(x, y);
        break;
    }
    case '@':
        m_saw.SetCamera(m_camera);
        m_saw.SetPositionLink(&m_position);
        m_saw.SetTexture(slot(15));
        m_saw.Init(x, y);
        break;
    case 'S':
        m_skull.SetStage(stage);
        m_skull.SetCamera(m_camera);
        m_skull.SetPositionLink(&m_position);
        m_skull.SetTexture(slot(16));
        m_skull.Init(x, y);
        break;
    case 'B':
        m_bat.SetStage(stage);
        m_bat.SetTexture(slot(9));
        m_bat.SetCamera(m_camera);
        m_bat.Init(x, y);
        break;
    case 'X':
        m_blackHole.SetStage(stage);
        m_blackHole.SetTexture(slot(17));
        m_blackHole.SetCamera(m_camera);
        m_blackHole.Init(x, y);
        m_blackHole.SetRow(row);
        break;
    case 'J':
        m_crystal.SetStage(stage);
        m_crystal.SetTexture(slot(10));
        m_crystal.SetSparkleTexture(slot(11));
        m_crystal.Init(x, y);
        break;
    case 'T':
        m_timeStopItem.Place(x, y);
        break;
    case 't':
        m_trampoline.SetStage(stage);
        m_trampoline.SetTexture(slot(12));
        m_trampoline.SetCamera(m_camera);
        m_trampoline.Init(x, y, true);
        break;
    default:
        break;
    }
    m_sprite.SetTexture(m_tileBase);
}

// Cells without an object fall through to the default and do nothing. A cell that is not live is
// skipped here, in UpdateMatrix and in Draw.
void MapCell::Update() {
    if (!m_live) return;
    switch (m_type) {
    case 'E': m_spikeMover.UpdateHorizontal(); break;
    case 'M': m_platform.UpdateHorizontal(); break;
    case 'U': m_platform.UpdateVertical(); break;
    case '@': m_saw.Update(); break;
    case 'S': m_skull.Update(); break;
    case '<': m_leftWalker.Update(); break;
    case '>': m_rightWalker.Update(); break;
    case 'J': m_crystal.Update(); break;
    case 'T': m_timeStopItem.Update(m_position.x, m_position.y, m_game); break;
    case 'P': m_portal.Update(m_camera); break;
    case 't': m_trampoline.Update(); break;
    case 'B': m_bat.Update(); break;
    case 'X': m_blackHole.Update(); break;
    default: break;
    }
}

void MapCell::UpdateMatrix() {
    if (!m_live) return;
    switch (m_type) {
    case 'E': m_spikeMover.UpdateMatrix(); break;
    case 'M':
    case 'U': m_platform.UpdateMatrix(); break;
    case '@': m_saw.UpdateMatrix(); break;
    case 'S': m_skull.UpdateMatrix(); break;
    case '<': m_leftWalker.UpdateMatrix(); break;
    case '>': m_rightWalker.UpdateMatrix(); break;
    case 'J': m_crystal.UpdateMatrix(); break;
    case 'T': m_timeStopItem.LateUpdate(m_camera); break;
    case 'P': m_portal.UpdateMatrix(m_camera); break;
    case 't': m_trampoline.LateUpdate(); break;
    case 'B': m_bat.UpdateMatrix(); break;
    case 'X': m_blackHole.UpdateMatrix(); break;
    default: {
        // Blocks, spikes and plants are drawn with this matrix, so it is rebuilt each frame as the
        // camera moves. Without a camera the world position is used as it is.
        const Vector2 camera = m_camera != nullptr ? *m_camera : Vector2();
        MakeTransform(&m_world, 3, 1.0f, 1.0f, 1.0f, 0.0f, m_position.x - camera.x, m_position.y - camera.y);
        break;
    }
    }
}

void MapCell::DrawDecoration(int slot, int offsetX, int offsetY, int size, int sourceSize) const {
    if (m_tileBase == nullptr) return;
    // Relies on the m_world that the default case of UpdateMatrix built, so a plant's letter must
    // not get a case of its own there.
    SpriteTransformScope scope(m_world);
    const Rectangle source(0, 0, sourceSize, sourceSize);
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    const Vector2 pivot(0.5f, 0.5f);
    ZqShaderManager::GetInstance().m_spriteShader.DrawTex(m_tileBase + (slot - kTileBaseSlot), offsetX, offsetY, size,
                                                          size, &source, &white, &pivot);
}

void MapCell::Draw() {
    if (!m_live) return;
    if (const DecorationLook* look = FindDecoration(m_type)) {
        DrawDecoration(look->slot, 0, look->y, look->size, look->source);
        return;
    }
    switch (m_type) {
    case '*':
    case '+':
    case '-':
    case '/': m_sprite.DrawSpike(m_world, Color(1.0f, 1.0f, 1.0f, 1.0f), m_type); break;
    // 'D', 'F' and 'W' share one block picture and differ only in tint: red, cyan and plain white.
    case 'D': m_sprite.DrawBlock(m_world, Color(1.0f, 0.0f, 0.0f, 1.0f)); break;
    case 'F': m_sprite.DrawBlock(m_world, Color(0.0f, 1.0f, 1.0f, 1.0f)); break;
    case 'W': m_sprite.DrawBlock(m_world, Color(1.0f, 1.0f, 1.0f, 1.0f)); break;
    case 'E': m_spikeMover.Draw(); break;
    case 'M':
    case 'U': m_platform.Draw(); break;
    case 'P': m_portal.Draw(); break;
    case '<': m_leftWalker.Draw(); break;
    case '>': m_rightWalker.Draw(); break;
    case '@': m_saw.Draw(); break;
    case 'S': m_skull.Draw(); break;
    case 'B': m_bat.Draw(); break;
    case 'X': m_blackHole.Draw(); break;
    case 'J': m_crystal.Draw(); break;
    case 'T': m_timeStopItem.Draw(m_tileBase); break;
    case 't': m_trampoline.Draw(); break;
    // Letters such as '_' and '?' end up here and stay invisible.
    default: break;
    }
}

// These three read the platform whatever the cell's letter is, so the answer has a meaning only
// for 'M' and 'U'; the spike mover of 'E' is not included.
float MapCell::GetMoverVelocityX() const { return m_platform.GetVelocityX(); }
float MapCell::GetMoverVelocityY() const { return m_platform.GetVelocityY(); }
bool MapCell::HasMoverTurned() const { return m_platform.HasTurned(); }

// Judges by the letter alone, not by whether the cell is live. A letter missing from the list
// counts as solid, among them 'W', 'F', 'D', 'E', 'M', 'U' and 'P', so a new plant must be entered
// here as well as in kDecorations. Null also gives false, the same answer as a solid cell, so a
// caller that needs the difference has to test for null itself.
bool IsPassThroughCell(const MapCell* cell) {
    if (cell == nullptr) return false;
    switch (cell->GetType()) {
    case '_': case '?': case '<': case '>': case 'B': case '@': case 'S': case 'X': case '/':
    case '*': case '-': case '+': case '!': case '"': case '#': case '$': case '%': case '&':
    case '(': case ')': case '=': case '~': case '|': case '`': case 'J': case 't': case 'T':
        return true;
    default:
        return false;
    }
}
