#pragma once
#include "framework/HelperBundle.h"
#include "game/screens/Widget.h"

class Game;
class ZqTexture;

// One trophy medal: small beside the button, large in the open list.
struct MedalWidget {
    float x = 0.0f;
    float y = 0.0f;
    float openX = 0.0f;
    float openY = 0.0f;
    DirectX::SimpleMath::Matrix world;
    DirectX::SimpleMath::Matrix openWorld;
};

// The menu's trophy button and its list of the three trophies, judged from the
// first save slot's copy of the score file.
class MenuTrophyPanel {
public:
    void SetTextures(const ZqTexture* plateBase, const ZqTexture* caption, const ZqTexture* medal,
                     const ZqTexture* escapeCaption, const ZqTexture* masterCaption,
                     const ZqTexture* collectorCaption);
    void SetGame(Game* game);
    void Layout();
    void LayoutIcons();
    void Update(float mouseX, float mouseY, int state);
    void UpdateIcons(int state);
    void Draw(int state) const;
    void DrawIcons(int state) const;
    int HitButton(float x, float y);

    bool EscapeEarned() const;
    bool CollectorEarned() const;

    const ZqTexture* m_plateBase = nullptr;
    const ZqTexture* m_caption = nullptr;
    const ZqTexture* m_escapeCaption = nullptr;
    const ZqTexture* m_masterCaption = nullptr;
    const ZqTexture* m_collectorCaption = nullptr;
    const ZqTexture* m_medal = nullptr;
    bool m_masterZelrin = false;  // judged when the button is hit, kept until the next hit
    HelperBundle m_helpers;
    Game* m_game = nullptr;
    Widget m_plate;
    Widget m_row1;
    Widget m_row2;
    Widget m_row3;
    MedalWidget m_red;
    MedalWidget m_green;
    MedalWidget m_blue;
    Widget m_captionWidget;
};
