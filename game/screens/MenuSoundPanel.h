#pragma once
#include "framework/HelperBundle.h"
#include "game/screens/MenuPanelParts.h"

class Game;
class ZqTexture;

// The menu's sound button and its volume setting: the volume in digits and two
// buttons that add or take 10.
class MenuSoundPanel {
public:
    void SetTextures(const ZqTexture* plateBase, const ZqTexture* caption, const ZqTexture* heading,
                     const ZqTexture* digitBase, const ZqTexture* buttonIcon, const ZqTexture* plusIcon,
                     const ZqTexture* minusIcon);
    void SetGame(Game* game);
    void Layout();
    void LayoutIcons();
    void Update(float mouseX, float mouseY, int state);
    void UpdateIcons(int state);
    void Draw(int state) const;
    void DrawIcons(int state) const;
    void DrawVolume() const;
    int HitButton(float x, float y) const;
    int HitDialog(float x, float y) const;

    const ZqTexture* m_plateBase = nullptr;
    const ZqTexture* m_caption = nullptr;
    const ZqTexture* m_heading = nullptr;
    const ZqTexture* m_digitBase = nullptr;  // digit n is n slots further on
    const ZqTexture* m_buttonIcon = nullptr;
    const ZqTexture* m_plusIcon = nullptr;
    const ZqTexture* m_minusIcon = nullptr;
    HelperBundle m_helpers;
    Game* m_game = nullptr;
    MenuPanelWidgets m_widgets;
};
