/*
 * Keeps the reset panel's pictures and widgets between frames, but not its state, which the caller
 * passes to each update and draw call.
 */
#pragma once
#include "framework/HelperBundle.h"
#include "game/screens/MenuPanelParts.h"

class ZqTexture;

// The menu's reset button and its "delete the records?" question.
class MenuResetPanel {
public:
    void SetTextures(const ZqTexture* plateBase, const ZqTexture* caption, const ZqTexture* buttonIcon,
                     const ZqTexture* questionLine1, const ZqTexture* questionLine2, const ZqTexture* yesLabel,
                     const ZqTexture* noLabel, const ZqTexture* yesIcon, const ZqTexture* noIcon);
    void Layout();
    void LayoutIcons();
    void Update(float mouseX, float mouseY, int state);
    void UpdateIcons(int state);
    void Draw(int state) const;
    void DrawIcons(int state) const;
    int HitButton(float x, float y) const;
    int HitDialog(float x, float y) const;

    // The pictures are borrowed, so they must outlive their use here. This one must also have two
    // more textures after it in the same array, because Draw takes the dialog plate from
    // m_plateBase + 2.
    const ZqTexture* m_plateBase = nullptr;
    const ZqTexture* m_caption = nullptr;
    const ZqTexture* m_buttonIcon = nullptr;
    const ZqTexture* m_questionLine1 = nullptr;
    const ZqTexture* m_questionLine2 = nullptr;
    const ZqTexture* m_yesLabel = nullptr;
    const ZqTexture* m_noLabel = nullptr;
    const ZqTexture* m_yesIcon = nullptr;
    const ZqTexture* m_noIcon = nullptr;
    HelperBundle m_helpers;
    // Layout and Update change these; the const drawing methods read them.
    MenuPanelWidgets m_widgets;
};
