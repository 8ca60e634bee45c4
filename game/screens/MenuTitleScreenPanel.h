#pragma once
#include "framework/HelperBundle.h"
#include "game/screens/MenuPanelParts.h"

class ZqTexture;

// The menu's "back to the title" button and its question.
// It keeps no pictures: the menu hands them over at every draw.
class MenuTitleScreenPanel {
public:
    void Layout();
    void LayoutIcons();
    void Update(float mouseX, float mouseY, int state);
    void UpdateIcons(int state);
    void Draw(int state, const ZqTexture* plateBase, const ZqTexture* dialogPlate, const ZqTexture* caption,
              const ZqTexture* question, const ZqTexture* yesLabel, const ZqTexture* noLabel) const;
    void DrawIcons(int state, const ZqTexture* buttonIcon, const ZqTexture* yesIcon, const ZqTexture* noIcon) const;
    int HitButton(float x, float y) const;
    int HitDialog(float x, float y) const;

    HelperBundle m_helpers;
    MenuPanelWidgets m_widgets;
};
