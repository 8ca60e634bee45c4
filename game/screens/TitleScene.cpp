/*
 * Runs the title screen: two buttons and the captions in front of a live map used as scenery.
 * Enter loads the map and hands each cell the game, the textures and a pointer to the one camera,
 * so SetGame and SetTextures belong before it. Update handles the click, moves the cells, clamps
 * the camera and only then rebuilds the matrices that Draw uses. Draw changes none of the scene's
 * own fields and layers background, stars, cells, buttons and cursor trail in that order.
 */
#include "game/screens/TitleScene.h"

#include <algorithm>

#include "framework/SoundHelper.h"
#include "framework/SpriteTransformScope.h"
#include "framework/ZqDirect3D.h"
#include "framework/ZqShaderManager.h"
#include "framework/ZqSpriteShader.h"
#include "game/Application.h"
#include "game/Game.h"
#include "game/world/MapReader.h"
#include "platform/CRT.h"
#include "platform/Win32.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Matrix;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

namespace {

constexpr Vector2 kPivot(0.5f, 0.5f);
constexpr Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
constexpr Color kYellow(1.0f, 1.0f, 0.0f, 1.0f);
constexpr Color kIconColour(1.0f, 1.0f, 0.0f, 0.8f);
constexpr Color kNone(0.0f, 0.0f, 0.0f, 0.0f);
// The icons sit left of their plate's centre and a little higher.
constexpr float kIconOffsetX = -100.0f;
constexpr float kIconOffsetY = 6.0f;
constexpr float kHoverScale = 1.25f;

ZqSpriteShader& Sprite() { return ZqShaderManager::GetInstance().m_spriteShader; }

Matrix Hovered(float x, float y)
{
    Matrix world;
    MakeTransform(&world, 5, kHoverScale, kHoverScale, 0.0f, 0.0f, x, y);
    return world;
}

}  // namespace

// A null argument is ignored and the earlier game stays in place, so the pointer cannot be cleared
// through this method.
void TitleScene::SetGame(Game* game)
{
    if (game) m_game = game;
}

// The four captions go into the label array by index, so that they can share DrawLabel; Enter
// gives them their positions.
void TitleScene::SetTextures(const ZqTexture* astronaut, const ZqTexture* background, const ZqTexture* tileBase,
                             const ZqTexture* star, const ZqTexture* trail, const ZqTexture* buttonPlate,
                             const ZqTexture* startIcon, const ZqTexture* menuIcon, const ZqTexture* menuCaption,
                             const ZqTexture* startCaption, const ZqTexture* gameTitle, const ZqTexture* footer)
{
    m_astronaut = astronaut;
    m_background = background;
    m_tileBase = tileBase;
    m_starTexture = star;
    m_trailTexture = trail;
    m_buttonPlate = buttonPlate;
    m_startIcon = startIcon;
    m_menuIcon = menuIcon;
    m_labels[kMenuCaption].texture = menuCaption;
    m_labels[kStartCaption].texture = startCaption;
    m_labels[kGameTitle].texture = gameTitle;
    m_labels[kFooter].texture = footer;
}

// Enter loads the map but not the music, so this has to be called on its own.
void TitleScene::LoadBgm()
{
    SoundHelper sound;
    // "衛星の夜" in code page 932.
    sound.CreateSound(m_music, "Assets/Sound/\x89\x71\x90\xAF\x82\xCC\x96\xE9.wav", false);
}

void TitleScene::LoadMap()
{
    ReadMapFile("Assets/Data/Map/new Stage_Easy.txt", m_map);
}

