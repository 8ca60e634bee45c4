#pragma once
#include <array>
#include <memory>

#include "framework/HelperBundle.h"
#include "game/screens/Widget.h"
#include "game/world/MapCell.h"
#include "game/world/Particle.h"
#include "platform/SimpleMath.h"

class Game;
class ZqTexture;
class ZqSoundInstance;

// The first screen: Start and Menu over the bottom of an easy stage that plays by itself.
class TitleScene {
public:
    static constexpr int kRows = 150;
    static constexpr int kColumns = 20;
    static constexpr int kCellCount = kRows * kColumns;
    static constexpr int kTrailCount = 200;
    static constexpr int kStarCount = 100;

    // The labels in their field order.
    enum LabelIndex : int { kMenuCaption = 0, kStartCaption, kGameTitle, kFooter, kLabelCount };

    TitleScene() = default;
    ~TitleScene() = default;
    TitleScene(const TitleScene&) = delete;
    TitleScene& operator=(const TitleScene&) = delete;

    void SetGame(Game* game);
    void SetTextures(const ZqTexture* astronaut, const ZqTexture* background, const ZqTexture* tileBase,
                     const ZqTexture* star, const ZqTexture* trail, const ZqTexture* buttonPlate,
                     const ZqTexture* startIcon, const ZqTexture* menuIcon, const ZqTexture* menuCaption,
                     const ZqTexture* startCaption, const ZqTexture* gameTitle, const ZqTexture* footer);
    void LoadBgm();
    void LoadMap();
    void Enter();
    void Update(int mouseX, int mouseY);
    void UpdateWidgets(int mouseX, int mouseY);
    void Draw();

    // The click boxes, both ends included, in screen-centred pixels with y up.
    static bool InStartBox(int x, int y) { return x >= 181 && x <= 559 && y >= -269 && y <= -161; }
    static bool InMenuBox(int x, int y) { return x >= -249 && x <= 127 && y >= -265 && y <= -162; }

    const ZqTexture* m_background = nullptr;
    const ZqTexture* m_buttonPlate = nullptr;
    const ZqTexture* m_astronaut = nullptr;  // handed over, never drawn here
    const ZqTexture* m_startIcon = nullptr;
    const ZqTexture* m_menuIcon = nullptr;
    const ZqTexture* m_tileBase = nullptr;
    const ZqTexture* m_trailTexture = nullptr;  // also the cells' particle picture
    const ZqTexture* m_starTexture = nullptr;

    // Game::SwitchBgm plays and pauses this directly.
    std::shared_ptr<ZqSoundInstance> m_music;
    HelperBundle m_helpers;

    DirectX::SimpleMath::Matrix m_backgroundWorld;
    DirectX::SimpleMath::Matrix m_startPlateWorld;
    float m_startPlateX = 0.0f;
    float m_startPlateY = 0.0f;
    unsigned char m_buttonsEnabled = 1;  // cleared by a hit until the next entry
    DirectX::SimpleMath::Matrix m_menuPlateWorld;
    float m_menuPlateX = 0.0f;
    float m_menuPlateY = 0.0f;
    float m_mouseX = 0.0f;
    float m_mouseY = 0.0f;
    DirectX::SimpleMath::Matrix m_startIconWorld;
    DirectX::SimpleMath::Matrix m_menuIconWorld;

    std::array<char, kCellCount> m_map{};
    std::array<MapCell, kCellCount> m_cells;
    std::array<Particle, kTrailCount> m_trail;
    std::array<Particle, kStarCount> m_stars;
    DirectX::SimpleMath::Vector2 m_camera;
    Game* m_game = nullptr;
    std::array<TexturedWidget, kLabelCount> m_labels;

private:
    void DrawLabel(int index, int width, int height, const DirectX::SimpleMath::Rectangle& source) const;
};
