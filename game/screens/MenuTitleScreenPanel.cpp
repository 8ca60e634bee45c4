/*
 * Ties one menu button and its yes/no question to the shared menupanel functions. Each method
 * passes the same constant look, and the layout, update and draw calls add this panel's own
 * widgets. The state arrives as an argument and the hit tests hand an int back, so nothing here
 * remembers whether the question is open.
 */
#include "game/screens/MenuTitleScreenPanel.h"

#include "game/screens/MenuPanelState.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;

namespace {
// These values match the fields of MenuPanelLook by position, so reordering that struct changes
// what they mean here.
constexpr MenuPanelLook kLook{
    -270.0f, Color{0.0f, 1.0f, 1.0f, 1.0f}, Rectangle{0, 0, 600, 149}, -318.0f, -210.0f,
    MenuPanelState::TitleScreenAsking, MenuPanelState::TitleScreenIdle, MenuPanelState::TitleScreenAsking,
    MenuPanelState::TitleScreenYes, MenuPanelState::TitleScreenNo,
    -460.0f, -265.0f, 204, 0.5f, Color{1.0f, 0.0f, 1.0f, 1.0f}};
}  // namespace

void MenuTitleScreenPanel::Layout() { menupanel::Layout(m_widgets, kLook); }
void MenuTitleScreenPanel::LayoutIcons() { menupanel::LayoutIcons(m_widgets, kLook); }

void MenuTitleScreenPanel::Update(float mouseX, float mouseY, int state) {
    menupanel::Update(m_widgets, kLook, mouseX, mouseY, state);
}

void MenuTitleScreenPanel::UpdateIcons(int state) { menupanel::UpdateIcons(m_widgets, kLook, state); }

void MenuTitleScreenPanel::Draw(int state, const ZqTexture* plateBase, const ZqTexture* dialogPlate, const ZqTexture* caption,
                 const ZqTexture* question, const ZqTexture* yesLabel, const ZqTexture* noLabel) const {
    menupanel::DrawQuestionPanel(m_widgets, kLook, Rectangle{0, 0, 895, 75}, state, plateBase, dialogPlate, caption,
                                 question, yesLabel, noLabel);
}

void MenuTitleScreenPanel::DrawIcons(int state, const ZqTexture* buttonIcon, const ZqTexture* yesIcon,
                      const ZqTexture* noIcon) const {
    menupanel::DrawQuestionIcons(m_widgets, kLook, state, buttonIcon, yesIcon, noIcon);
}

// The hit tests get only kLook and the point, not the widgets, so a widget moved elsewhere does
// not take its hit area along.
int MenuTitleScreenPanel::HitButton(float x, float y) const { return menupanel::HitButton(kLook, x, y); }
int MenuTitleScreenPanel::HitDialog(float x, float y) const { return menupanel::HitDialog(kLook, x, y); }