void TitleScene::Enter()
{
    // Turns the buttons back on after the hit that left this scene; without it they would stay
    // dead on the next visit.
    m_buttonsEnabled = 1;
    m_labels[kFooter].x = 0.0f;
    m_labels[kFooter].y = 0.0f;
    m_labels[kGameTitle].x = 0.0f;
    m_labels[kGameTitle].y = 100.0f;
    m_startPlateX = 370.0f;
    m_startPlateY = -220.0f;
    // Captions stand 40 to the right of their plate's centre, 410 against 370 and -20 against -60.
    // They have positions of their own, so moving a plate takes its icon along but not its
    // caption.
    m_labels[kStartCaption].x = 410.0f;
    m_labels[kStartCaption].y = -220.0f;
    m_menuPlateX = -60.0f;
    m_menuPlateY = -220.0f;
    m_labels[kMenuCaption].x = -20.0f;
    m_labels[kMenuCaption].y = -220.0f;

    // Every visit starts the scenery afresh; its objects belong to the play stage.
    LoadMap();
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            // Cells and map share one layout, row by row: row 2, column 3 is index 2 * kColumns +
            // 3. The clamp in Update finds the map's corners by the same rule.
            MapCell& cell = m_cells[row * kColumns + col];
            cell.SetCamera(&m_camera);
            cell.SetGame(m_game);
            cell.SetTextures(m_tileBase, m_trailTexture);
            cell.Setup(m_map[row * kColumns + col], row, col, kRows);
        }
    }

    for (Particle& p : m_trail) {
        p.SetTexture(m_trailTexture);
        p.Reset();
        p.Spawn(0, 0, 0, 0, 0, kNone, 0, true);
    }
    for (Particle& p : m_stars) {
        p.SetTexture(m_starTexture);
        p.Stop();
        p.Spawn(0, 0, 0, 0, 0, kNone, 0, true);
    }
}

void TitleScene::Update(int mouseX, int mouseY)
{
    POINT cursor{mouseX, mouseY};
    GetMouseFromCenter(cursor, 640, 360, 32);
    mouseX = cursor.x;
    mouseY = cursor.y;
    m_mouseX = static_cast<float>(mouseX);
    m_mouseY = static_cast<float>(mouseY);

    // A hit switches the buttons off, so holding the button asks for one change only.
    if ((GetAsyncKeyState(VK_LBUTTON) & 0x8000) && m_buttonsEnabled == 1) {
        if (InStartBox(mouseX, mouseY)) {
            if (m_game) m_game->ChangeScene(SceneState::StageSelectEnter);
            m_buttonsEnabled = 0;
        }
        if (InMenuBox(mouseX, mouseY)) {
            if (m_game) m_game->ChangeScene(SceneState::MenuEnter);
            m_buttonsEnabled = 0;
        }
    }

    for (MapCell& cell : m_cells) cell.Update();

    // The stage's clamp, with bounds from the map's own corners.
    const float minX = m_cells[0].GetPosition().x + 608.0f;
    const float maxX = m_cells[kColumns - 1].GetPosition().x - 608.0f;
    const float minY = m_cells[kCellCount - kColumns].GetPosition().y + 328.0f;
    const float maxY = m_cells[0].GetPosition().y - 328.0f;
    // The upper limit is applied last and wins if the map is too small for both limits to hold.
    m_camera.x = std::min(std::max(m_camera.x, minX), maxX);
    m_camera.y = std::min(std::max(m_camera.y, minY), maxY);

    // Comes after the clamp, so that the cells' matrices are built once the camera has its final
    // place for this update.
    UpdateWidgets(mouseX, mouseY);
}

// The trail reads the cursor from the members and the buttons read it from the arguments, so
// Update must store the members before calling this.
void TitleScene::UpdateWidgets(int mouseX, int mouseY)
{
    m_backgroundWorld = Matrix();
    for (MapCell& cell : m_cells) cell.UpdateMatrix();

    for (Particle& p : m_trail) {
        const float scale = static_cast<float>(rand()) / 32767.0f * 0.5f;
        p.UpdateBurst(m_mouseX, m_mouseY, scale, false);
    }
    for (Particle& p : m_stars) {
        p.UpdateDrift(true);
        if (rand() < 100) p.UpdateDrift(false);
    }

    // Only the plates grow under the cursor; icons and captions keep their size.
    m_startPlateWorld = InStartBox(mouseX, mouseY) ? Hovered(m_startPlateX, m_startPlateY)
                                                   : Matrix::CreateTranslation(m_startPlateX, m_startPlateY, 0.0f);
    m_startIconWorld =
        Matrix::CreateTranslation(m_startPlateX + kIconOffsetX, m_startPlateY + kIconOffsetY, 0.0f);
    TexturedWidget& startCaption = m_labels[kStartCaption];
    startCaption.world = Matrix::CreateTranslation(startCaption.x, startCaption.y, 0.0f);

    m_menuPlateWorld = InMenuBox(mouseX, mouseY) ? Hovered(m_menuPlateX, m_menuPlateY)
                                                 : Matrix::CreateTranslation(m_menuPlateX, m_menuPlateY, 0.0f);
    m_menuIconWorld = Matrix::CreateTranslation(m_menuPlateX + kIconOffsetX, m_menuPlateY + kIconOffsetY, 0.0f);
    TexturedWidget& menuCaption = m_labels[kMenuCaption];
    menuCaption.world = Matrix::CreateTranslation(menuCaption.x, menuCaption.y, 0.0f);

    for (int index : {kGameTitle, kFooter}) {
        m_labels[index].world = Matrix::CreateTranslation(m_labels[index].x, m_labels[index].y, 0.0f);
    }
}

// The label's matrix carries its position, so the sprite itself is drawn at 0, 0. Every label but
// the footer is tinted yellow.
void TitleScene::DrawLabel(int index, int width, int height, const Rectangle& source) const
{
    const Color& colour = index == kFooter ? kWhite : kYellow;
    SpriteTransformScope scope(m_labels[index].world);
    Sprite().DrawTex(m_labels[index].texture, 0, 0, width, height, &source, &colour, &kPivot);
}

void TitleScene::Draw()
{
    const Rectangle plateSource(0, 0, 400, 360);
    const Rectangle iconSource(0, 0, 255, 255);
    const Rectangle captionSource(0, 0, 600, 150);

    if (m_background) {
        const Rectangle source(0, 0, 1280, 720);
        SpriteTransformScope scope(m_backgroundWorld);
        Sprite().DrawTex(m_background, 0, 0, 1280, 720, &source, &kWhite, &kPivot);
    }

    ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Add);
    for (const Particle& p : m_stars) p.Draw();
    ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Alpha);

    // Only the rows near the camera, but the walkers wherever they have wandered.
    for (MapCell& cell : m_cells) {
        // Half the cell's size widens the 720 pixel view on both sides, so a cell is kept until
        // its last edge has left. With the camera at 0 and a half size of 32, centres from -392 to
        // 392 are drawn. Only y is tested.
        const float half = static_cast<float>(cell.GetHalfSize());
        const float y = cell.GetPosition().y;
        const bool nearCamera = y >= m_camera.y - 360.0f - half && y <= m_camera.y + 360.0f + half;
        const char type = cell.GetType();
        if (nearCamera || type == '<' || type == '>') cell.Draw();
    }

    if (m_buttonPlate) {
        SpriteTransformScope scope(m_startPlateWorld);
        Sprite().DrawTex(m_buttonPlate, 0, 0, 400, 360, &plateSource, &kWhite, &kPivot);
    }
    {
        SpriteTransformScope scope(m_startIconWorld);
        Sprite().DrawTex(m_startIcon, 0, 0, 153, 153, &iconSource, &kIconColour, &kPivot);
    }
    DrawLabel(kStartCaption, 200, 50, captionSource);

    {
        const Color cyan(0.0f, 1.0f, 1.0f, 1.0f);
        SpriteTransformScope scope(m_menuPlateWorld);
        // The same plate texture as the start button; the cyan tint alone tells them apart.
        Sprite().DrawTex(m_buttonPlate, 0, 0, 400, 360, &plateSource, &cyan, &kPivot);
    }
    {
        SpriteTransformScope scope(m_menuIconWorld);
        Sprite().DrawTex(m_menuIcon, 0, 0, 102, 102, &iconSource, &kIconColour, &kPivot);
    }
    DrawLabel(kMenuCaption, 200, 50, captionSource);

    DrawLabel(kGameTitle, 325, 150, Rectangle(0, 0, 650, 300));
    DrawLabel(kFooter, 300, 30, Rectangle(0, 0, 1200, 150));

    // The trail is drawn last, over the buttons, and alpha blending is restored for whatever draws
    // next.
    ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Add);
    for (const Particle& p : m_trail) p.Draw();
    ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Alpha);
}
